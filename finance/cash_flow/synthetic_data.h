// What the synthetic cash-flow grids show, as the stores read it: the periods, the account
// rows of each block and their amounts per period, and the projected balance.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "finance/cash_flow/flow_period.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::cash_flow {

// An account row of a block, with its group ("" and "Não Classificado" when it has none).
struct GridAccount {
  std::string key;
  std::string desc;
  std::string group_key;
  std::string group_desc;
};

// The amounts of one account in one period; `key` is the account key, followed by "C" for the
// purchase-order amounts of the projected grid.
struct GridSum {
  std::string key;
  Period period;
  vb::Currency value;
};

struct SyntheticData {
  std::vector<Period> periods;
  std::vector<GridAccount> receipts;
  std::vector<GridAccount> purchase_orders;  // projected grid with the purchase-order block
  std::vector<GridAccount> disbursements;
  std::vector<GridSum> sums;
  // The projected balance after the last row of each period; none in the realised grid.
  std::optional<std::map<Period, vb::Currency>> balances;
  // The earliest due date of the projected rows.
  std::optional<vb::DateTime> first_due;
};

}  // namespace finance::cash_flow
