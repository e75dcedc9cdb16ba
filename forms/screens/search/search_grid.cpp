/*
 * Runs a search statement and loads its rows into a grid. open_search assigns the recordset or
 * reports the failure, and bind_recordset then rebuilds the grid from it, so a caller should bind
 * only after open_search gave true.
 */
#include "forms/screens/search/search_grid.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"

namespace forms::search {

void bind_recordset(ui::ReportControl& grid, db::Recordset& rs) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  const int count = rs.field_count();
  for (int i = 0; i < count; ++i) {
    ui::ReportColumn& column = grid.Columns().Add(i, rs.Fields(i).Name(), 100);
    if (i == count - 1) column.SetVisible(false);
  }
  // Reads from the current row to the end, so the recordset has no rows left to read afterwards.
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < count; ++i) record.AddItem(rs.Fields(i).Value());
  }
  // Populate comes last because it turns the finished records into the rows shown.
  grid.Populate();
}

bool open_search(const std::string& sql, std::span<const db::Value> params, db::Recordset& rs,
                 const std::string& source) {
  try {
    rs = Marn_Generic::ExecuteSQL(sql, params);
    return true;
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, source);
    return false;
  }
}

}  // namespace forms::search
