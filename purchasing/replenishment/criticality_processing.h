// The criticality of replenishment: every pending production order (of a type, or all) or
// every pending purchase order item set against the reservations of its product (and of its
// raw or intermediate pair when consolidating): one line per reservation with the delivery it
// serves, the lead times after the order, its limit, start and days left, and a stock line for
// what no reservation claims; then the products ranked by their most urgent line. One
// transaction under a new tag, which the screen's grid reads.
#pragma once

#include <optional>
#include <string>

#include "purchasing/replenishment/Cls_Necessidade_Compra.h"

namespace purchasing::replenishment::criticality {

struct RunOptions {
  bool purchases = false;                 // purchase order items instead of production orders
  std::optional<std::string> order_type;  // none: every type; "": the orders without type
  bool consolidate = false;
  int admin_lead_time = 0;
  std::string previous_tag;  // the lines of this screen's last run, replaced by this one
};

// Runs the processing; the new run's tag.
std::string process(const RunOptions& options, const NeedProgress& progress = {});

// The administrative lead time of the setting "MRP_LEAD_TIME_ADM", in whole days.
int admin_lead_time();

}  // namespace purchasing::replenishment::criticality
