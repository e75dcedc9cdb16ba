#include "invoicing/workbench/workbench_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace invoicing::workbench {

namespace {

db::Connection& conn() { return Session().Connection(); }

// A list of keys as one bound text, split back by the server (a unit separator never occurs
// in a key).
db::Value key_list(const std::vector<std::string>& keys) {
  std::string joined;
  for (const std::string& k : keys) {
    if (!joined.empty()) joined += '\x1f';
    joined += k;
  }
  return db::Value(joined);
}
constexpr const char* kAnyKey = "ANY(string_to_array(?, chr(31))::citext[])";

std::string text(const db::Recordset& rs, int field) { return core::text_of(rs, field); }
std::string trimmed(const db::Recordset& rs, int field) { return core::trimmed(rs, field); }
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

std::string day_text(vb::DateTime d, bool end) {
  return fmt::format("{:04}-{:02}-{:02} {}", d.year(), d.month(), d.day(),
                     end ? "23:59:59" : "00:00:00");
}

// Renumbers "?" into $n after the parameters already bound.
std::string numbered(std::string_view condition, std::size_t first) {
  std::string out;
  std::size_t n = first;
  for (char c : condition) {
    if (c == '?')
      out += "$" + std::to_string(++n);
    else
      out += c;
  }
  return out;
}

std::vector<Entry> entries(const char* sql) {
  db::Recordset rs = conn().open(sql);
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({trimmed(rs, 0), trimmed(rs, 1), text(rs, 2)});
  return out;
}

std::string lookup(const char* sql, const std::string& key) {
  db::Recordset rs = conn().open(sql, {db::Value(key)});
  return rs.EOF_() ? std::string() : text(rs, 0);
}

}  // namespace

Clause& Clause::add(std::string_view condition, std::vector<db::Value> values) {
  text += " AND " + numbered(condition, params.size());
  for (db::Value& v : values) params.push_back(std::move(v));
  return *this;
}

void purge_interop_messages() {
  conn().execute(
      "DELETE FROM VOQ_Interop_Messages WHERE itms_datetime < DATEADD('d', -60, GETDATE())");
}

std::vector<Entry> sales_movement_types() {
  return entries(
      "SELECT moty_code, moty_desc, moty_pkey FROM moviment_type WHERE moty_venda = 1"
      " ORDER BY moty_pkey");
}

std::vector<Entry> document_movement_types() {
  return entries(
      "SELECT moty_code, upper(moty_desc), moty_pkey FROM (SELECT *, 0 AS part FROM"
      " Moviment_Type WHERE moty_venda = 1 UNION ALL SELECT *, 1 FROM Moviment_Type WHERE"
      " moty_gera_nota = 1 AND COALESCE(moty_venda, 0) = 0) m ORDER BY part, moty_desc,"
      " moty_pkey");
}

std::vector<Entry> active_sellers() {
  return entries(
      "SELECT sell_pkey, sell_alia, sell_pkey FROM Seller WHERE COALESCE(sell_inativo, 0) = 0"
      " ORDER BY sell_pkey");
}

std::vector<Entry> channels() {
  return entries(
      "SELECT cana_pkey, cana_desc, cana_pkey FROM Canais ORDER BY cana_desc, cana_pkey");
}

std::vector<Entry> order_positions() {
  return entries(
      "SELECT poped_codigo, upper(poped_descricao), poped_id FROM QIX_Posicao_Pedidos ORDER BY"
      " poped_codigo, poped_id");
}

std::string bank_name(const std::string& bank_pkey) {
  return lookup("SELECT bank_desc FROM bank WHERE bank_pkey = $1", bank_pkey);
}
std::string customer_name(const std::string& cust_pkey) {
  return lookup("SELECT cust_desc FROM customer WHERE cust_pkey = $1", cust_pkey);
}
std::string customer_code(const std::string& cust_pkey) {
  return lookup("SELECT cust_code FROM customer WHERE cust_pkey = $1", cust_pkey);
}
bool customer_has_credit(const std::string& cust_pkey) {
  db::Recordset rs = conn().open("SELECT cust_cred_valo FROM customer WHERE cust_pkey = $1",
                                 {db::Value(cust_pkey)});
  return !rs.EOF_() && number(rs, 0) > 0;
}

// --- the invoicing grid ---

