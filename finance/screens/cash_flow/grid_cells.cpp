/*
 * Converts amounts to and from grid text at two decimals, so that sums built from cells agree with
 * what the screen shows.
 */
#include "finance/screens/cash_flow/grid_cells.h"

#include "core/data/marn_generic_sql.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/format.h"

namespace finance::cash_flow::grid_cells {

std::string standard(vb::Currency v) { return vb::Format(vb::Variant(v), "Standard"); }

vb::Currency read(const ui::FlexGrid& g, int row, int col) {
  const std::string& t = g.TextMatrix(row, col);
  if (t.empty() || t == "-") return {};
  return vb::Currency::from_double(Marn_Generic::SqlNumberValue(db::Value(t), 2));
}

// Goes through text: 12.3456 becomes "12.35", then is parsed back.
vb::Currency shown(vb::Currency v) { return *vb::Currency::parse(v.to_fixed(2)); }

}  // namespace finance::cash_flow::grid_cells
