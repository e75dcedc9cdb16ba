// The stock balance of the purchase information centre: the balances of the products that pass
// the caller's filter copied into the workstation's rows of the work table and read back, one
// line per product and warehouse, with the cost of the layout.
#pragma once

#include <string>
#include <vector>

#include "platform/db/value.h"

namespace stock {

// Conditions on Product and Stock columns written by the calling screen, its values as
// parameters $1, $2 ... of `params`; empty for none.
struct BalanceFilter {
  std::string condition;
  std::vector<db::Value> params;
};

struct BalanceLine {
  std::string code, product, factory, unit;
  double reserved = 0, cost = 0, balance = 0;
  bool composition = false, model = false;  // the product has a composition, a model
  std::string product_key;
};

// A sort list of column names, each optionally ASC or DESC; anything else raises.
void check_balance_order(const std::string& sOrderBy);

// Layout 1 costs at the purchase price, layout 2 at the average cost in sAlmx_Pkey. The busy
// state begins ("Gerando dados...") before the lines are read and is left on for the caller to
// end; the main window's progress bar moves over the lines.
std::vector<BalanceLine> balance_lines(int eLayout, const BalanceFilter& filter,
                                       const std::string& sOrderBy, const std::string& sAlmx_Pkey);

}  // namespace stock