namespace {

constexpr const char* kOrdersSelect =
    "SELECT '' AS \"S\", MAX(vivi_regi_date) AS \"Emissão\","
    " MAX(COALESCE(seri_name, '!ERRO!'))::text AS \"Série\", MAX(cust_alia)::text AS"
    " \"Destinatario\", MAX(cust_stat)::text AS \"UF\", MAX(vivi_docu_numb)::text AS"
    " \"Documento\", ''::text AS \"CFOP\", ''::text AS \"Status no Sistema\", ''::text AS"
    " \"NF-e Situação\", 0::numeric AS \"Total\", MAX(btrim(sell_alia))::text AS \"Vendedor\","
    " vivi_pkey::text AS \"Pkey\", CASE WHEN SUM(seli_qty_conferido) <> SUM(seli_qty_faturar)"
    " THEN 'C' WHEN MAX(COALESCE(vivi_tipo_fechamento, 0)) = 1 THEN 'S' ELSE 'P' END AS"
    " \"Tipo\", MAX(vivi_cust_fkey)::text AS \"Cust_Pkey\", ''::text AS \"Modelo\", ''::text"
    " AS fiou_nfe_protocolo, 0 AS fiou_nfe_email, 0 AS fiou_nfe_danfe, ''::text AS"
    " fiou_nfe_chave_acesso, ''::text AS fiou_nfe_lote_recibo, NULL::timestamp AS"
    " fiou_nfe_ped_canc_date, ''::text AS fiou_nfe_canc_protocolo, ''::text AS"
    " fiex_nfe_protocolo_denegacao, MAX(vivi_site)::text AS \"Site\", ''::text AS"
    " seri_padrao_nfse, 0 AS nfe_enviada"
    " FROM Sell_Order INNER JOIN Seller ON vivi_sell_fkey = sell_pkey"
    " LEFT JOIN Fiscal_Series ON vivi_seri = seri_pkey"
    " INNER JOIN Sell_Order_Iten ON seli_vivi_fkey = vivi_pkey"
    " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey WHERE seli_qty_faturar <> 0";

// The documents' part names its columns as the orders' part does, so that the grid's headers
// are the same whether the statement holds both parts or the documents alone.
constexpr const char* kDocumentsSelect =
    "SELECT '' AS \"S\", fiou_date AS \"Emissão\", COALESCE(seri_name, '!ERRO!')::text AS"
    " \"Série\", fiou_cust_desc::text AS \"Destinatario\", fiou_deli_stat::text AS \"UF\","
    " COALESCE(fiou_docu_numb, '')::text AS \"Documento\", ''::text AS \"CFOP\", ''::text AS"
    " \"Status no Sistema\", COALESCE(fiou_nfe_situacao, '')::text AS \"NF-e Situação\","
    " fiou_valu::numeric AS \"Total\", btrim(sell_alia)::text AS \"Vendedor\", fiou_pkey::text"
    " AS \"Pkey\", CASE WHEN COALESCE(seri_modelo, '') IN ('55', '65') THEN 'NFE' WHEN"
    " COALESCE(seri_modelo, '') = 'NFSE' THEN 'NFSE' ELSE 'N' END AS \"Tipo\","
    " fiou_cust_fkey::text AS \"Cust_Pkey\", COALESCE(seri_modelo, '')::text AS \"Modelo\","
    " COALESCE(fiou_nfe_protocolo, '')::text AS fiou_nfe_protocolo, COALESCE(fiou_nfe_email, 0)"
    " AS fiou_nfe_email, COALESCE(fiou_nfe_danfe, 0) AS fiou_nfe_danfe,"
    " COALESCE(fiou_nfe_chave_acesso, '')::text AS fiou_nfe_chave_acesso,"
    " COALESCE(fiou_nfe_lote_recibo, '')::text AS fiou_nfe_lote_recibo,"
    " COALESCE(fiou_nfe_ped_canc_date, '1900-01-01') AS fiou_nfe_ped_canc_date,"
    " COALESCE(fiou_nfe_canc_protocolo, '')::text AS fiou_nfe_canc_protocolo,"
    " COALESCE(fiex_nfe_protocolo_denegacao, '')::text AS fiex_nfe_protocolo_denegacao,"
    " fiou_site::text AS \"Site\", COALESCE(seri_padrao_nfse, '')::text AS seri_padrao_nfse,"
    " (SELECT count(*) FROM NFe_Lote WHERE nflo_fiou_fkey = fiou_pkey)::int AS nfe_enviada"
    " FROM Fiscal_Document_Out LEFT JOIN Fiscal_Document_Out_ex ON fiou_pkey = fiex_fiou_fkey"
    " INNER JOIN Seller ON fiou_sell_fkey = sell_pkey"
    " INNER JOIN Customer ON fiou_cust_fkey = cust_pkey"
    " LEFT JOIN Fiscal_Series ON fiou_seri = seri_pkey";

void document_filters(Clause& c, const GridFilter& f) {
  if (!f.site.empty()) c.add("fiou_site = ?", {db::Value(f.site)});
  if (!f.seller.empty()) c.add("fiou_sell_fkey = ?", {db::Value(f.seller)});
  if (f.from) {
    c.add("fiou_date BETWEEN ?::timestamp AND ?::timestamp",
          {db::Value(day_text(*f.from, false)), db::Value(day_text(f.to.value_or(*f.from), true))});
  }
  if (f.closing_period)
    c.add("COALESCE(cust_fechamento_periodo, '') = ?", {db::Value(*f.closing_period)});
  if (!f.moviment_type.empty()) c.add("fiou_moty_fkey = ?", {db::Value(f.moviment_type)});
}

}  // namespace

Clause released_orders_statement(const std::string& tag) {
  std::string sql = kOrdersSelect;
  const std::string tipo =
      "CASE WHEN SUM(seli_qty_conferido) <> SUM(seli_qty_faturar) THEN 'C' WHEN"
      " MAX(COALESCE(vivi_tipo_fechamento, 0)) = 1 THEN 'S' ELSE 'P' END";
  sql.replace(sql.find(tipo), tipo.size(),
              "CASE WHEN SUM(seli_qty_conferido) <> SUM(seli_qty_faturar) THEN 'C' ELSE 'P' END");
  sql.replace(sql.find("seli_qty_faturar <> 0"), std::string("seli_qty_faturar <> 0").size(),
              "seli_qty_faturar > 0 AND vivi_selected_tag = $1");
  sql += " GROUP BY vivi_pkey, vivi_docu_numb ORDER BY \"Tipo\", \"Documento\"";
  return Clause{sql, {db::Value(tag)}};
}

