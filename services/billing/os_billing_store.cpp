#include "services/billing/os_billing_store.h"

#include <algorithm>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace services::billing {

namespace {

db::Connection& conn() { return Session().Connection(); }

db::Value keys(const std::vector<std::string>& k) { return db::Value(core::text_array(k)); }

// The filter of the products a selection takes, and the family of direct sales, never billed
// from an order (a product of no family is no direct sale).
std::string selection_filter(Selection s) {
  std::string sql = " AND COALESCE(p.prod_fal3_fkey::text, '') <> '01999999'";
  if (s == Selection::Goods) sql += " AND COALESCE(p.prod_service, 0) = 0";
  if (s == Selection::Services) sql += " AND COALESCE(p.prod_service, 0) = 1";
  return sql;
}

// What the documents that are not cancelled already hold of an item.
constexpr const char* kBilled =
    "COALESCE((SELECT SUM(f.fiot_qty) FROM Fiscal_Document_Out_Item f"
    " LEFT JOIN Fiscal_Document_Out d ON d.fiou_pkey = f.fiot_fiou_fkey"
    " WHERE f.fiot_osit_fkey = i.osit_pkey AND COALESCE(d.fiou_stat::text, '') <> '6'), 0)";

std::vector<SelectionRow> rows_of(db::Recordset rs) {
  std::vector<SelectionRow> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    SelectionRow r;
    r.code = core::trimmed(rs, 0);
    r.description = core::text_of(rs, 1);
    r.unit = core::text_of(rs, 2);
    r.pending = rs.Fields(3).Value().is_null() ? 0 : rs.Fields(3).Value().to_double();
    r.price = core::money_of(rs, 4);
    r.osit_pkey = core::trimmed(rs, 5);
    r.prod_pkey = core::trimmed(rs, 6);
    r.ncm = core::text_of(rs, 7);
    r.oser_pkey = core::trimmed(rs, 8);
    out.push_back(std::move(r));
  }
  return out;
}

