#include "purchasing/inbound/form_store/order_receipt_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace purchasing::inbound::form_store {
namespace {

db::Connection& conn() { return Session().Connection(); }

double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

std::optional<vb::DateTime> date(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_date();
}

// The columns of an order item row; `pendente` is the SQL of its pending quantity.
std::string item_columns(const std::string& pendente) {
  return "btrim(p.prod_bar__code) AS codigo, btrim(p.prod_desc) AS descricao,"
         " btrim(o.buyo_docu_numb) AS pedido, i.buoi_deli_date AS entrega,"
         " i.buoi_unit_pric_final::float8 AS unitario, i.buoi_qty::float8 AS qtde_pedida,"
         " (" +
         pendente +
         ")::float8 AS pendente, i.buoi_peso_liquido_unitario::float8 AS peso,"
         " i.buoi_tax1_rate::float8 AS icms, i.buoi_tax1_redu::float8 AS red_icms,"
         " i.buoi_tax2_valu::float8 AS ipi, i.buoi_icms_valor_subst_trib::float8 AS icms_st,"
         " i.buoi_prod_fkey AS prod_pkey, i.buoi_pkey, i.buoi_buyo_fkey AS buyo_pkey,"
         " o.buyo_moty_fkey AS moty_pkey";
}

OrderItemRow item_row(const db::Recordset& rs) {
  OrderItemRow r;
  r.codigo = core::text_of(rs, "codigo");
  r.descricao = core::text_of(rs, "descricao");
  r.pedido = core::text_of(rs, "pedido");
  r.entrega = date(rs, "entrega");
  r.unitario = number(rs, "unitario");
  r.qtde_pedida = number(rs, "qtde_pedida");
  r.qtde_pendente = number(rs, "pendente");
  r.peso_unitario = number(rs, "peso");
  r.icms_rate = number(rs, "icms");
  r.icms_reduction = number(rs, "red_icms");
  r.ipi_rate = number(rs, "ipi");
  r.icms_st = number(rs, "icms_st");
  r.prod_pkey = core::trimmed(rs, "prod_pkey");
  r.buoi_pkey = core::trimmed(rs, "buoi_pkey");
  r.buyo_pkey = core::trimmed(rs, "buyo_pkey");
  r.moty_pkey = core::trimmed(rs, "moty_pkey");
  return r;
}

constexpr const char* kReceivedHere =
    "COALESCE((SELECT sum(l.fioi_qty) FROM Fiscal_Document_In_Item_Buy_Order_Item l"
    " WHERE l.fioi_buoi_fkey = i.buoi_pkey AND l.fioi_fiin_fkey = $2), 0)";

}  // namespace

std::vector<OpenOrder> open_orders(const std::string& dist_pkey, const std::string& fiin_pkey) {
  db::Recordset rs = conn().open(
      "SELECT o.buyo_pkey, btrim(o.buyo_docu_numb) AS numero, o.buyo_regi_date FROM Buy_Order o"
      " WHERE o.buyo_dist_fkey = $1 AND ((COALESCE(o.buyo_impo, 0) = 0 AND EXISTS (SELECT 1 FROM"
      " Buy_Order_Iten i WHERE i.buoi_buyo_fkey = o.buyo_pkey AND i.buoi_qty >"
      " COALESCE(i.buoi_deli_qty, 0) + COALESCE(i.buoi_canc_qty, 0)))"
      " OR ($2 <> '' AND EXISTS (SELECT 1 FROM Fiscal_Document_In_Item_Buy_Order_Item l"
      " WHERE l.fioi_buyo_fkey = o.buyo_pkey AND l.fioi_fiin_fkey = $2)))"
      " ORDER BY o.buyo_regi_date, o.buyo_pkey",
      {db::Value(dist_pkey), db::Value(fiin_pkey)});
  std::vector<OpenOrder> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::trimmed(rs, "buyo_pkey"), core::text_of(rs, "numero"), date(rs, "buyo_regi_date")});
  return out;
}

std::vector<OrderItemRow> pending_items(const std::vector<std::string>& order_keys,
                                        const std::string& fiin_pkey) {
  const std::string pendente =
      "i.buoi_qty - COALESCE(i.buoi_deli_qty, 0) - COALESCE(i.buoi_canc_qty, 0) + " +
      std::string(kReceivedHere);
  db::Recordset rs = conn().open(
      "SELECT " + item_columns(pendente) +
          " FROM Buy_Order_Iten i JOIN Buy_Order o ON o.buyo_pkey = i.buoi_buyo_fkey"
          " JOIN Product p ON p.prod_pkey = i.buoi_prod_fkey"
          " WHERE i.buoi_buyo_fkey = ANY($1::text[]) AND " +
          pendente + " > 0 ORDER BY o.buyo_regi_date, o.buyo_pkey, i.buoi_sequ, i.buoi_pkey",
      {db::Value(core::text_array(order_keys)), db::Value(fiin_pkey)});
  std::vector<OrderItemRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(item_row(rs));
  return out;
}