Clause grid_statement(const GridFilter& f) {
  const bool keyed = !vb::Trim(f.document_key).empty() || !vb::Trim(f.group_key).empty();
  Clause out;
  std::vector<std::string> parts;
  auto part = [&](const std::string& head, Clause& c) {
    const std::string sql = head + numbered(c.text, out.params.size());
    for (db::Value& v : c.params) out.params.push_back(std::move(v));
    parts.push_back(sql);
  };
  // Conditions are written with "?" and numbered as each part joins the statement.
  auto renumber = [](Clause c) {
    std::string plain;
    std::size_t n = 0;
    for (std::size_t i = 0; i < c.text.size(); ++i) {
      if (c.text[i] == '$') {
        while (i + 1 < c.text.size() && std::isdigit(static_cast<unsigned char>(c.text[i + 1])))
          ++i;
        plain += '?';
        ++n;
      } else {
        plain += c.text[i];
      }
    }
    c.text = plain;
    return c;
  };
  if (!keyed && f.orders) {
    Clause c;
    if (!f.site.empty()) c.add("vivi_site = ?", {db::Value(f.site)});
    if (!f.seller.empty()) c.add("vivi_sell_fkey = ?", {db::Value(f.seller)});
    if (f.channel) {
      if (f.channel->empty())
        c.add("vivi_cana_fkey IS NULL");
      else
        c.add("vivi_cana_fkey = ?", {db::Value(*f.channel)});
    }
    if (f.from) {
      std::vector<db::Value> range{db::Value(day_text(*f.from, false)),
                                   db::Value(day_text(f.to.value_or(*f.from), true))};
      if (f.scheduled)
        c.add(
            "(vivi_data_fat_programado BETWEEN ?::timestamp AND ?::timestamp OR"
            " vivi_data_fat_programado IS NULL)",
            range);
      else
        c.add("vivi_regi_date BETWEEN ?::timestamp AND ?::timestamp", range);
    }
    if (f.closing_period)
      c.add("COALESCE(cust_fechamento_periodo, '') = ?", {db::Value(*f.closing_period)});
    if (!f.moviment_type.empty()) c.add("vivi_moty_fkey = ?", {db::Value(f.moviment_type)});
    if (!vb::Trim(f.delivery_receipt).empty()) {
      c.add(
          "EXISTS (SELECT 1 FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = vivi_pkey AND"
          " seto_comprovante_entrega LIKE ?)",
          {db::Value("%" + vb::Trim(f.delivery_receipt) + "%")});
    }
    Clause r = renumber(c);
    part(std::string(kOrdersSelect) + "", r);
    parts.back() += " GROUP BY vivi_pkey, vivi_docu_numb";
  }
  if (keyed || f.documents) {
    Clause c;
    if (!vb::Trim(f.document_key).empty())
      c.add("fiou_pkey = ?", {db::Value(f.document_key)});
    else if (!vb::Trim(f.group_key).empty())
      c.add("fiex_grupo_fiou_fkey = ?", {db::Value(f.group_key)});
    else
      document_filters(c, f);
    Clause r = renumber(c);
    part(std::string(kDocumentsSelect) + " WHERE fiou_stat = '2'", r);
  }
  if (!keyed && f.documents) {
    Clause c;
    document_filters(c, f);
    Clause r = renumber(c);
    part(std::string(kDocumentsSelect) +
             " WHERE fiou_stat = '4' AND seri_modelo IN ('55', '65', 'NFSE') AND"
             " (fiou_nfe_protocolo IS NULL OR fiou_nfe_email = 0 OR fiou_nfe_danfe = 0 OR"
             " fiou_nfe_ped_canc_date IS NOT NULL)",
         r);
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.text += " UNION ";
    out.text += parts[i];
  }
  // By kind, then number: positions, so a union of documents alone sorts the same.
  if (!out.text.empty()) out.text += " ORDER BY 13, 6";
  return out;
}

db::Recordset open_grid(const Clause& statement) {
  return conn().open(statement.text, std::span<const db::Value>(statement.params));
}

std::map<std::string, vb::Currency> totals_to_invoice(const std::vector<std::string>& orders) {
  std::map<std::string, vb::Currency> out;
  if (orders.empty()) return out;
  Clause c;
  c.add(std::string("o.vivi_pkey = ") + kAnyKey, {key_list(orders)});
  db::Recordset rs = conn().open(
      "SELECT o.vivi_pkey, COALESCE(o.vivi_desp_acce, 0), COALESCE(o.vivi_disc_valo, 0),"
      " COALESCE(i.seli_qty_faturar, 0), COALESCE(i.seli_icms_valor_st, 0),"
      " COALESCE(i.seli_qty_faturar * CASE WHEN COALESCE(i.seli_comprimento, 0) > 0 THEN"
      " i.seli_comprimento ELSE 1 END * CASE WHEN COALESCE(i.seli_largura, 0) > 0 THEN"
      " i.seli_largura ELSE 1 END * i.seli_unit_pric, 0), COALESCE(i.seli_perc_ipi, 0),"
      " COALESCE(i.seli_perc_acce, 0), COALESCE(i.seli_perc_desconto_rateado, 0) FROM"
      " Sell_Order_Iten i JOIN Sell_Order o ON o.vivi_pkey = i.seli_vivi_fkey WHERE true" +
          c.text + " ORDER BY o.vivi_pkey, i.seli_orde, i.seli_pkey",
      std::span<const db::Value>(c.params));
  // The same sum, in the same order and with the same roundings, as GetTotal_Faturar.
  for (; !rs.EOF_(); rs.MoveNext()) {
    vb::Currency& total = out[text(rs, 0)];
    const double expenses = number(rs, 1), discount = number(rs, 2), released = number(rs, 3);
    const double line = Voq_Proc::RoundValue(number(rs, 5), 2);
    total = vb::Currency::from_double(total.to_double() +
                                      Voq_Proc::RoundValue(line * (1 + number(rs, 6) / 100), 2));
    total = vb::Currency::from_double(total.to_double() + number(rs, 4));
    total =
        vb::Currency::from_double(total.to_double() + number(rs, 7) / 100 * expenses * released);
    total =
        vb::Currency::from_double(total.to_double() - number(rs, 8) / 100 * discount * released);
  }
  return out;
}

