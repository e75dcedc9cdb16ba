/*
 * Rebuilds the goals grid from a query result and writes cell values together with their shown
 * texts, so that the analyses fill their rows with the same formats.
 */
#include "sales/screens/goal_analyses/goal_grid.h"

#include <set>

#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/sales_flow/flow_grids.h"

namespace sales::goals {

void bind(ui::ReportControl& grid, db::Recordset& rs, const std::vector<Look>& looks) {
  grid.GroupsOrder().DeleteAll();
  sales::flow::bind_result(grid, rs, [&looks](int i) {
    // A result column without a look is treated as a key, so a column added at the end of a query
    // stays out of sight.
    const Look l = i < static_cast<int>(looks.size()) ? looks[i] : kKey;
    return sales::flow::ColumnLook{l.shown, !l.key, l.align, l.width};
  });
}

void show_money(ui::ReportRecordItem& item) {
  item.SetCaption(vb::Format(item.Value(), "CURRENCY"));
}

std::string percent2(double value) { return vb::Format(vb::Variant(value), "#,##0.00") + "%"; }

void set_percent(ui::ReportRecordItem& item, double value) {
  item.SetValue(vb::Variant(value));
  item.SetCaption(percent2(value));
}

void set_money(ui::ReportRecordItem& item, vb::Currency value) {
  item.SetValue(vb::Variant(value));
  show_money(item);
}

void group_by(ui::ReportControl& grid, int item) {
  // Key columns have no grid column, so grouping by one does nothing.
  if (ui::ReportColumn* c = grid.Columns().Find(item)) {
    c->SetSortAscending(true);
    grid.GroupsOrder().Add(*c);
  }
}

// The text returned keeps the letter case of the second occurrence.
std::string repeated(const std::vector<std::string>& captions) {
  std::set<std::string> seen;
  for (const std::string& c : captions)
    if (!seen.insert(vb::UCase(c)).second) return c;
  return {};
}

}  // namespace sales::goals
