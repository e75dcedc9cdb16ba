#include "invoicing/returns/return_store.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"

namespace invoicing::returns {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(db::Recordset& rs, const char* field) {
  return rs.Fields(field).Value().text_or_empty();
}
double number(db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

constexpr const char* kSaleColumns =
    "SELECT f.fiou_pkey, f.fiou_cust_fkey, btrim(c.cust_alia::text) AS cust_alia, f.fiou_date,"
    " btrim(COALESCE(f.fiou_seri, '')::text) AS seri,"
    " COALESCE(f.fiou_tax1_basi_valo, 0) AS basi, COALESCE(f.fiou_tax1_valu, 0) AS icms,"
    " COALESCE(f.fiou_tax2_valu, 0) AS ipi, COALESCE(f.fiou_tran_valu, 0) AS freight,"
    " COALESCE(f.fiou_prod_valu, 0) AS products, COALESCE(f.fiou_valu, 0) AS total"
    " FROM Fiscal_Document_Out f LEFT JOIN Customer c ON c.cust_pkey = f.fiou_cust_fkey ";

std::optional<SaleInvoice> sale_from(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  SaleInvoice s;
  s.key = text(rs, "fiou_pkey");
  s.customer_key = text(rs, "fiou_cust_fkey");
  s.customer_alias = text(rs, "cust_alia");
  s.series = text(rs, "seri");
  if (const db::Value d = rs.Fields("fiou_date").Value(); !d.is_null()) s.date = d.to_date();
  s.icms_base = number(rs, "basi");
  s.icms = number(rs, "icms");
  s.ipi = number(rs, "ipi");
  s.freight = number(rs, "freight");
  s.products = number(rs, "products");
  s.total = number(rs, "total");
  return s;
}

std::vector<Choice> choices(const std::string& sql) {
  std::vector<Choice> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext()) {
    out.push_back({text(rs, "code"), text(rs, "description"), text(rs, "key")});
  }
  return out;
}

std::optional<Product> product_where(const char* condition, const std::string& value) {
  db::Recordset rs = conn().open(
      std::string("SELECT prod_pkey, btrim(prod_bar__code::text) AS code,"
                  " btrim(prod_desc::text) AS description, btrim(prod_alia::text) AS alias,"
                  " btrim(prod_unit::text) AS unit, btrim(prod_trib_situ::text) AS situ"
                  " FROM Product WHERE ") +
          condition + " ORDER BY prod_pkey LIMIT 1",
      {value});
  if (rs.EOF_()) return std::nullopt;
  return Product{text(rs, "prod_pkey"), text(rs, "code"), text(rs, "description"),
                 text(rs, "alias"),     text(rs, "unit"), text(rs, "code"),
                 text(rs, "situ")};
}

}  // namespace

std::optional<SaleInvoice> find_sale(const std::string& number, const std::string& series) {
  if (series.empty()) {
    return sale_from(conn().open(
        std::string(kSaleColumns) + "WHERE f.fiou_docu_numb = $1 ORDER BY f.fiou_pkey LIMIT 1",
        {number}));
  }
  return sale_from(conn().open(
      std::string(kSaleColumns) +
          "WHERE f.fiou_docu_numb = $1 AND f.fiou_seri = $2 ORDER BY f.fiou_pkey LIMIT 1",
      {number, series}));
}

std::optional<SaleInvoice> read_sale(const std::string& key) {
  return sale_from(conn().open(std::string(kSaleColumns) + "WHERE f.fiou_pkey = $1", {key}));
}

std::vector<SaleItem> sale_items(const std::string& sale_key) {
  std::vector<SaleItem> out;
  db::Recordset rs = conn().open(
      "SELECT i.fiot_pkey, i.fiot_prod_fkey, btrim(i.fiot_prod_desc::text) AS description,"
      " COALESCE(i.fiot_qty, 0) AS sold, COALESCE(i.fiot_unit_pric, 0) AS price,"
      " COALESCE(i.fiot_custo_medio, 0) AS cost, k.kard_almx_fkey,"
      " COALESCE((SELECT sum(r.fiot_qty) FROM Fiscal_Document_Out_Item r"
      "   JOIN Fiscal_Document_Out d ON d.fiou_pkey = r.fiot_fiou_fkey"
      "   WHERE r.fiot_devo_fiot_fkey = i.fiot_pkey AND COALESCE(d.fiou_stat, '') <> '6'), 0)"
      "   AS returned"
      " FROM Fiscal_Document_Out_Item i"
      " LEFT JOIN Kardex k ON k.kard_pkey = voq_digit_number(btrim(i.fiot_kard_fkey::text))"
      " WHERE i.fiot_fiou_fkey = $1 ORDER BY i.fiot_sequ, i.fiot_pkey",
      {sale_key});
  for (; !rs.EOF_(); rs.MoveNext()) {
    SaleItem item;
    item.key = text(rs, "fiot_pkey");
    item.product = text(rs, "fiot_prod_fkey");
    item.description = text(rs, "description");
    item.sold = number(rs, "sold");
    item.returned = number(rs, "returned");
    item.unit_price = number(rs, "price");
    item.average_cost = number(rs, "cost");
    item.warehouse = text(rs, "kard_almx_fkey");
    out.push_back(std::move(item));
  }
  return out;
}

