#include "sales/price_formation/price_formation_store.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace sales::price_formation {

PricingCustomer pricing_customer(const std::string& customer_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT btrim(cust_stat), btrim(cust_coun), COALESCE(cust_consumidor_final, 0) <> 0"
      " FROM Customer WHERE cust_pkey = $1",
      {db::Value(customer_key)});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty(),
          rs.Fields(2).Value().to_bool()};
}

MarginProduct margin_product(const std::string& product_key) {
  const ImportedProduct p = imported_product(product_key);
  return {p.found, p.gain, p.origin};
}

ImportedProduct imported_product(const std::string& product_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT btrim(COALESCE(p.prod_trib_situ_a, '')), COALESCE(p.prod_cust_exte, 0),"
      " COALESCE(p.prod_list_pric, 0), COALESCE(m.fact_joke_numeric_01, 0),"
      " COALESCE(f.fal3_joke_numeric_02, 0), COALESCE(x.prext_numeric_16, 0),"
      " COALESCE(p.prod_gain_perc, 0)"
      " FROM Product p INNER JOIN FamilyL3 f ON p.prod_fal3_fkey = f.fal3_pkey"
      " INNER JOIN Factory m ON p.prod_fact_fkey = m.fact_pkey"
      " LEFT JOIN Product_Extensao x ON p.prod_pkey = x.prext_prod_fkey"
      " WHERE p.prod_pkey = $1 ORDER BY p.prod_pkey LIMIT 1",
      {db::Value(product_key)});
  if (rs.EOF_()) return {};
  auto number = [&rs](int i) { return rs.Fields(i).Value().to_double(); };
  return {true,      rs.Fields(0).Value().text_or_empty(),
          number(1), number(2),
          number(3), number(4),
          number(5), number(6)};
}

double purchase_price(const std::string& product_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(prod_buy__pric, 0) FROM Product WHERE prod_pkey = $1",
      {db::Value(product_key)});
  return rs.EOF_() ? 0 : rs.Fields(0).Value().to_double();
}

FormationProduct formation_product(const std::string& code) {
  db::Recordset rs = Session().Connection().open(
      "SELECT prod_pkey, COALESCE(prod_service, 0) <> 0 FROM Product WHERE prod_bar__code = $1"
      " ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().to_bool()};
}

ProductCosts product_costs(const std::string& code) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(prod_cust_exte, 0), COALESCE(prod_buy__pric, 0) FROM Product"
      " WHERE prod_bar__code = $1 ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  if (rs.EOF_()) return {};
  return {rs.Fields(0).Value().to_double(), rs.Fields(1).Value().to_double()};
}

}  // namespace sales::price_formation
