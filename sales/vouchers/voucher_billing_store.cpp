#include "sales/vouchers/voucher_billing_store.h"

#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/numbering/numbering.h"
#include "platform/vb/strings.h"

namespace sales::vouchers {
namespace {

db::Value key_array(const std::vector<std::string>& keys) {
  return db::Value(core::text_array(keys));
}

double number(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

db::Value text_or_null(const std::string& v) {
  return v.empty() ? db::Value::null() : db::Value(v);
}

}  // namespace

std::vector<PendingRow> pending_rows(db::Connection& conn,
                                     const std::vector<std::string>& vouchers) {
  db::Recordset rs = conn.open(
      "SELECT i.buai_prod_bar__code, i.buai_prod_desc, a.buac_code, (i.buai_qty -"
      " (COALESCE(i.buai_qty_cancelado, 0) + COALESCE(i.buai_qty_fechado, 0))) AS pendente,"
      " i.buai_pkey, i.buai_unit_pric, i.buai_prod_fkey, a.buac_pkey, COALESCE(p.prod_service, 0)"
      " <> 0 AS service FROM Buyer_Account_Iten i JOIN Buyer_Account a ON i.buai_buac_fkey ="
      " a.buac_pkey LEFT JOIN Product p ON p.prod_pkey = i.buai_prod_fkey WHERE a.buac_pkey ="
      " ANY($1::text[]) AND i.buai_qty - (COALESCE(i.buai_qty_cancelado, 0) +"
      " COALESCE(i.buai_qty_fechado, 0)) > 0 ORDER BY i.buai_prod_fkey, a.buac_code,"
      " i.buai_order",
      {key_array(vouchers)});
  std::vector<PendingRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    PendingRow r;
    r.code = core::trimmed(rs, "buai_prod_bar__code");
    r.description = core::trimmed(rs, "buai_prod_desc");
    r.voucher_code = core::trimmed(rs, "buac_code");
    r.pending = number(rs, "pendente");
    r.item = core::text_of(rs, "buai_pkey");
    r.unit_price = number(rs, "buai_unit_pric");
    r.product = core::text_of(rs, "buai_prod_fkey");
    r.voucher = core::text_of(rs, "buac_pkey");
    r.service = rs.Fields("service").Value().to_bool();
    out.push_back(std::move(r));
  }
  return out;
}

std::string proposed_memo(db::Connection& conn, const std::vector<std::string>& vouchers) {
  db::Recordset rs = conn.open(
      "SELECT a.buac_memo, COALESCE((SELECT MAX(o.vivi_docu_numb) FROM Buyer_Account_Sell_Order"
      " l JOIN Sell_Order o ON l.buse_vivi_fkey = o.vivi_pkey WHERE l.buse_buac_fkey ="
      " a.buac_pkey), '') AS pedido FROM Buyer_Account a WHERE a.buac_pkey = ANY($1::text[])"
      " ORDER BY array_position($1::text[], a.buac_pkey::text)",
      {key_array(vouchers)});
  std::string memo;
  for (; !rs.EOF_(); rs.MoveNext())
    memo += "PEDIDO: " + core::trimmed(rs, "pedido") + " - " + core::text_of(rs, "buac_memo") + " ";
  return vb::Trim(memo);
}

std::optional<Condition> condition(db::Connection& conn, const std::string& key) {
  db::Recordset c = conn.open(
      "SELECT tall_pkey, tall_code, tall_desc, COALESCE(tall_util_day, 0) AS rule,"
      " COALESCE(btrim(tall_desvio), '') AS deviation FROM Installmenting WHERE tall_pkey = $1",
      {db::Value(key)});
  if (c.EOF_()) return std::nullopt;
  Condition out{core::text_of(c, "tall_pkey"),       core::trimmed(c, "tall_code"),
                core::trimmed(c, "tall_desc"),       core::text_of(c, "deviation"),
                static_cast<int>(number(c, "rule")), {}};
  db::Recordset d = conn.open(
      "SELECT tald_days, tald_perc FROM Installmenting_Day WHERE tald_tall_fkey = $1 ORDER BY"
      " tald_sequ",
      {db::Value(key)});
  for (; !d.EOF_(); d.MoveNext())
    out.days.push_back({static_cast<int>(number(d, "tald_days")), number(d, "tald_perc")});
  if (out.days.empty()) return std::nullopt;
  return out;
}

std::vector<PaymentTypeEntry> payment_types(db::Connection& conn, const std::string& customer,
                                            bool term) {
  db::Recordset rs = conn.open(
      "SELECT acpa_pkey, btrim(acpa_nome) AS nome FROM Account_Payment_Type WHERE acpa_tipo_uso"
      " IN (1, CASE WHEN $2 THEN 2 ELSE 3 END) AND (NOT EXISTS (SELECT 1 FROM"
      " Customer_Account_Payment_Type WHERE cupt_cust_fkey = $1) OR acpa_pkey IN (SELECT"
      " cupt_acpa_fkey FROM Customer_Account_Payment_Type WHERE cupt_cust_fkey = $1)) ORDER BY"
      " acpa_pkey",
      {db::Value(customer), db::Value(term)});
  std::vector<PaymentTypeEntry> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, "acpa_pkey"), core::text_of(rs, "nome")});
  return out;
}

