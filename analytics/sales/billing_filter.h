// The filter of the billing analyses, the period a row stands for and the rows a chart is given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace analytics::sales_centre {

struct BillingFilter {
  std::optional<vb::DateTime> start;  // whole days; no start: no period
  std::optional<vb::DateTime> end;
  std::string seller;                  // "" for no seller condition
  bool customer_seller = false;        // the customer's seller instead of the document's
  std::vector<std::string> customers;  // none: every customer
  std::string family;                  // a level-3 family; "" for none
  std::string product;                 // one product (the analysis windows); "" for none
};

enum class PeriodLayout { Day = 0, Month = 1, Year = 2 };

// What a chart is given: one row a period, its label and one cell a series (column 1 the
// first series); a cell left empty draws no point.
struct ChartRow {
  std::string label;
  std::vector<std::optional<double>> cells;
};

}  // namespace analytics::sales_centre
