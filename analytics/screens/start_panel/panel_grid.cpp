/*
 * Rebuilds a report grid from a query, pairing fields with column settings by position. It clears
 * the grid, makes the columns, copies the rows from the recordset's current position to its end,
 * then adds the footer totals and populates.
 */
#include "analytics/screens/start_panel/panel_grid.h"

#include "core/screens/reports/Cls_CodeJock.h"
#include "platform/ui/constants.h"
#include "platform/vb/format.h"

namespace analytics::start_panel {

void bind(ui::ReportControl& grid, db::Recordset& rs, const std::vector<GridColumn>& columns) {
  grid.Records().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.Columns().DeleteAll();
  // Stops at the shorter of the two lists, so fields beyond the column settings are not shown.
  for (int i = 0; i < rs.field_count() && i < static_cast<int>(columns.size()); ++i) {
    ui::ReportColumn& c = grid.Columns().Add(i, rs.Fields(i).Name(), columns[i].width);
    c.SetVisible(columns[i].width > 0);
    c.SetEditable(false);
    if (columns[i].right) {
      c.SetAlignment(ui::vbRightJustify);
      c.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = grid.Records().Add();
    for (int i = 0; i < grid.Columns().Count(); ++i) {
      const db::Value v = rs.Fields(i).Value();
      ui::ReportRecordItem& item = r.AddItem(v);
      // A null gets an empty caption instead of going through Format.
      if (columns[i].format)
        item.SetCaption(v.is_null() ? std::string() : vb::Format(v, columns[i].format));
    }
  }
  Cls_CodeJock totals;
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].total) totals.AddSubtotal(static_cast<short>(i), "Currency");
  totals.DoSubtotal(grid);
  grid.Populate();
}

}  // namespace analytics::start_panel
