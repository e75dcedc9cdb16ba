// The lists the report selection forms offer in their value combos, each row's text and key,
// and the rows of the register a report form's filter names. It only reads.
#pragma once

#include <string>
#include <vector>

#include "analytics/report_selection/sell_order_report_store.h"

namespace analytics::report_selection {

// The customer statuses (`stde_desc`, `stde_stat` of table 'cust'), in status order.
std::vector<ListEntry> customer_statuses();
// The customer types by description.
std::vector<ListEntry> customer_types();
// The projects named in the employee register, trimmed, in text order.
std::vector<std::string> employee_projects();
// The budget positions: "code - description".
std::vector<ListEntry> budget_positions();
// The competitors by name, keyed by their id.
std::vector<ListEntry> competitors();
// The reasons a budget was lost, by description, keyed by their id.
std::vector<ListEntry> loss_reasons();
// The key of the first budget numbered exactly so; "" when none.
std::string budget_key_by_number(const std::string& number);

}  // namespace analytics::report_selection
