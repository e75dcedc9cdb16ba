#include "sales/order_entry/store/price_formation_store.h"

#include "core/recordset_fields.h"
#include "core/session_context.h"
#include "platform/db/connection.h"

namespace sales::order_entry {
namespace {

db::Connection& conn() { return Session().Connection(); }

double number_at(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

}  // namespace

std::optional<std::string> named_list_name(int list) {
  db::Recordset rs = conn().open("SELECT prolp_nome FROM Produto_Lista_Preco WHERE prolp_id = $1",
                                 {db::Value(list)});
  if (rs.EOF_()) return std::nullopt;
  return core::trimmed(rs, 0);
}

double increment_factor(int id) {
  db::Recordset rs =
      conn().open("SELECT ftinc_fator FROM Fator_Incremento WHERE ftinc_id = $1", {db::Value(id)});
  return rs.EOF_() ? 0 : number_at(rs, 0);
}

std::optional<QuotedCost> latest_quotation(const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT proq_unit_pric, proq_ipi FROM Product_Quotation WHERE proq_prod_fkey = $1 AND"
      " proq_unit_pric > 0 ORDER BY CAST(proq_data_cotacao AS DATE) DESC NULLS LAST,"
      " proq_unit_pric ASC, proq_pkey LIMIT 1",
      {db::Value(product_key)});
  if (rs.EOF_()) return std::nullopt;
  return QuotedCost{number_at(rs, 0), number_at(rs, 1)};
}

double extension_purchase_ipi(const std::string& product_key) {
  db::Recordset rs = conn().open(
      "SELECT prext_numeric_01 FROM Product_Extensao WHERE prext_prod_fkey = $1"
      " ORDER BY prext_pkey LIMIT 1",
      {db::Value(product_key)});
  return rs.EOF_() ? 0 : number_at(rs, 0);
}

PricingParty pricing_customer(const std::string& customer_key) {
  db::Recordset rs =
      conn().open("SELECT cust_stat, cust_consumidor_final FROM Customer WHERE cust_pkey = $1",
                  {db::Value(customer_key)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::flag(rs, 1)};
}

std::string site_state(const std::string& site) {
  db::Recordset rs =
      conn().open("SELECT site_stat FROM Site WHERE site_site = $1 ORDER BY site_pkey LIMIT 1",
                  {db::Value(site)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

}  // namespace sales::order_entry
