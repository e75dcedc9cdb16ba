// The stock counter's postings of a service order's products: withdrawals (what is pending of
// the order's items first, the excess as a new item at the product's sale price when the
// branch's warehouse covers it) and returns (the items of the product lowered, the smallest
// first, and deleted when emptied), each recorded with the identified user and the server's
// time. A posting is one transaction on the locked order: two workstations on one order take
// turns, a refused stock check records nothing, and after each the order's value and its
// stock reservations are redone.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace services::billing {

// The order of that number in the branch; empty when there is none.
std::string counter_order(const std::string& number, const std::string& site);

struct CounterHeader {
  std::string sales_order, customer, issued_by, vehicle;
};
std::optional<CounterHeader> counter_header(const std::string& oser_pkey);

struct CounterItem {
  std::string code, description, unit, osit_pkey;
  double launched = 0, delivered = 0, pending = 0;
};
// The order's products (no services), in item order.
std::vector<CounterItem> counter_items(const std::string& oser_pkey);

// The user's name (`cuse_desc`), trimmed.
std::string counter_user(const std::string& cuse_pkey);

struct CounterPosting {
  std::string user, code, description, unit;
  std::optional<vb::DateTime> date;
  double quantity = 0;
};
// Every posting of the order by a user, oldest first.
std::vector<CounterPosting> counter_history(const std::string& oser_pkey);

struct CounterOutcome {
  enum class Kind { Posted, Finished, Short, NotInOrder, AboveLaunched } kind = Kind::Posted;
  double required = 0, available = 0;  // Short: what the excess needed and what there is
};
// q above 0: a withdrawal; below 0: a return of its absolute value.
CounterOutcome counter_post(const std::string& oser_pkey, const std::string& prod_pkey, double q,
                            const std::string& user, const std::string& source);

}  // namespace services::billing