std::map<std::string, std::string> document_cfops(const std::vector<std::string>& documents) {
  std::map<std::string, std::string> out;
  if (documents.empty()) return out;
  Clause c;
  c.add(std::string("fiou_pkey = ") + kAnyKey, {key_list(documents)});
  db::Recordset rs = conn().open(
      "SELECT fiou_pkey, COALESCE((SELECT string_agg(btrim(d.fiot_clas_fkey), '/' ORDER BY"
      " d.fiot_clas_fkey) FROM (SELECT DISTINCT fiot_clas_fkey FROM Fiscal_Document_Out_Item"
      " WHERE fiot_fiou_fkey = fiou_pkey AND btrim(COALESCE(fiot_clas_fkey, '')) <> '') d),"
      " btrim(COALESCE(fiou_clas_fkey, ''))) FROM Fiscal_Document_Out WHERE true" +
          c.text,
      std::span<const db::Value>(c.params));
  for (; !rs.EOF_(); rs.MoveNext()) out[text(rs, 0)] = text(rs, 1);
  return out;
}

// --- the selected row ---

namespace {
std::string series_text(const std::string& series) {
  return series + " - " +
         lookup("SELECT seri_name FROM fiscal_series WHERE seri_pkey = $1", series);
}
}  // namespace

RowMemo order_memo(const std::string& vivi_pkey, const std::string& cust_pkey) {
  RowMemo m;
  m.customer_memo =
      vb::Trim(lookup("SELECT cust_memo FROM customer WHERE cust_pkey = $1", cust_pkey));
  db::Recordset rs = conn().open(
      "SELECT vivi_seri, vivi_memo, vivi_memo_interno FROM sell_order WHERE vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  const std::string series = rs.EOF_() ? std::string() : text(rs, 0);
  m.series = series_text(series);
  m.memo = rs.EOF_() ? std::string() : trimmed(rs, 1);
  if (!vb::Trim(m.memo).empty()) m.memo += "\r\n";
  if (!rs.EOF_()) m.memo += trimmed(rs, 2);
  return m;
}

RowMemo document_memo(const std::string& fiou_pkey, const std::string& cust_pkey) {
  RowMemo m;
  m.customer_memo =
      vb::Trim(lookup("SELECT cust_memo FROM customer WHERE cust_pkey = $1", cust_pkey));
  db::Recordset rs =
      conn().open("SELECT fiou_seri, fiou_memo FROM fiscal_document_out WHERE fiou_pkey = $1",
                  {db::Value(fiou_pkey)});
  m.series = series_text(rs.EOF_() ? std::string() : text(rs, 0));
  m.memo = rs.EOF_() ? std::string() : text(rs, 1);
  return m;
}

// --- orders open for release ---

namespace {
constexpr const char* kPendingLineValue =
    "(seli_qty - (COALESCE(seli_qty_faturar, 0) + COALESCE(seli_qty_faturado, 0) +"
    " COALESCE(seli_qty_cancelado, 0))) * CASE WHEN seli_comprimento > 0 THEN seli_comprimento"
    " ELSE 1 END * CASE WHEN seli_largura > 0 THEN seli_largura ELSE 1 END * seli_unit_pric";
constexpr const char* kPendingLine =
    "seli_qty > COALESCE(seli_qty_faturar, 0) + COALESCE(seli_qty_faturado, 0) +"
    " COALESCE(seli_qty_cancelado, 0)";
}  // namespace

std::vector<OpenOrder> open_orders(const OrderFilter& f) {
  Clause c;
  // Only orders with a line still to release (unless a number is typed).
  bool pending_only = true;
  if (!f.only_order.empty()) {
    c.add("vivi_pkey = ?", {db::Value(f.only_order)});
  } else {
    if (!f.site.empty()) c.add("vivi_site = ?", {db::Value(f.site)});
    if (!f.seller.empty()) c.add("vivi_sell_fkey = ?", {db::Value(f.seller)});
    if (f.from && (f.by_emission || f.by_schedule)) {
      std::vector<db::Value> range{db::Value(day_text(*f.from, false)),
                                   db::Value(day_text(f.to.value_or(*f.from), true))};
      if (f.by_emission)
        c.add("vivi_regi_date BETWEEN ?::timestamp AND ?::timestamp", range);
      else
        c.add(
            "(vivi_data_fat_programado BETWEEN ?::timestamp AND ?::timestamp OR"
            " vivi_data_fat_programado IS NULL)",
            range);
    }
    const std::string number = vb::Trim(f.number);
    pending_only = number.empty();
    if (!f.customer.empty()) c.add("vivi_cust_fkey = ?", {db::Value(f.customer)});
    if (!f.moviment_type.empty()) c.add("vivi_moty_fkey = ?", {db::Value(f.moviment_type)});
    // The typed text's own "%" and "_" keep their meaning in the pattern.
    if (!number.empty()) c.add("vivi_docu_numb LIKE ?", {db::Value("%" + number + "%")});
    const std::string list = vb::Trim(f.shipping_list);
    if (!list.empty()) {
      c.add(
          "vivi_pkey IN (SELECT seli_vivi_fkey FROM Sell_Order_Iten INNER JOIN Romaneio_Item"
          " ON roit_seli_fkey = seli_pkey INNER JOIN Romaneio ON roit_roma_fkey = roma_pkey"
          " WHERE roma_docu_numb = ?)",
          {db::Value(Voq_Proc::ZeroFill(list, 10))});
    }
    if (f.position) {
      if (*f.position == 0)
        c.add("vivi_poped_id IS NULL");
      else
        c.add("vivi_poped_id = ?", {db::Value(*f.position)});
    }
  }
  // The orders that pass with their value over all their items, in one pass over the items
  // grouped by order alone; then each one's customer, seller and latest position memo.
  db::Recordset rs = conn().open(
      "WITH o AS (SELECT v.vivi_pkey AS k, v.vivi_docu_numb, v.vivi_regi_date, v.vivi_cust_fkey,"
      " v.vivi_sell_fkey, COALESCE(v.vivi_disc_perc, 0) AS disc,"
      " btrim(COALESCE(v.vivi_memo_interno, '')) AS memo, SUM(" +
          std::string(kPendingLineValue) +
          ") AS val FROM Sell_Order v INNER JOIN Sell_Order_Iten ON seli_vivi_fkey = v.vivi_pkey"
          " WHERE true" +
          c.text + " GROUP BY v.vivi_pkey" +
          (pending_only ? std::string(" HAVING bool_or(") + kPendingLine + ")" : std::string()) +
          ") SELECT o.k, o.vivi_docu_numb, o.vivi_regi_date, btrim(cu.cust_alia), o.disc,"
          " btrim(se.sell_alia), o.memo, btrim(COALESCE(pos.pedhp_memo, '')), COALESCE(o.val, 0)"
          " FROM o LEFT JOIN Customer cu ON cu.cust_pkey = o.vivi_cust_fkey"
          " LEFT JOIN Seller se ON se.sell_pkey = o.vivi_sell_fkey LEFT JOIN LATERAL"
          " (SELECT pedhp_memo FROM QIX_Pedido_Historico_Posicao WHERE pedhp_vivi_fkey = o.k"
          " ORDER BY pedhp_regi_date DESC, pedhp_id DESC LIMIT 1) pos ON true"
          " ORDER BY o.vivi_docu_numb, o.k",
      std::span<const db::Value>(c.params));
  std::vector<OpenOrder> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    OpenOrder o;
    o.key = text(rs, 0);
    o.number = trimmed(rs, 1);
    const db::Value d = rs.Fields(2).Value();
    if (!d.is_null()) o.date = d.to_date();
    o.customer = text(rs, 3);
    o.discount = number(rs, 4);
    o.seller = text(rs, 5);
    o.memo_interno = text(rs, 6);
    o.memo_posicao = text(rs, 7);
    o.pending = rs.Fields(8).Value().to_currency();
    out.push_back(std::move(o));
  }
  return out;
}