bool lock_sale(const std::string& sale_key) {
  return !conn()
              .open("SELECT fiou_pkey FROM Fiscal_Document_Out WHERE fiou_pkey = $1 FOR UPDATE",
                    {sale_key})
              .EOF_();
}

void insert_header(const ReturnHeader& h) {
  const db::Value nsu = h.nsu.empty() ? db::Value::null() : db::Value(h.nsu);
  const db::Value customer_date = h.customer_date ? db::Value(*h.customer_date) : db::Value::null();
  conn().execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_ente, fiou_site, fiou_year, fiou_sequ,"
      " fiou_empl_fkey, fiou_cust_fkey, fiou_moty_fkey, fiou_clas_fkey, fiou_clas_desc,"
      " fiou_out__date, fiou_tax1_basi_valo, fiou_tax4_basi,"
      " fiou_tax1_valu, fiou_tax2_valu, fiou_tax3_valu, fiou_tax4_valu, fiou_prod_valu,"
      " fiou_serv_valu, fiou_insu_valu, fiou_tran_valu, fiou_disc_valu, fiou_valu,"
      " fiou_bill_adrr, fiou_bill_numb, fiou_bill_comp, fiou_bill_zip, fiou_bill_neib,"
      " fiou_bill_city, fiou_bill_stat, fiou_bill_coun, fiou_deli_adrr, fiou_deli_numb,"
      " fiou_deli_comp, fiou_deli_zip, fiou_deli_neib, fiou_deli_city, fiou_deli_stat,"
      " fiou_deli_coun, fiou_memo, fiou_jo21, fiou_jo22, fiou_dist_fkey, fiou_sell_fkey,"
      " fiou_sell_fkey_efet, fiou_cust_desc, fiou_cust_docu_01, fiou_cust_docu_02,"
      " fiou_docu_numb, fiou_stat, fiou_seri, fiou_date, fiou_nsu, fiou_nsu_date,"
      " fiou_pobe_fkey, fiou_devo_fiou_fkey)"
      " SELECT $1::text, $2::text, $3::text, $4::text, $5::text, COALESCE(s.fiou_empl_fkey, ''), "
      "s.fiou_cust_fkey, $6::text,"
      " CASE WHEN s.fiou_deli_stat = $7::text THEN m.moty_cfop_code"
      "  WHEN upper(btrim(s.fiou_deli_coun::text)) = 'BRASIL' THEN m.moty_cfop_oust"
      "  ELSE m.moty_cfop_ouco END, m.moty_cfop_desc, GETDATE(),"
      " 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,"
      " btrim(s.fiou_bill_adrr), btrim(s.fiou_bill_numb), btrim(s.fiou_bill_comp),"
      " btrim(s.fiou_bill_zip), btrim(s.fiou_bill_neib), btrim(s.fiou_bill_city),"
      " btrim(s.fiou_bill_stat), btrim(s.fiou_bill_coun), btrim(s.fiou_deli_adrr),"
      " btrim(s.fiou_deli_numb), btrim(s.fiou_deli_comp), btrim(s.fiou_deli_zip),"
      " btrim(s.fiou_deli_neib), btrim(s.fiou_deli_city), btrim(s.fiou_deli_stat),"
      " btrim(s.fiou_deli_coun), $8::text, btrim(s.fiou_jo21), NULL, s.fiou_dist_fkey,"
      " s.fiou_sell_fkey, s.fiou_sell_fkey_efet, s.fiou_cust_desc, s.fiou_cust_docu_01,"
      " s.fiou_cust_docu_02, CASE WHEN $9::boolean THEN NULL ELSE $10::text END, CASE WHEN"
      " $9::boolean THEN '2' ELSE '5' END, $11::text, CASE WHEN $9::boolean THEN GETDATE() ELSE"
      " $12::timestamp END, $13::numeric,"
      " CASE WHEN $13::numeric IS NULL THEN NULL ELSE GETDATE() END,"
      " NULLIF(btrim(s.fiou_pobe_fkey), ''), s.fiou_pkey"
      " FROM Fiscal_Document_Out s LEFT JOIN Moviment_Type m ON m.moty_pkey = $6"
      " WHERE s.fiou_pkey = $14",
      {h.key, h.company, h.branch, h.year, h.sequence, h.moviment_type, h.branch_state,
       std::string(vb::Trim(h.memo)), h.printed, h.customer_number, h.series, customer_date, nsu,
       h.sale_key});
}