OrderTerms order_terms(const std::string& buyo_pkey) {
  OrderTerms t;
  db::Recordset rs = conn().open(
      "SELECT buyo_moty_fkey, buyo_almx_fkey, buyo_acpo_fkey, buyo_tall_fkey, buyo_cafl_fkey"
      " FROM Buy_Order WHERE buyo_pkey = $1",
      {db::Value(buyo_pkey)});
  if (rs.EOF_()) return t;
  t.moty_pkey = core::trimmed(rs, "buyo_moty_fkey");
  t.almx_pkey = core::trimmed(rs, "buyo_almx_fkey");
  t.acpo_pkey = core::trimmed(rs, "buyo_acpo_fkey");
  t.tall_pkey = core::trimmed(rs, "buyo_tall_fkey");
  t.cafl_pkey = core::trimmed(rs, "buyo_cafl_fkey");
  db::Recordset shares = conn().open(
      "SELECT borc_acco_fkey, borc_percent::float8 AS borc_percent FROM QIX_Buy_Order_Account"
      " WHERE borc_buyo_fkey = $1 ORDER BY borc_pkey",
      {db::Value(buyo_pkey)});
  for (; !shares.EOF_(); shares.MoveNext())
    t.centros_custo.push_back(
        {core::trimmed(shares, "borc_acco_fkey"), number(shares, "borc_percent")});
  return t;
}

std::string first_order_by_item(const std::vector<std::string>& order_keys) {
  db::Recordset rs = conn().open(
      "SELECT i.buoi_buyo_fkey FROM Buy_Order_Iten i JOIN Buy_Order o ON o.buyo_pkey ="
      " i.buoi_buyo_fkey WHERE i.buoi_buyo_fkey = ANY($1::text[])"
      " ORDER BY o.buyo_regi_date, o.buyo_pkey, i.buoi_sequ, i.buoi_pkey LIMIT 1",
      {db::Value(core::text_array(order_keys))});
  return rs.EOF_() ? "" : core::trimmed(rs, 0);
}

std::vector<OrderItemRow> connector_items(const std::vector<std::string>& buoi_keys,
                                          const std::vector<std::string>& quantities) {
  db::Recordset rs = conn().open(
      "SELECT " + item_columns("0") +
          ", x.qtde::float8 AS receber FROM unnest($1::text[], $2::numeric[]) WITH ORDINALITY"
          " AS x(buoi_pkey, qtde, n) JOIN Buy_Order_Iten i ON i.buoi_pkey = x.buoi_pkey"
          " JOIN Buy_Order o ON o.buyo_pkey = i.buoi_buyo_fkey"
          " JOIN Product p ON p.prod_pkey = i.buoi_prod_fkey ORDER BY x.n",
      {db::Value(core::text_array(buoi_keys)), db::Value(core::text_array(quantities))});
  std::vector<OrderItemRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.push_back(item_row(rs));
    out.back().receber = number(rs, "receber");
  }
  return out;
}