vb::Currency pending_value(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open(std::string("SELECT COALESCE(SUM(") + kPendingLineValue +
                                     "), 0) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                                 {db::Value(vivi_pkey)});
  return rs.Fields(0).Value().to_currency();
}

bool recalculates_due_dates(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open("SELECT vivi_tall_reca FROM Sell_Order WHERE vivi_pkey = $1",
                                 {db::Value(vivi_pkey)});
  return !rs.EOF_() && !rs.Fields(0).Value().is_null() && rs.Fields(0).Value().to_bool();
}

std::vector<Installment> order_installments(const std::string& vivi_pkey, double reference) {
  db::Recordset rs = conn().open(
      "SELECT seto_pkey, seto_perc * $2::numeric / 100, btrim(COALESCE(acpa_nome, '')),"
      " btrim(COALESCE(seto_comprovante_entrega, '')) FROM Sell_Order_ToReceive LEFT JOIN"
      " Account_Payment_Type ON seto_acpa_fkey = acpa_pkey WHERE seto_vivi_fkey = $1"
      " ORDER BY seto_pkey",
      {db::Value(vivi_pkey), db::Value(reference)});
  std::vector<Installment> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Installment i;
    i.key = text(rs, 0);
    const db::Value v = rs.Fields(1).Value();
    i.value = v.is_null() ? vb::Currency() : v.to_currency();
    i.payment_type = text(rs, 2);
    i.receipt = text(rs, 3);
    out.push_back(std::move(i));
  }
  return out;
}

// --- release requests ---

