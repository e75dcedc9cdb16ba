// The Ruvo installation's attribute row of a production order (the valve's technical
// attributes from its components, the customer and sales order it serves) and the welding
// procedure of its welding activities. Only in the database of that name; elsewhere both do
// nothing.
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "production/routings/routing_custom_rules.h"

namespace custom::ruvo {

// Builds the order's row, or completes it: the customer and sales order are taken once, when
// the row is made; the attributes are rewritten from the current components, the first value
// of each attribute winning; empty texts then read "-". Returns what the sheet shows, read
// before that fill, or none outside the installation.
std::optional<production::OrderCustomer> order_attributes(const std::string& pror);

// The welding procedure of an activity of the order: Null unless its description begins with
// "SOLDA" and the pair of the order's body and jacket materials has one.
db::Value welding_spec(const std::string& operation_desc, const std::string& pror);

}  // namespace custom::ruvo
