// The sellers as the firm's entry form reads them: the alias of a seller (only of an active one
// where the field asks so) and the condition of the seller searches, which list the sellers of
// the session's branch only, since the field keeps a seller code of that branch; and the budget
// an order was made from, whose follow-up is printed for the order.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "core/data/carried_read.h"

namespace custom::quenda::store {

// The alias of the seller `key`; with `active_only` only of a seller not marked inactive.
// Empty when there is none.
std::string seller_alias(const std::string& key, bool active_only);
// The customer's own sellers 1 and 2 (`cust_sell_fkey`, `cust_sell2_fkey`) as seller_alias
// reads them, for the customer pick's statement to carry: each key (empty when there is no such
// seller), its alias and whether it is active, handed to `take`.
struct CustomerSeller {
  std::string key, alias;
  bool active = false;
};
core::CarriedRead customer_sellers_read(
    const std::string& customer_key,
    std::function<void(const std::array<CustomerSeller, 2>&)> take);
// The same read's select list and tables, the customer's row as `q` (the statement's WHERE
// names it by key), for a statement that reads more of the customer; and the sellers of such
// a statement's row.
struct CustomerSellersSql {
  const char* columns;
  const char* from;
};
CustomerSellersSql customer_sellers_sql();
std::array<CustomerSeller, 2> customer_sellers_of(const db::Recordset& rs);
// The search condition of the sellers whose key begins with `branch_prefix` (company and
// branch codes); with `active_only` inactive sellers are not listed.
std::string seller_search_condition(const std::string& branch_prefix, bool active_only);

// The search condition of the active sellers that may be second seller on the product line
// `line_id`: those whose user's default branch shares the line, the firm's house seller
// excepted.
std::string line_seller_search_condition(long line_id);

// The key of the budget the order `order_key` was made from; empty when none.
std::string order_budget_key(const std::string& order_key);

// The least share of the second seller of the product line `line_id` (0: none).
double line_minimum_share(long line_id);

}  // namespace custom::quenda::store
