// What the stock position report form lists in its combos: the units of measure and the
// product types, each as its key and the text the user sees ("key - description").
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace analytics::report_selection::stock_report {

using Entries = std::vector<std::pair<std::string, std::string>>;  // key, text

// By description.
Entries unit_entries();
Entries product_type_entries();

}  // namespace analytics::report_selection::stock_report
