#include "forms/search/search_grid.h"

namespace forms::search {

void bind_recordset(ui::ReportControl& grid, db::Recordset& rs) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  const int count = rs.field_count();
  for (int i = 0; i < count; ++i) {
    ui::ReportColumn& column = grid.Columns().Add(i, rs.Fields(i).Name(), 100);
    if (i == count - 1) column.SetVisible(false);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < count; ++i) record.AddItem(rs.Fields(i).Value());
  }
  grid.Populate();
}

}  // namespace forms::search
