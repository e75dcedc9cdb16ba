// Filling a search grid from one statement's rows: the grid's columns become the recordset's,
// captioned by the statement's aliases, each cell holding the value read; the last column (the
// record key) is hidden.
#pragma once

#include <span>
#include <string>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/ui/report_control.h"

namespace forms::search {

void bind_recordset(ui::ReportControl& grid, db::Recordset& rs);

// Runs a search statement. A failure (a lost connection, a faulty condition of the caller) is
// reported once through the shared error handler under `source`, and gives false.
bool open_search(const std::string& sql, std::span<const db::Value> params, db::Recordset& rs,
                 const std::string& source);

}  // namespace forms::search