ReceiptProduct receipt_product(const std::string& prod_pkey) {
  ReceiptProduct p;
  db::Recordset rs = conn().open(
      "SELECT prod_defa_tax1::float8 AS icms, prod_trib_situ_a, prod_trib_situ, prod_fisc_clas,"
      " prod_buy__pric::float8 AS custo FROM Product WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  if (rs.EOF_()) return p;
  p.icms_rate = number(rs, "icms");
  p.cst_a = core::trimmed(rs, "prod_trib_situ_a");
  p.cst_b = core::trimmed(rs, "prod_trib_situ");
  p.ncm = core::trimmed(rs, "prod_fisc_clas");
  p.custo = number(rs, "custo");
  return p;
}

bool movement_type_charges_rate_difference(const std::string& moty_pkey) {
  db::Recordset rs = conn().open(
      "SELECT moty_calc_dif_icms FROM Moviment_Type WHERE moty_pkey = $1", {db::Value(moty_pkey)});
  return !rs.EOF_() && core::flag(rs, "moty_calc_dif_icms");
}

std::string issuer_cfop(bool supplier, const std::string& issuer_key,
                        const std::string& moty_pkey) {
  db::Recordset rs = conn().open(
      std::string("SELECT upper(btrim(COALESCE(e.coun, ''))) AS coun,"
                  " upper(btrim(COALESCE(e.stat, ''))) AS stat,"
                  " upper(btrim(COALESCE((SELECT site_stat FROM Site WHERE site_code = '001'"
                  " LIMIT 1), ''))) AS site_stat, m.moty_cfop_code, m.moty_cfop_oust,"
                  " m.moty_cfop_ouco FROM Moviment_Type m LEFT JOIN ") +
          (supplier ? "(SELECT dist_coun AS coun, dist_stat AS stat FROM Distributor WHERE"
                      " dist_pkey = $2)"
                    : "(SELECT cust_coun AS coun, cust_stat AS stat FROM Customer WHERE"
                      " cust_pkey = $2)") +
          " e ON true WHERE m.moty_pkey = $1",
      {db::Value(moty_pkey), db::Value(issuer_key)});
  if (rs.EOF_()) return "";
  const std::string country = core::text_of(rs, "coun");
  const char* column = "moty_cfop_code";
  if (country == "BRASIL")
    column = core::text_of(rs, "stat") == core::text_of(rs, "site_stat") ? "moty_cfop_code"
                                                                         : "moty_cfop_oust";
  else if (!country.empty())
    column = "moty_cfop_ouco";
  return core::trimmed(rs, column);
}

std::string cost_centre_label(const std::string& acco_pkey) {
  db::Recordset rs = conn().open(
      "SELECT btrim(COALESCE(acco_classificacao, '')) AS clas, COALESCE(acco_desc, '') AS descr"
      " FROM Account WHERE acco_pkey = $1",
      {db::Value(acco_pkey)});
  if (rs.EOF_()) return "";
  const std::string clas = core::text_of(rs, "clas");
  const std::string desc = core::text_of(rs, "descr");
  return clas.empty() ? desc : clas + " - " + desc;
}

namespace {

std::vector<ListEntry> list_entries(db::Recordset rs) {
  std::vector<ListEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1)});
  return out;
}

std::pair<std::string, std::string> code_and_desc(db::Recordset rs) {
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

}  // namespace

std::vector<ListEntry> account_positions() {
  return list_entries(conn().open(
      "SELECT acpo_pkey, btrim(COALESCE(acpo_code, '')) || ' - ' || COALESCE(acpo_desc, '')"
      " FROM Account_Position ORDER BY acpo_code, acpo_pkey"));
}

std::vector<ListEntry> payment_terms() {
  return list_entries(conn().open(
      "SELECT tall_pkey, btrim(COALESCE(tall_code, '')) || ' - ' || COALESCE(tall_desc, '')"
      " FROM installmenting WHERE COALESCE(tall_inativo, 0) = 0 ORDER BY tall_code, tall_pkey"));
}

std::vector<TermInstallment> term_installments(const std::string& tall_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(tald_days, 0)::float8 AS days, COALESCE(tald_perc, 0)::float8 AS perc"
      " FROM Installmenting_Day WHERE tald_tall_fkey = $1"
      " ORDER BY voq_digit_number(btrim(tald_sequ::text)), tald_days, tald_pkey",
      {db::Value(tall_pkey)});
  std::vector<TermInstallment> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({number(rs, "days"), number(rs, "perc")});
  return out;
}

std::pair<std::string, std::string> cash_flow_by_key(const std::string& cafl_pkey) {
  return code_and_desc(conn().open(
      "SELECT cafl_code, cafl_desc FROM cash_flow WHERE cafl_pkey = $1", {db::Value(cafl_pkey)}));
}

std::pair<std::string, std::string> bank_by_key(const std::string& bank_pkey) {
  return code_and_desc(conn().open("SELECT bank_code, bank_desc FROM Bank WHERE bank_pkey = $1",
                                   {db::Value(bank_pkey)}));
}

std::string cash_flow_key(const std::string& code) {
  db::Recordset rs = conn().open(
      "SELECT cafl_pkey FROM cash_flow WHERE btrim(cafl_code) = btrim($1) ORDER BY cafl_pkey"
      " LIMIT 1",
      {db::Value(code)});
  return rs.EOF_() ? "" : core::trimmed(rs, 0);
}

std::string bank_key(const std::string& code) {
  db::Recordset rs = conn().open(
      "SELECT bank_pkey FROM Bank WHERE btrim(bank_code) = btrim($1) ORDER BY bank_pkey LIMIT 1",
      {db::Value(code)});
  return rs.EOF_() ? "" : core::trimmed(rs, 0);
}

StoredTitleClass stored_title_class(const std::string& fiin_pkey) {
  db::Recordset rs = conn().open(
      "SELECT topa_cafl_fkey, topa_bank_fkey, topa_acpo_fkey FROM Account_ToPay"
      " WHERE topa_fiin_fkey = $1 ORDER BY topa_sequ, topa_pkey LIMIT 1",
      {db::Value(fiin_pkey)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

}  // namespace purchasing::inbound::form_store