std::string lookup(const std::string& sql, const std::string& key) {
  db::Recordset rs = conn().open(sql, {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace

std::vector<Entry> movement_types(bool sales_only) {
  std::string sql =
      "SELECT btrim(moty_code::text), COALESCE(moty_code::text, '') || ' - ' ||"
      " upper(COALESCE(moty_desc::text, '')) FROM Moviment_Type"
      " WHERE moty_stat = 0 AND moty_gera_nota = 1";
  if (sales_only) sql += " AND moty_venda = 1";
  db::Recordset rs = conn().open(sql + " ORDER BY moty_desc, moty_pkey");
  std::vector<Entry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  return out;
}

std::optional<BillingHeader> billing_header(const std::string& oser_pkey) {
  db::Recordset rs = conn().open(
      "SELECT oser_faturamento_moty_fkey, oser_faturamento_seri_fkey,"
      " oser_faturamento_serv_moty_fkey, oser_faturamento_serv_seri_fkey, oser_cust_fkey,"
      " oser_tall_fkey FROM OS WHERE oser_pkey = $1",
      {db::Value(oser_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return BillingHeader{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2),
                       core::trimmed(rs, 3), core::trimmed(rs, 4), core::trimmed(rs, 5)};
}

std::vector<SelectionRow> invoice_items(const std::string& oser_pkey, Selection s) {
  return rows_of(conn().open(
      std::string("SELECT btrim(p.prod_bar__code::text), p.prod_desc, p.prod_unit,"
                  " COALESCE(i.osit_qtde, 0) - ") +
          kBilled +
          ", i.osit_unit_price, i.osit_pkey, i.osit_prod_fkey, p.prod_fisc_clas,"
          " i.osit_oser_fkey FROM OS_Itens i JOIN Product p ON p.prod_pkey = i.osit_prod_fkey"
          " WHERE i.osit_oser_fkey = $1 AND i.osit_sai_nota = 1" +
          selection_filter(s) + " ORDER BY i.osit_pkey",
      {db::Value(oser_pkey)}));
}

std::string grouped_invoice_statement(Selection s) {
  // What was billed of the orders' items is summed once for all of them; a product whose
  // quantities sum to zero keeps its highest price instead of a division by zero.
  return std::string(
             "WITH i AS (SELECT osit_pkey, osit_prod_fkey, osit_qtde, osit_unit_price,"
             " osit_oser_fkey FROM OS_Itens WHERE osit_oser_fkey = ANY($1::text[])"
             " AND osit_sai_nota = 1), b AS (SELECT f.fiot_osit_fkey AS item,"
             " SUM(f.fiot_qty) AS qty FROM Fiscal_Document_Out_Item f"
             " LEFT JOIN Fiscal_Document_Out d ON d.fiou_pkey = f.fiot_fiou_fkey"
             " WHERE f.fiot_osit_fkey IN (SELECT osit_pkey FROM i)"
             " AND COALESCE(d.fiou_stat::text, '') <> '6' GROUP BY f.fiot_osit_fkey)"
             " SELECT MAX(btrim(p.prod_bar__code::text)), MAX(p.prod_desc::text),"
             " MAX(p.prod_unit::text), SUM(COALESCE(i.osit_qtde, 0) - COALESCE(b.qty, 0)),"
             " COALESCE(SUM(i.osit_unit_price * i.osit_qtde) / NULLIF(SUM(i.osit_qtde), 0),"
             " MAX(i.osit_unit_price), 0), '', i.osit_prod_fkey, MAX(p.prod_fisc_clas::text),"
             " MAX(i.osit_oser_fkey::text) FROM i JOIN Product p ON p.prod_pkey ="
             " i.osit_prod_fkey LEFT JOIN b ON b.item = i.osit_pkey WHERE true") +
         selection_filter(s) + " GROUP BY i.osit_prod_fkey ORDER BY 1, i.osit_prod_fkey";
}

std::vector<SelectionRow> invoice_items_grouped(const std::vector<std::string>& orders,
                                                Selection s) {
  return rows_of(conn().open(grouped_invoice_statement(s), {keys(orders)}));
}

std::vector<SelectionRow> remittance_items(const std::string& oser_pkey) {
  return rows_of(conn().open(
      std::string("SELECT btrim(p.prod_bar__code::text), p.prod_desc, p.prod_unit,"
                  " COALESCE(i.osit_qtde, 0) - ") +
          kBilled +
          ", i.osit_unit_price, i.osit_pkey, i.osit_prod_fkey, p.prod_fisc_clas,"
          " i.osit_oser_fkey FROM OS_Itens i JOIN Product p ON p.prod_pkey = i.osit_prod_fkey"
          " WHERE i.osit_oser_fkey = $1 AND COALESCE(i.osit_sai_nota, 0) = 0" +
          selection_filter(Selection::Goods) + " ORDER BY i.osit_pkey",
      {db::Value(oser_pkey)}));
}

std::vector<SelectionRow> remittance_items_grouped(const std::vector<std::string>& orders) {
  return rows_of(conn().open(
      "SELECT MAX(btrim(p.prod_bar__code::text)), MAX(p.prod_desc::text), MAX(p.prod_unit::text),"
      " SUM(COALESCE(o.oser_prod_qtde, 0)), 0, '', o.oser_prod_fkey, MAX(p.prod_fisc_clas::text),"
      " MAX(o.oser_pkey::text) FROM OS o JOIN Product p ON p.prod_pkey = o.oser_prod_fkey"
      " WHERE o.oser_pkey = ANY($1::citext[]) GROUP BY o.oser_prod_fkey"
      " ORDER BY 1, o.oser_prod_fkey",
      {keys(orders)}));
}

std::vector<ItemShare> product_items(const std::vector<std::string>& orders,
                                     const std::string& prod_pkey, Selection s) {
  db::Recordset rs = conn().open(
      std::string("SELECT i.osit_pkey, i.osit_oser_fkey, COALESCE(i.osit_qtde, 0) - ") + kBilled +
          " FROM OS_Itens i JOIN Product p ON p.prod_pkey = i.osit_prod_fkey"
          " WHERE i.osit_oser_fkey = ANY($1::citext[]) AND i.osit_prod_fkey = $2"
          " AND i.osit_sai_nota = 1" +
          selection_filter(s) + " ORDER BY i.osit_oser_fkey, i.osit_pkey",
      {keys(orders), db::Value(prod_pkey)});
  std::vector<ItemShare> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1), rs.Fields(2).Value().to_double()});
  return out;
}

RemittanceDefaults remittance_defaults(const std::string& oser_pkey) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE(NULLIF(btrim(s.osst_remessa_moty_fkey::text), ''),"
      " btrim(o.oser_moty_fkey::text)), s.osst_remessa_osti_fkey, s.osst_remessa_osst_fkey"
      " FROM OS o LEFT JOIN OS_Status s ON s.osst_pkey = o.oser_osst_fkey WHERE o.oser_pkey = $1",
      {db::Value(oser_pkey)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

Recipient recipient(const std::string& cust_pkey) {
  db::Recordset rs = conn().open(
      "SELECT cust_code, COALESCE(NULLIF(btrim(cust_alia::text), ''), cust_desc), cust_stat,"
      " cust_coun, cust_status,"
      " COALESCE(cust_consumidor_final, 0) FROM Customer WHERE cust_pkey = $1",
      {db::Value(cust_pkey)});
  Recipient r;
  if (rs.EOF_()) return r;
  r.found = true;
  r.code = core::trimmed(rs, 0);
  r.alias = core::trimmed(rs, 1);
  r.state = core::trimmed(rs, 2);
  r.country = core::trimmed(rs, 3);
  r.status = core::trimmed(rs, 4);
  r.final_consumer = core::flag(rs, 5);
  return r;
}

std::string terms_description(const std::string& tall_pkey) {
  return lookup("SELECT tall_desc FROM Installmenting WHERE tall_pkey = $1", tall_pkey);
}

bool moves_stock(const std::string& moty_pkey) {
  db::Recordset rs =
      conn().open("SELECT COALESCE(moty_movi_esto, 0) FROM Moviment_Type WHERE moty_pkey = $1",
                  {db::Value(moty_pkey)});
  return !rs.EOF_() && core::flag(rs, 0);
}

ProductFiscal product_fiscal(const std::string& prod_pkey) {
  db::Recordset rs = conn().open(
      "SELECT prod_trib_situ_a, COALESCE(prod_sell_price, 0) FROM Product"
      " WHERE prod_pkey = $1",
      {db::Value(prod_pkey)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), rs.Fields(1).Value().to_double()};
}

vb::Currency orders_discount(const std::vector<std::string>& orders, Selection s) {
  const char* column = s == Selection::Goods      ? "COALESCE(oser_fat_desconto_produto, 0)"
                       : s == Selection::Services ? "COALESCE(oser_fat_desconto_servico, 0)"
                                                  : "COALESCE(oser_fat_desconto_produto, 0) + "
                                                    "COALESCE(oser_fat_desconto_servico, 0)";
  db::Recordset rs = conn().open(std::string("SELECT COALESCE(SUM(") + column +
                                     "), 0) FROM OS WHERE oser_pkey = ANY($1::text[])",
                                 {keys(orders)});
  return core::money_of(rs, 0);
}

bool apply_remittance(const std::vector<std::string>& orders, const std::string& type,
                      const std::string& status) {
  if (orders.empty() || (type.empty() && status.empty())) return true;
  db::Recordset locked = conn().open(
      "SELECT count(*) FROM (SELECT oser_pkey FROM OS WHERE oser_pkey = ANY($1::text[])"
      " ORDER BY oser_pkey FOR UPDATE) l",
      {keys(orders)});
  std::vector<std::string> distinct = orders;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (locked.Fields(0).Value().to_long() != static_cast<long>(distinct.size())) return false;
  if (!type.empty())
    conn().execute("UPDATE OS SET oser_osti_fkey = $2 WHERE oser_pkey = ANY($1::text[])",
                   {keys(orders), db::Value(type)});
  if (!status.empty())
    conn().execute(
        "UPDATE OS SET oser_osst_fkey = $2, oser_data_retirada = CASE WHEN EXISTS (SELECT 1"
        " FROM OS_Status WHERE osst_pkey = $2 AND COALESCE(osst_preenche_data_retirada, 0) <> 0)"
        " THEN $3 ELSE oser_data_retirada END WHERE oser_pkey = ANY($1::text[])",
        {keys(orders), db::Value(status), db::Value(Marn_Generic::ServerNow(conn()))});
  return true;
}

}  // namespace services::billing