db::Recordset open_requests() {
  return conn().open(
      "SELECT '' AS \"S\", r.solbp_id AS \"Solicitação\", COALESCE(o.vivi_docu_numb,"
      " 'DIVERSOS')::text AS \"Pedido\", CASE WHEN o.vivi_pkey IS NULL OR s.seri_pkey IS NULL"
      " THEN 'DV' ELSE s.seri_name::text END AS \"Série\", CASE WHEN c.cust_pkey IS NOT NULL"
      " THEN c.cust_alia::text ELSE 'ROMANEIO N° ' || COALESCE(rm.roma_docu_numb, '') END AS"
      " \"Cliente\", COALESCE(c.cust_stat, 'DV')::text AS \"UF\", (SELECT SUM(i.solbi_qtde *"
      " l.seli_unit_pric) FROM Solicitacao_Liberacao_Itens i INNER JOIN Sell_Order_Iten l ON"
      " i.solbi_seli_fkey = l.seli_pkey WHERE i.solbi_solbp_fkey = r.solbp_pkey) AS \"Total\","
      " COALESCE(r.solbp_vivi_fkey, '00000000-0000-0000-0000-000000000000')::text AS"
      " solbp_vivi_fkey, r.solbp_id AS solbp_id FROM Solicitacao_Liberacao r"
      " LEFT JOIN Sell_Order o ON r.solbp_vivi_fkey = o.vivi_pkey"
      " LEFT JOIN Fiscal_Series s ON o.vivi_seri = s.seri_pkey"
      " LEFT JOIN Customer c ON o.vivi_cust_fkey = c.cust_pkey"
      " LEFT JOIN Romaneio rm ON r.solbp_roma_fkey = rm.roma_pkey"
      " WHERE r.solbp_situacao = 2 ORDER BY r.solbp_id");
}

RowMemo request_memo(const std::string& vivi_pkey) {
  RowMemo m;
  db::Recordset rs = conn().open(
      "SELECT c.cust_memo, o.vivi_memo, o.vivi_memo_interno FROM Sell_Order o LEFT JOIN"
      " Customer c ON c.cust_pkey = o.vivi_cust_fkey WHERE o.vivi_pkey = $1",
      {db::Value(vivi_pkey)});
  if (rs.EOF_()) return m;
  m.customer_memo = trimmed(rs, 0);
  m.memo = trimmed(rs, 1);
  if (!m.memo.empty()) m.memo += "\r\n";
  m.memo += trimmed(rs, 2);
  return m;
}

