/*
 * Fills a report grid from a recordset and reads the key back from the first selected row.
 * bind_rows has to run before set_widths, which works on the columns it makes, and
 * first_selected_key relies on the key being the last item. Unlike bind_recordset, bind_rows does
 * not call Populate, which is left to the caller.
 */
#include "forms/screens/search/picker_grid.h"

#include "core/screens/forms/main_window_services.h"
#include "platform/ui/picture_box.h"

namespace forms::search {

void bind_rows(ui::ReportControl& grid, db::Recordset& rs) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  const int count = rs.field_count();
  for (int i = 0; i < count; ++i) {
    ui::ReportColumn& column = grid.Columns().Add(i, rs.Fields(i).Name(), 100);
    // With three fields, column 2 is hidden but its value is still stored in each record.
    if (i == count - 1) column.SetVisible(false);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < count; ++i) record.AddItem(rs.Fields(i).Value());
  }
}

void set_widths(ui::ReportControl& grid, std::initializer_list<int> widths) {
  int i = 0;
  for (int width : widths) {
    // Surplus widths are ignored: three widths on a grid of two columns set columns 0 and 1 and
    // stop.
    if (i >= grid.Columns().Count()) return;
    grid.Columns().Column(i++).SetWidth(width);
  }
}

void shared_grid_look(ui::ReportControl& grid) {
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) {
      grid.SetWatermark(logo->Picture(), 20, 2);
    }
  }
}

ui::ReportRecord* first_selected_record(ui::ReportControl& grid) {
  if (grid.SelectedRows().Count() == 0) return nullptr;
  ui::ReportRow& row = grid.SelectedRows().Row(0);
  if (row.GroupRow()) return nullptr;
  return row.Record();
}

std::string first_selected_key(ui::ReportControl& grid) {
  const ui::ReportRecord* record = first_selected_record(grid);
  if (!record || record->ItemCount() == 0) return {};
  return record->Item(record->ItemCount() - 1).Value().text_or_empty();
}

}  // namespace forms::search