double withheld_rate(db::Connection& conn, const std::string& customer, const std::string& branch) {
  db::Recordset rs = conn.open(
      "SELECT CASE WHEN COALESCE((SELECT cust_retem_issqn FROM Customer WHERE cust_pkey = $1),"
      " 0) <> 0 THEN COALESCE((SELECT trunc(site_aliquota_issqn, 2) FROM Site WHERE site_site ="
      " $2), 0) ELSE 0 END",
      {db::Value(customer), db::Value(branch)});
  return rs.EOF_() ? 0 : rs.Fields(0).Value().to_double();
}

std::optional<BillingHeader> billing_header(db::Connection& conn, const std::string& voucher) {
  db::Recordset rs = conn.open(
      "SELECT a.buac_pkey, btrim(COALESCE(a.buac_site, '')) AS site, a.buac_cust_fkey,"
      " a.buac_moty_fkey, a.buac_sell_fkey, COALESCE(m.moty_gera_dupl, 0) <> 0 AS dupl,"
      " upper(btrim(COALESCE(c.cust_stat, ''))) AS stat, upper(btrim(COALESCE(c.cust_coun, '')))"
      " AS coun, btrim(COALESCE(m.moty_cfop_code, '')) AS cfop_in, btrim(COALESCE(m.moty_cfop_oust,"
      " '')) AS cfop_out, btrim(COALESCE(m.moty_cfop_ouco, '')) AS cfop_abroad,"
      " btrim(COALESCE(m.moty_cfop_desc, '')) AS cfop_desc, c.cust_pkey IS NOT NULL AS found"
      " FROM Buyer_Account a LEFT JOIN Moviment_Type m ON m.moty_pkey = a.buac_moty_fkey"
      " LEFT JOIN Customer c ON c.cust_pkey = a.buac_cust_fkey WHERE a.buac_pkey = $1",
      {db::Value(voucher)});
  if (rs.EOF_()) return std::nullopt;
  BillingHeader h;
  h.voucher = core::text_of(rs, "buac_pkey");
  h.site = core::text_of(rs, "site");
  h.customer = core::text_of(rs, "buac_cust_fkey");
  h.movement_type = core::text_of(rs, "buac_moty_fkey");
  h.seller = core::text_of(rs, "buac_sell_fkey");
  h.generates_receivables = rs.Fields("dupl").Value().to_bool();
  h.customer_state = core::text_of(rs, "stat");
  h.customer_country = core::text_of(rs, "coun");
  h.cfop_inside = core::text_of(rs, "cfop_in");
  h.cfop_other_state = core::text_of(rs, "cfop_out");
  h.cfop_abroad = core::text_of(rs, "cfop_abroad");
  h.cfop_desc = core::text_of(rs, "cfop_desc");
  h.customer_found = rs.Fields("found").Value().to_bool();
  return h;
}

bool cfop_exists(db::Connection& conn, const std::string& cfop) {
  return !cfop.empty() &&
         !conn.open("SELECT 1 FROM Fiscal_Classification WHERE clas_pkey = $1", {db::Value(cfop)})
              .EOF_();
}