std::vector<std::string> request_orders(const std::vector<std::string>& request_ids) {
  std::vector<std::string> out;
  for (const std::string& id : request_ids) {
    db::Recordset rs = conn().open(
        "SELECT DISTINCT btrim(seli_vivi_fkey) FROM Solicitacao_Liberacao_Itens INNER JOIN"
        " Sell_Order_Iten ON solbi_seli_fkey = seli_pkey INNER JOIN Solicitacao_Liberacao ON"
        " solbp_pkey = solbi_solbp_fkey WHERE solbp_id::text = $1 ORDER BY 1",
        {db::Value(id)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string key = text(rs, 0);
      if (std::find(out.begin(), out.end(), key) == out.end()) out.push_back(key);
    }
  }
  return out;
}

std::vector<Shortage> request_shortages(const std::vector<std::string>& request_ids) {
  std::vector<Shortage> out;
  if (request_ids.empty()) return out;
  Clause c;
  c.add(std::string("r.solbp_id::text = ANY(string_to_array(?, chr(31)))"),
        {key_list(request_ids)});
  db::Recordset rs = conn().open(
      "SELECT r.solbp_id, seli_orde, btrim(prod_bar__code), prod_desc, solbi_qtde,"
      " stoc_actu_qty + stoc_lock_qty, almx_desc FROM Solicitacao_Liberacao_Itens"
      " INNER JOIN Solicitacao_Liberacao r ON r.solbp_pkey = solbi_solbp_fkey"
      " INNER JOIN Sell_Order_Iten ON solbi_seli_fkey = seli_pkey"
      " INNER JOIN Stock ON stoc_almx_fkey = seli_almx_fkey AND stoc_prod_fkey = seli_prod_fkey"
      " INNER JOIN Almoxarifados ON stoc_almx_fkey = almx_pkey"
      " INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
      " INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey"
      " INNER JOIN Product ON seli_prod_fkey = prod_pkey"
      " WHERE moty_bloquear_lib_vivi_sem_saldo_fisico = 1 AND stoc_actu_qty + stoc_lock_qty <"
      " solbi_qtde" +
          c.text + " ORDER BY seli_orde, seli_pkey",
      std::span<const db::Value>(c.params));
  for (; !rs.EOF_(); rs.MoveNext()) {
    Shortage s;
    s.request = text(rs, 0);
    s.item = static_cast<long>(number(rs, 1));
    s.code = text(rs, 2);
    s.desc = trimmed(rs, 3);
    s.wanted = number(rs, 4);
    s.stock = number(rs, 5);
    s.warehouse = trimmed(rs, 6);
    out.push_back(std::move(s));
  }
  return out;
}

std::optional<RequestRelease> release_requests(const std::vector<std::string>& request_ids,
                                               std::string& refused) {
  RequestRelease done;
  const db::Value ids = key_list(request_ids);
  Marn_Generic::TransactionScope tx("frmFaturamento.Liberar_Solicitacao()");
  // Locked first, so a second workstation waits here and then finds them released.
  db::Recordset state = conn().open(
      "SELECT solbp_id::text, solbp_situacao FROM Solicitacao_Liberacao WHERE solbp_id::text ="
      " ANY(string_to_array($1, chr(31))) ORDER BY solbp_id FOR UPDATE",
      {ids});
  std::set<std::string> approved;
  for (; !state.EOF_(); state.MoveNext())
    if (number(state, 1) == 2) approved.insert(text(state, 0));
  for (const std::string& id : request_ids) {
    if (!approved.count(id)) {
      refused = id;
      tx.rollback();
      return std::nullopt;
    }
  }
  constexpr const char* kTouched =
      "seli_vivi_fkey IN (SELECT DISTINCT seli_vivi_fkey FROM Solicitacao_Liberacao_Itens INNER"
      " JOIN Sell_Order_Iten ON solbi_seli_fkey = seli_pkey INNER JOIN Solicitacao_Liberacao ON"
      " solbp_pkey = solbi_solbp_fkey WHERE solbp_id::text = ANY(string_to_array($1,"
      " chr(31))))";
  db::Recordset before =
      conn().open(std::string("SELECT seli_pkey, seli_qty_faturar FROM Sell_Order_Iten WHERE ") +
                      kTouched + " ORDER BY seli_pkey FOR UPDATE",
                  {ids});
  for (; !before.EOF_(); before.MoveNext())
    done.quantities.emplace_back(text(before, 0), before.Fields(1).Value());
  conn().execute(std::string("UPDATE Sell_Order_Iten SET seli_qty_faturar = 0 WHERE ") + kTouched,
                 {ids});
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = l.Qtde FROM (SELECT solbi_seli_fkey,"
      " SUM(solbi_qtde) AS Qtde FROM Solicitacao_Liberacao_Itens INNER JOIN"
      " Solicitacao_Liberacao ON solbp_pkey = solbi_solbp_fkey WHERE solbp_id::text ="
      " ANY(string_to_array($1, chr(31))) GROUP BY solbi_seli_fkey) l WHERE seli_pkey ="
      " l.solbi_seli_fkey",
      {ids});
  for (const std::string& id : request_ids) {
    db::Recordset log = conn().open(
        "INSERT INTO Solicitacao_Liberacao_Log (sollg_solbp_id, sollg_data, sollg_situacao,"
        " sollg_cuse_fkey, sollg_observacoes) VALUES ($1::bigint, GETDATE(), 4, $2, '')"
        " RETURNING sollg_pkey",
        {db::Value(id), db::Value(Session().UserKey)});
    done.log_rows.push_back(text(log, 0));
  }
  conn().execute(
      "UPDATE Solicitacao_Liberacao SET solbp_situacao = 4 WHERE solbp_id::text ="
      " ANY(string_to_array($1, chr(31)))",
      {ids});
  tx.commit();
  done.requests = request_ids;
  return done;
}

void undo_request_release(const RequestRelease& release) {
  Marn_Generic::TransactionScope tx("frmFaturamento.Liberar_Solicitacao()");
  for (const auto& [line, qty] : release.quantities) {
    conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = $1 WHERE seli_pkey = $2",
                   {qty, db::Value(line)});
  }
  conn().execute(
      "UPDATE Solicitacao_Liberacao SET solbp_situacao = 2 WHERE solbp_id::text ="
      " ANY(string_to_array($1, chr(31))) AND solbp_situacao = 4 AND solbp_fiou_fkey IS NULL",
      {key_list(release.requests)});
  conn().execute(
      "DELETE FROM Solicitacao_Liberacao_Log WHERE sollg_pkey = ANY(string_to_array($1,"
      " chr(31))::citext[])",
      {key_list(release.log_rows)});
  tx.commit();
}

// --- invoicing from the workbench ---

namespace {
// The class half of the workbench's advisory locks (never met by another use of them).
constexpr long kOrderLockClass = 31105;
}  // namespace

OrderInvoicingLock::OrderInvoicingLock(const std::vector<std::string>& orders, db::Connection* on)
    : conn_(on != nullptr ? *on : conn()) {
  std::vector<std::string> sorted = orders;
  for (std::string& k : sorted) k = vb::UCase(vb::Trim(k));
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  for (const std::string& key : sorted) {
    db::Recordset rs = conn_.open("SELECT pg_try_advisory_lock($1::int, hashtext($2))",
                                  {db::Value(kOrderLockClass), db::Value(key)});
    if (!rs.Fields(0).Value().to_bool()) {
      held_ = false;
      return;
    }
    taken_.push_back(key);
  }
}

OrderInvoicingLock::~OrderInvoicingLock() {
  for (const std::string& key : taken_) {
    try {
      conn_.open("SELECT pg_advisory_unlock($1::int, hashtext($2))",
                 {db::Value(kOrderLockClass), db::Value(key)});
    } catch (...) {
      // A lost connection ends its locks with it.
    }
  }
}

std::vector<std::string> orders_with_release(const std::vector<std::string>& orders) {
  Clause c;
  c.add(std::string("seli_vivi_fkey = ") + kAnyKey, {key_list(orders)});
  return core::first_column(conn().open(
      "SELECT DISTINCT seli_vivi_fkey FROM Sell_Order_Iten WHERE seli_qty_faturar > 0" + c.text,
      std::span<const db::Value>(c.params)));
}

