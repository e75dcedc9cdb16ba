// Filling a search grid from one statement's rows: the grid's columns become the recordset's,
// captioned by the statement's aliases, each cell holding the value read; the last column (the
// record key) is hidden.
#pragma once

#include "platform/db/recordset.h"
#include "platform/ui/report_control.h"

namespace forms::search {

void bind_recordset(ui::ReportControl& grid, db::Recordset& rs);

}  // namespace forms::search