bool lock_pending(db::Connection& conn, const std::vector<std::pair<std::string, double>>& items) {
  for (const auto& [item, qty] : items) {
    db::Recordset rs = conn.open(
        "SELECT buai_qty - COALESCE(buai_qty_fechado, 0) - COALESCE(buai_qty_cancelado, 0) >="
        " trunc($2::numeric, 2) FROM Buyer_Account_Iten WHERE buai_pkey = $1 FOR UPDATE",
        {db::Value(item), db::Value(qty)});
    if (rs.EOF_() || !rs.Fields(0).Value().to_bool()) return false;
  }
  return true;
}

void insert_document(db::Connection& conn, const DocumentHeader& h) {
  conn.execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_ente, fiou_site, fiou_year, fiou_seri,"
      " fiou_sequ, fiou_cust_fkey, fiou_moty_fkey, fiou_clas_fkey, fiou_clas_desc, fiou_date,"
      " fiou_out__date, fiou_tax1_basi, fiou_tax2_basi, fiou_tax3_basi, fiou_tax4_basi,"
      " fiou_tax1_valu, fiou_tax2_valu, fiou_tax3_valu, fiou_tax4_valu, fiou_prod_valu,"
      " fiou_serv_valu, fiou_insu_valu, fiou_tran_valu, fiou_disc_valu, fiou_valu,"
      " fiou_desp_acce, fiou_cust_desc, fiou_cust_docu_01, fiou_cust_docu_02, fiou_cust_docu_03,"
      " fiou_cust_suframa, fiou_cust_phon, fiou_bill_adrr, fiou_bill_numb, fiou_bill_comp,"
      " fiou_bill_zip, fiou_bill_neib, fiou_bill_city, fiou_bill_stat, fiou_bill_coun,"
      " fiou_deli_adrr, fiou_deli_numb, fiou_deli_comp, fiou_deli_zip, fiou_deli_neib,"
      " fiou_deli_city, fiou_deli_stat, fiou_deli_coun, fiou_memo, fiou_jo21, fiou_stat,"
      " fiou_docu_numb, fiou_jo22, fiou_sell_fkey, fiou_sell_fkey_efet, fiou_cuse_fkey, fiou_nsu,"
      " fiou_nsu_date) SELECT $1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $11, 0, 0, 0, 0, 0,"
      " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, btrim(c.cust_desc), btrim(c.cust_docu_01),"
      " btrim(c.cust_docu_02), btrim(c.cust_docu_03), btrim(c.cust_suframa), btrim(c.cust_phon),"
      " btrim(c.cust_bill_adrr), btrim(c.cust_bill_numb), btrim(c.cust_bill_comp),"
      " btrim(c.cust_bill_zip), btrim(c.cust_bill_neib), btrim(c.cust_bill_city),"
      " btrim(c.cust_bill_stat), btrim(c.cust_bill_coun), btrim(c.cust_adrr), btrim(c.cust_numb),"
      " btrim(c.cust_comp), btrim(c.cust_zip), btrim(c.cust_neib), btrim(c.cust_city),"
      " btrim(c.cust_stat), btrim(c.cust_coun), $12, '', '2', NULL, NULL, $13, $13, $14,"
      " $15::numeric, CASE WHEN $15::numeric IS NULL THEN NULL ELSE GETDATE() END FROM (SELECT 1)"
      " one LEFT JOIN Customer c ON c.cust_pkey = $7",
      {db::Value(h.key), db::Value(h.company), db::Value(h.site), db::Value(h.year),
       db::Value(h.series), db::Value(h.sequence), db::Value(h.customer),
       db::Value(h.movement_type), db::Value(h.cfop), db::Value(h.cfop_desc), db::Value(h.now),
       db::Value(h.memo), text_or_null(h.seller), text_or_null(h.user), text_or_null(h.nsu)});
  conn.execute(
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_regi_date, fiex_upda_cuse_fkey,"
      " fiex_upda_date) VALUES ($1, GETDATE(), $2, GETDATE())",
      {db::Value(h.key), text_or_null(h.user)});
}

std::string next_item_key(db::Connection& conn) {
  const std::int64_t n = core::next_number(conn, {.table = "Fiscal_Document_Out_Item",
                                                  .column = "fiot_pkey",
                                                  .kind = core::NumberColumn::DigitText,
                                                  .key_prefix = "##"});
  return fmt::format("##{:032d}", n);
}