double released_quantity(const std::vector<std::string>& orders) {
  Clause c;
  c.add(std::string("seli_vivi_fkey = ") + kAnyKey, {key_list(orders)});
  db::Recordset rs = conn().open(
      "SELECT COALESCE(SUM(seli_qty_faturar), 0) FROM Sell_Order_Iten WHERE true" + c.text,
      std::span<const db::Value>(c.params));
  return number(rs, 0);
}

long order_closing_kind(const std::string& vivi_pkey) {
  db::Recordset rs = conn().open("SELECT vivi_tipo_fechamento FROM Sell_Order WHERE vivi_pkey = $1",
                                 {db::Value(vivi_pkey)});
  return rs.EOF_() ? 0 : static_cast<long>(number(rs, 0));
}

std::string document_group(const std::string& fiou_pkey) {
  return lookup(
      "SELECT fiex_grupo_fiou_fkey FROM fiscal_document_out_ex WHERE fiex_grupo_fiou_fkey = $1"
      " ORDER BY fiex_fiou_fkey LIMIT 1",
      fiou_pkey);
}

bool prints_automatically(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(s.seri_print_auto, 0) FROM fiscal_document_out d INNER JOIN fiscal_series"
      " s ON s.seri_pkey = d.fiou_seri WHERE d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  return !rs.EOF_() && number(rs, 0) != 0;
}

void copy_branch_to_receivables(const std::string& fiou_pkey) {
  Marn_Generic::TransactionScope tx("frmFaturamento.COMMAND_Faturar()");
  conn().execute(
      "UPDATE Account_ToReceive SET tore_site = d.fiou_site FROM Fiscal_Document_Out d WHERE"
      " tore_fiou_fkey = d.fiou_pkey AND d.fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  tx.commit();
}

void record_pending_step(const std::string& fiou_pkey, const std::string& step,
                         const std::string& error) {
  conn().execute(
      "INSERT INTO Faturamento_Pendencia (fapd_fiou_fkey, fapd_etapa, fapd_erro, fapd_cuse_fkey)"
      " VALUES ($1, $2, $3, $4)",
      {db::Value(fiou_pkey), db::Value(step), db::Value(error), db::Value(Session().UserKey)});
}

void clear_pending_step(const std::string& fiou_pkey, const std::string& step) {
  conn().execute("DELETE FROM Faturamento_Pendencia WHERE fapd_fiou_fkey = $1 AND fapd_etapa = $2",
                 {db::Value(fiou_pkey), db::Value(step)});
}

std::vector<std::string> pending_steps(const std::string& fiou_pkey) {
  return core::first_column(conn().open(
      "SELECT fapd_etapa FROM Faturamento_Pendencia WHERE fapd_fiou_fkey = $1 ORDER BY fapd_data,"
      " fapd_pkey",
      {db::Value(fiou_pkey)}));
}

// --- printing ---

std::vector<Receivable> boleto_receivables(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT tore_pkey, tore_acpa_fkey IS NOT NULL, COALESCE(acpa_cobr_bancaria, 0) FROM"
      " Account_ToReceive LEFT JOIN Account_Payment_Type ON tore_acpa_fkey = acpa_pkey WHERE"
      " tore_fiou_fkey = $1 AND tore_pkey NOT IN (SELECT rere_new__tore_fkey FROM"
      " Account_ToReceive_Renegotiation WHERE rere_new__tore_fkey IS NOT NULL) ORDER BY"
      " tore_pkey",
      {db::Value(fiou_pkey)});
  std::vector<Receivable> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, 0), number(rs, 2) != 0, rs.Fields(1).Value().to_bool()});
  return out;
}

std::vector<std::string> boleto_sheet_receivables(const std::string& fiou_pkey) {
  return core::first_column(
      conn().open("SELECT tore_pkey FROM Account_ToReceive WHERE tore_orig_due__date::date <>"
                  " GETDATE()::date AND tore_valu_liqu > 0 AND tore_fiou_fkey = $1 ORDER BY"
                  " tore_orig_due__date, tore_pkey",
                  {db::Value(fiou_pkey)}));
}

WarrantyLabels warranty_labels(const std::string& fiou_pkey) {
  WarrantyLabels w;
  w.site =
      vb::Trim(lookup("SELECT fiou_site FROM fiscal_document_out WHERE fiou_pkey = $1", fiou_pkey));
  w.order = lookup(
      "SELECT fise_vivi_fkey FROM Fiscal_Document_Out_Sell_Order WHERE fise_fiou_fkey = $1"
      " ORDER BY fise_vivi_fkey LIMIT 1",
      fiou_pkey);
  if (w.order.empty()) return w;
  db::Recordset rs = conn().open(
      "SELECT COUNT(*) FILTER (WHERE COALESCE(prod_service, 0) = 0), COUNT(*) FILTER (WHERE"
      " prod_service = 1) FROM Sell_Order_Iten INNER JOIN Product ON seli_prod_fkey = prod_pkey"
      " WHERE seli_vivi_fkey = $1",
      {db::Value(w.order)});
  w.goods = static_cast<long>(number(rs, 0));
  w.services = static_cast<long>(number(rs, 1));
  return w;
}

// --- grid events ---

void mark_nfse_printed(const std::string& fiou_pkey) {
  Marn_Generic::TransactionScope tx("frmFaturamento.rptFaturamento_ItemButtonClick()");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_stat = '4', fiou_nfe_danfe = 1 WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  tx.commit();
}

}  // namespace invoicing::workbench
