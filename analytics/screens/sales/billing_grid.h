// The grid of the billing analyses: its header, its rows and its filling out of sight.
#pragma once

#include <string>
#include <vector>

#include "analytics/sales/billing_queries.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/flex_grid.h"

namespace analytics::sales_centre::billing {

struct Column {
  const char* caption;
  int width;  // twips
  int alignment;
};
// Clears the grid: one header row of the columns, no fixed column.
void header(ui::FlexGrid& grid, const std::vector<Column>& columns);
// A row at the bottom; its number.
int append(ui::FlexGrid& grid, const std::vector<std::string>& cells);

// Hides the grid and shows the hourglass while it fills; the grid is shown again however the
// fill ends.
class Filling {
 public:
  explicit Filling(ui::FlexGrid& grid);
  ~Filling();
  Filling(const Filling&) = delete;
  Filling& operator=(const Filling&) = delete;

 private:
  ui::FlexGrid& grid_;
  ui::BusyPointer busy_;
};

}  // namespace analytics::sales_centre::billing
