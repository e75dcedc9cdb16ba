/*
 * Looks up sellers, budget keys and line shares with parameterised queries, and builds SQL text
 * for other statements to embed. The customer's two sellers follow one path: the select list fixes
 * the column aliases, the carried read wraps it in a statement, and the row reader finds the same
 * aliases again. Missing rows come back as empty text or 0. Nothing is cached, so a direct lookup
 * queries the session's connection on each call.
 */
#include "custom/quenda/quenda_seller_store.h"

#include <cmath>

#include "core/session/session_context.h"
#include "platform/db/literal.h"
#include "platform/vb/strings.h"

namespace custom::quenda::store {

std::string seller_alias(const std::string& key, bool active_only) {
  db::Recordset rs = Session().Connection().open(
      "SELECT sell_alia FROM Seller WHERE sell_pkey = $1 AND ($2::integer = 0 OR"
      " COALESCE(sell_inativo, 0) = 0)",
      {db::Value(key), db::Value(active_only ? 1 : 0)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

CustomerSellersSql customer_sellers_sql() {
  // The left joins keep the customer's row when a seller is missing. That seller's key then reads
  // as empty but its active flag is still true, because COALESCE turns the absent mark into 0, so
  // test the key first.
  return {
      "s1.sell_pkey AS quenda_seller_1_key, s1.sell_alia AS quenda_seller_1_alias,"
      " COALESCE(s1.sell_inativo, 0) = 0 AS quenda_seller_1_active,"
      " s2.sell_pkey AS quenda_seller_2_key, s2.sell_alia AS quenda_seller_2_alias,"
      " COALESCE(s2.sell_inativo, 0) = 0 AS quenda_seller_2_active",
      "Customer q LEFT JOIN Seller s1 ON s1.sell_pkey = btrim(q.cust_sell_fkey)"
      " LEFT JOIN Seller s2 ON s2.sell_pkey = btrim(q.cust_sell2_fkey)"};
}

std::array<CustomerSeller, 2> customer_sellers_of(const db::Recordset& rs) {
  std::array<CustomerSeller, 2> sellers;
  for (int i = 0; i < 2; ++i) {
    // Gives quenda_seller_1_ for i = 0 and quenda_seller_2_ for i = 1; these must match the
    // aliases in customer_sellers_sql.
    const std::string p = "quenda_seller_" + std::to_string(i + 1) + "_";
    sellers[i].key = vb::Trim(rs.Fields(p + "key").Value().text_or_empty());
    sellers[i].alias = vb::Trim(rs.Fields(p + "alias").Value().text_or_empty());
    sellers[i].active = rs.Fields(p + "active").Value().to_bool();
  }
  return sellers;
}

core::CarriedRead customer_sellers_read(
    const std::string& customer_key,
    std::function<void(const std::array<CustomerSeller, 2>&)> take) {
  core::CarriedRead read;
  // The carrying statement chooses the placeholder number: first = 3 ends the text with
  // q.cust_pkey = $3, which the single value in params fills.
  read.subquery = [](int first) {
    const CustomerSellersSql sql = customer_sellers_sql();
    return std::string("SELECT ") + sql.columns + " FROM " + sql.from + " WHERE q.cust_pkey = $" +
           std::to_string(first);
  };
  read.params = {db::Value(customer_key)};
  read.take = [take = std::move(take)](const db::Recordset& rs) { take(customer_sellers_of(rs)); };
  return read;
}

std::string seller_search_condition(const std::string& branch_prefix, bool active_only) {
  // The length compared follows the prefix, so 01001 gives LEFT(sell_pkey, 5) = '01001'.
  std::string condition = "LEFT(sell_pkey, " + std::to_string(branch_prefix.size()) +
                          ") = " + db::quote_text(branch_prefix);
  if (active_only) condition += " AND COALESCE(sell_inativo, 0) = 0";
  return condition;
}

std::string line_seller_search_condition(long line_id) {
  return "COALESCE(sell_inativo, 0) = 0 AND sell_pkey <> '010010000001' AND sell_pkey IN"
         " (SELECT u.cuse_empl_fkey FROM VOQ_User u WHERE u.cuse_filial_default IN"
         " (SELECT v.alpfv_site FROM QUENDA_Linha_Produto_Filial_Vendedor v WHERE"
         " v.alpfv_lnprd_id = " +
         std::to_string(line_id) + "))";
}

std::string order_budget_key(const std::string& order_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT b.sebu_pkey FROM Sell_Order o JOIN Sell_Order_Budget b ON b.sebu_id ="
      " o.vivi_sebu_id WHERE o.vivi_pkey = $1",
      {db::Value(order_key)});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

double line_minimum_share(long line_id) {
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(lnprd_numeric_01, 0) FROM Linha_Produto WHERE lnprd_id = $1",
      {db::Value(static_cast<long long>(line_id))});
  // Rounds to two decimals: 12.346 becomes 1234.6, then 1235, then 12.35. An unknown line gives 0,
  // just as a NULL share does.
  return rs.EOF_() ? 0 : std::round(rs.Fields(0).Value().to_double() * 100) / 100;
}

}  // namespace custom::quenda::store
