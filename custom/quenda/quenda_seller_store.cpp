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

std::string seller_search_condition(const std::string& branch_prefix, bool active_only) {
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
  return rs.EOF_() ? 0 : std::round(rs.Fields(0).Value().to_double() * 100) / 100;
}

}  // namespace custom::quenda::store