void insert_item(const std::string& return_key, const SaleItem& item, double quantity,
                 const std::string& kardex_key) {
  // Numbers copied from the sale keep three decimals, cut.
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_unit, fiot_prod_trib_situ, fiot_prod_trib_situ_a, fiot_prod_bar__code,"
      " fiot_prod_fact_fkey, fiot_sell_fkey, fiot_sell_fkey_efet, fiot_sequ, fiot_prod_desc,"
      " fiot_prod_alia, fiot_qty, fiot_unit_pric, fiot_tax1_rate, fiot_tax1_redu,"
      " fiot_tax2_rate, fiot_tax2_redu, fiot_tax3_rate, fiot_tax3_redu, fiot_tax4_rate,"
      " fiot_tax4_redu, fiot_disc_perc, fiot_prod_buy__pric, fiot_custo_medio,"
      " fiot_prod_pontuacao_unitaria, fiot_kard_fkey, fiot_devo_fiot_fkey)"
      " SELECT $1::text || substr(i.fiot_pkey::text, 19), $1::text, i.fiot_prod_fkey, "
      "i.fiot_prod_unit,"
      " i.fiot_prod_trib_situ, i.fiot_prod_trib_situ_a, i.fiot_prod_bar__code,"
      " i.fiot_prod_fact_fkey, i.fiot_sell_fkey, i.fiot_sell_fkey_efet, i.fiot_sequ,"
      " left(i.fiot_prod_desc::text, 40), left(i.fiot_prod_alia::text, 20), $2,"
      " trunc(COALESCE(i.fiot_unit_pric, 0), 3), trunc(COALESCE(i.fiot_tax1_rate, 0), 3),"
      " trunc(COALESCE(i.fiot_tax1_redu, 0), 3), trunc(COALESCE(i.fiot_tax2_rate, 0), 3),"
      " trunc(COALESCE(i.fiot_tax2_redu, 0), 3), trunc(COALESCE(i.fiot_tax3_rate, 0), 3),"
      " trunc(COALESCE(i.fiot_tax3_redu, 0), 3), trunc(COALESCE(i.fiot_tax4_rate, 0), 3),"
      " trunc(COALESCE(i.fiot_tax4_redu, 0), 3), trunc(COALESCE(i.fiot_disc_perc, 0), 3),"
      " trunc(COALESCE(i.fiot_prod_buy__pric, 0), 3), trunc(COALESCE(i.fiot_custo_medio, 0), 3),"
      " trunc(COALESCE(i.fiot_prod_pontuacao_unitaria, 0), 3), $3, i.fiot_pkey"
      " FROM Fiscal_Document_Out_Item i WHERE i.fiot_pkey = $4",
      {return_key, quantity, kardex_key.empty() ? std::string("0") : kardex_key, item.key});
}

void mark_sale_when_returned(const std::string& sale_key) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_stat = '8' WHERE fiou_pkey = $1 AND NOT EXISTS ("
      " SELECT 1 FROM Fiscal_Document_Out_Item i WHERE i.fiot_fiou_fkey = $1"
      " AND COALESCE(i.fiot_qty, 0) > COALESCE((SELECT sum(r.fiot_qty)"
      "  FROM Fiscal_Document_Out_Item r JOIN Fiscal_Document_Out d"
      "  ON d.fiou_pkey = r.fiot_fiou_fkey WHERE r.fiot_devo_fiot_fkey = i.fiot_pkey"
      "  AND COALESCE(d.fiou_stat, '') <> '6'), 0))",
      {sale_key});
}

std::vector<Choice> return_moviment_types() {
  return choices(
      "SELECT btrim(moty_code::text) AS code, btrim(moty_desc::text) AS description,"
      " moty_pkey AS key FROM Moviment_Type WHERE moty_devo = 1 ORDER BY moty_pkey");
}

std::vector<Choice> sale_moviment_types(bool all_that_issue) {
  return choices(std::string("SELECT btrim(moty_code::text) AS code,"
                             " btrim(moty_desc::text) AS description, moty_pkey AS key"
                             " FROM Moviment_Type WHERE moty_stat = 0 AND ") +
                 (all_that_issue ? "moty_gera_nota = 1" : "moty_venda = 1") +
                 " ORDER BY moty_pkey");
}

std::vector<Choice> sellers() {
  return choices(
      "SELECT substr(sell_pkey::text, 6) AS code, btrim(sell_alia::text) AS description,"
      " sell_pkey AS key FROM Seller ORDER BY sell_pkey");
}

std::optional<Product> product_by_code(const std::string& code) {
  return product_where("prod_bar__code = $1", code);
}
std::optional<Product> product_by_key(const std::string& key) {
  return product_where("prod_pkey = $1", key);
}

void release_exchange_order(const std::string& vivi_pkey) {
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = seli_qty, seli_qty_conferido = seli_qty"
      " WHERE seli_vivi_fkey = $1",
      {vivi_pkey});
}

std::string insert_credit(const std::string& customer_key, vb::Currency value,
                          const std::string& memo) {
  return conn()
      .open(
          "INSERT INTO Customer_Credit (cred_pkey, cred_regi_date, cred_cust_fkey,"
          " cred_cuse_fkey, cred_value, cred_memo) VALUES (gen_random_uuid()::text,"
          " GETDATE(), $1, $2, $3, $4) RETURNING cred_pkey",
          {customer_key, Session().UserKey, value, memo})
      .Fields(0)
      .Value()
      .text_or_empty();
}

}  // namespace invoicing::returns
