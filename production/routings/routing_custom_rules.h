// What the routing sheets ask of an installation's own routines (custom/), installed by the
// program's start: the order's attribute row built when a sheet opens, with the customer, state
// and sales order it serves, and the welding procedure an activity added to the sheet carries.
// Outside the installation that keeps them both answer nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace production {

struct OrderCustomer {
  std::string customer, state, sales_order;
};

struct RoutingCustomRules {
  // Builds or completes the order's attribute row; what the sheet shows of it, none when the
  // installation keeps no such row.
  std::function<std::optional<OrderCustomer>(const std::string& pror)> order_attributes;
  // The welding procedure of an activity of `operation_desc` added to the order's sheet: Null
  // when it carries none.
  std::function<db::Value(const std::string& operation_desc, const std::string& pror)> welding_spec;
};
RoutingCustomRules& routing_custom_rules();

}  // namespace production
