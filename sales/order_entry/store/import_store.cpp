#include "sales/order_entry/store/import_store.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "registers/party/party_store.h"

namespace sales::order_entry {
namespace {

db::Connection& conn() { return Session().Connection(); }

// A number column read as the form reads numbers: two decimals, Null as 0.
double two_decimals(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return 0;
  return vb::Val(Marn_Generic::SqlNumber(v, 2));
}

constexpr const char* kImportColumns =
    "SELECT prod_pkey, prod_bar__code, prod_desc, prod_defa_tax1, prod_defa_tax2,"
    " prod_defa_tax1_base FROM Product WHERE ";

ImportProduct import_row(const db::Recordset& rs) {
  ImportProduct p;
  p.key = core::trimmed(rs, "prod_pkey");
  p.code = core::trimmed(rs, "prod_bar__code");
  p.desc = core::trimmed(rs, "prod_desc");
  p.icms = two_decimals(rs, "prod_defa_tax1");
  p.ipi = two_decimals(rs, "prod_defa_tax2");
  p.icms_base = two_decimals(rs, "prod_defa_tax1_base");
  return p;
}

}  // namespace

std::optional<ImportProduct> import_product_by_code(const std::string& code, int mode) {
  // The code as written: text columns compare without case, as the stored codes are kept.
  const std::string column = mode == 2 ? "prod_codigo_fabricante" : "prod_bar__code";
  db::Recordset rs = conn().open(
      std::string(kImportColumns) + column + " = $1 ORDER BY prod_pkey LIMIT 1", {db::Value(code)});
  if (rs.EOF_()) return std::nullopt;
  return import_row(rs);
}

std::optional<ImportProduct> import_product(const std::string& product_key) {
  db::Recordset rs =
      conn().open(std::string(kImportColumns) + "prod_pkey = $1", {db::Value(product_key)});
  if (rs.EOF_()) return std::nullopt;
  return import_row(rs);
}

std::vector<IncrementFactor> increment_factors() {
  std::vector<IncrementFactor> out;
  for (db::Recordset rs = conn().open(
           "SELECT ftinc_id, ftinc_descricao, ftinc_fator FROM Fator_Incremento ORDER BY ftinc_id");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({static_cast<int>(rs.Fields("ftinc_id").Value().to_double()),
                   core::trimmed(rs, "ftinc_descricao"), two_decimals(rs, "ftinc_fator")});
  }
  return out;
}

std::string increment_factor_description(int id) {
  db::Recordset rs = conn().open("SELECT ftinc_descricao FROM Fator_Incremento WHERE ftinc_id = $1",
                                 {db::Value(id)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::vector<ContractPriceRow> contract_price_rows(const std::string& customer_key) {
  std::vector<ContractPriceRow> out;
  for (db::Recordset rs = conn().open(
           "SELECT btrim(prod_bar__code) AS code, prod_desc, prod_unit, cupr_pric, cupr_prod_fkey"
           " FROM Customer_Price INNER JOIN Product ON cupr_prod_fkey = prod_pkey"
           " WHERE cupr_cust_fkey = $1 AND cupr_pric > 0 ORDER BY btrim(prod_bar__code), prod_pkey",
           {db::Value(customer_key)});
       !rs.EOF_(); rs.MoveNext()) {
    ContractPriceRow r;
    r.code = core::trimmed(rs, "code");
    r.desc = core::trimmed(rs, "prod_desc");
    r.unit = core::trimmed(rs, "prod_unit");
    r.price = rs.Fields("cupr_pric").Value().to_double();
    r.product_key = core::trimmed(rs, "cupr_prod_fkey");
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<ServiceOrderItem> billable_service_items(const std::vector<std::string>& oser_keys) {
  std::vector<ServiceOrderItem> out;
  if (oser_keys.empty()) return out;
  // The items in the order of the service orders given, then as each order lists them.
  for (db::Recordset rs = conn().open(
           "SELECT btrim(prod_bar__code) AS code, prod_desc, prod_unit, prod_defa_tax1,"
           " prod_defa_tax1_base, Prod_Sell_Price, osit_prod_fkey, osit_qtde_prev, osit_qtde,"
           " osit_unit_price, osit_memo FROM OS_Itens"
           " INNER JOIN Product ON osit_prod_fkey = prod_pkey"
           " INNER JOIN Factory ON prod_fact_fkey = fact_pkey"
           " INNER JOIN unnest($1::text[]) WITH ORDINALITY AS k(oser, pos)"
           " ON osit_oser_fkey = k.oser::citext"
           " WHERE COALESCE(osit_sai_nota, 0) = 0 AND osit_unit_price > 0"
           " ORDER BY k.pos, osit_pkey",
           {db::Value(registers::party::text_array(oser_keys))});
       !rs.EOF_(); rs.MoveNext()) {
    ServiceOrderItem i;
    i.code = core::trimmed(rs, "code");
    i.desc = core::trimmed(rs, "prod_desc");
    i.unit = core::trimmed(rs, "prod_unit");
    i.memo = core::trimmed(rs, "osit_memo");
    i.product_key = core::trimmed(rs, "osit_prod_fkey");
    i.icms = two_decimals(rs, "prod_defa_tax1");
    i.icms_base = two_decimals(rs, "prod_defa_tax1_base");
    i.list_price = two_decimals(rs, "Prod_Sell_Price");
    i.qty_planned = two_decimals(rs, "osit_qtde_prev");
    i.qty_done = two_decimals(rs, "osit_qtde");
    i.unit_price = two_decimals(rs, "osit_unit_price");
    out.push_back(std::move(i));
  }
  return out;
}

ServiceOrderHeader service_order_header(const std::string& oser_key) {
  db::Recordset rs = conn().open(
      "SELECT oser_docu_numb, oser_cust_fkey, oser_empl_fkey FROM OS WHERE oser_pkey = $1",
      {db::Value(oser_key)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

bool is_seller(const std::string& key) {
  return !conn().open("SELECT 1 FROM Seller WHERE sell_pkey = $1", {db::Value(key)}).EOF_();
}

std::string unbilled_service_order(const std::string& branch, const std::string& number) {
  db::Recordset rs = conn().open(
      "SELECT oser_pkey FROM OS WHERE oser_site = $1 AND oser_docu_numb = $2 AND"
      " btrim(COALESCE(oser_vivi_fkey, '')) = '' ORDER BY oser_pkey LIMIT 1",
      {db::Value(branch), db::Value(number)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

bool order_invoiced_or_settled(const std::string& order_key) {
  db::Recordset rs = conn().open(
      "SELECT COALESCE((SELECT SUM(seli_qty_faturado) FROM Sell_Order_Iten"
      " WHERE seli_vivi_fkey = $1), 0) > 0 OR EXISTS (SELECT 1 FROM Acerto_Financeiro_Itens"
      " WHERE acit_vivi_fkey = $1)",
      {db::Value(order_key)});
  return !rs.EOF_() && rs.Fields(0).Value().to_bool();
}

}  // namespace sales::order_entry
