// The supplier report's selection formula in the report engine's language, made from the
// filter panel's choices as plain values, and the text literals the report's formulas take.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace registers::supplier_report {

// A text literal of the report formula language: single quotes, inner ones doubled.
std::string literal(const std::string& value);

struct ReportFilters {
  std::vector<std::string> supplier_keys;  // the chosen suppliers; none for every supplier
  std::optional<std::string> city;         // none for every city
  std::optional<std::string> state;        // none for every state
  int status = 0;                          // 0 every one, 1 active, 2 inactive
  int criticality = 0;                     // 0 every one, 1 undefined, 2.. criticality 1..
  int type = 0;                            // 0 every type, 1 undefined, 2.. `type_key`
  std::string type_key;
  std::vector<std::string> line_of_business_keys;  // none for every line of business
};

// The conditions of the chosen filters joined by AND; empty when nothing is filtered.
std::string selection_formula(const ReportFilters& filters);

}  // namespace registers::supplier_report