void insert_document_item(db::Connection& conn, const std::string& item_key,
                          const DocumentHeader& h, const std::string& product, double qty,
                          double unit_price, int sequence) {
  conn.execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_desc, fiot_prod_desc_mascara, fiot_prod_alia, fiot_prod_unit,"
      " fiot_prod_trib_situ_a, fiot_prod_trib_situ, fiot_prod_bar__code, fiot_prod_fact_fkey,"
      " fiot_qty, fiot_unit_pric, fiot_tax1_rate, fiot_tax1_redu, fiot_tax2_rate, fiot_tax2_redu,"
      " fiot_tax3_rate, fiot_tax3_redu, fiot_tax4_rate, fiot_tax4_redu, fiot_disc_perc,"
      " fiot_sell_fkey, fiot_sell_fkey_efet, fiot_sequ, fiot_buac_qty, fiot_buac_fkey,"
      " fiot_prod_buy__pric, fiot_cust_invo, fiot_kard_fkey) SELECT $1, $2, $3,"
      " COALESCE(btrim(p.prod_desc), ''), NULLIF(btrim((SELECT cusp_prod_desc FROM"
      " Customer_Product WHERE cusp_prod_fkey = $3 AND cusp_cust_fkey = $4 ORDER BY cusp_prod_desc"
      " LIMIT 1)), ''), COALESCE(btrim(p.prod_alia), ''), COALESCE(btrim(p.prod_unit), ''),"
      " COALESCE(btrim(p.prod_trib_situ_a), ''), COALESCE(btrim(p.prod_trib_situ), ''),"
      " COALESCE(btrim(p.prod_bar__code), ''), COALESCE(btrim(p.prod_fact_fkey), ''), $5, $6,"
      " COALESCE(p.prod_defa_tax1, 0), COALESCE(100 - p.prod_defa_tax1_base, 0),"
      " COALESCE(p.prod_defa_tax2, 0), COALESCE(100 - p.prod_defa_tax2_base, 0),"
      " COALESCE(p.prod_defa_tax3, 0), COALESCE(100 - p.prod_defa_tax3_base, 0), 0, 0, 0, $7, $7,"
      " $8, $5, NULL, COALESCE(p.prod_buy__pric, 0), NULL, NULL FROM (SELECT 1) one LEFT JOIN"
      " Product p ON p.prod_pkey = $3",
      {db::Value(item_key), db::Value(h.key), db::Value(product), db::Value(h.customer),
       db::Value(qty), db::Value(unit_price), text_or_null(h.seller),
       db::Value(fmt::format("{:04d}", sequence))});
}

void insert_voucher_link(db::Connection& conn, const std::string& item_key,
                         const std::string& voucher_item, const std::string& document,
                         const std::string& voucher, double qty) {
  conn.execute(
      "INSERT INTO Fiscal_Document_Out_Buyer_Account (fiba_fiot_fkey, fiba_buai_fkey,"
      " fiba_fiou_fkey, fiba_buac_fkey, fiba_qty) VALUES ($1, $2, $3, $4, $5)",
      {db::Value(item_key), db::Value(voucher_item), db::Value(document), db::Value(voucher),
       db::Value(qty)});
}

vb::Currency document_value(db::Connection& conn, const std::string& document) {
  db::Recordset rs =
      conn.open("SELECT COALESCE(fiou_valu, 0)::text FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                {db::Value(document)});
  if (rs.EOF_()) return vb::Currency();
  return vb::Currency::parse(core::text_of(rs, 0)).value_or(vb::Currency());
}

void close_item(db::Connection& conn, const std::string& item, double qty) {
  conn.execute(
      "UPDATE Buyer_Account_Iten SET buai_qty_fechado = COALESCE(buai_qty_fechado, 0) +"
      " trunc($2::numeric, 2), buai_qty_liberado = 0 WHERE buai_pkey = $1",
      {db::Value(item), db::Value(qty)});
}

bool cash_desk_control(db::Connection& conn) {
  return !conn.open("SELECT 1 FROM Cashdesk_Account_Specific LIMIT 1").EOF_();
}

}  // namespace sales::vouchers
