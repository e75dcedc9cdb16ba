// The customer ABC ranking: every customer with what it was billed in an issue-date period
// (the values of its printed documents of a sales movement type), from the highest billing
// down, and its class by the 80/10/10 split of the total: walking up from the lowest billing,
// the customers whose running sum stays under 10 % of the total are C, under 20 % B, the rest
// A. A customer billed nothing is C when somebody was billed; when nobody was, nobody is
// classified (there is no split of nothing).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace analytics::abc {

struct RankedCustomer {
  std::string key;
  std::string code;
  std::string alias;
  vb::Currency billing;
  vb::Currency share;  // the running sum of this row and those below it, in % of the total
  std::string abc = "?";
  vb::Currency band;  // the band amount of the class (A 80 %, B 20 %, C 10 % of the total)
};

// Every customer, the billed first by billing (ties by key), each once. Without a first date
// the period is every date; the last date counts whole.
std::vector<RankedCustomer> rank_customers(db::Connection& conn, std::optional<vb::DateTime> first,
                                           std::optional<vb::DateTime> last);

// Classes and shares of the rows in their order; the total billing.
vb::Currency classify(std::vector<RankedCustomer>& rows);

}  // namespace analytics::abc
