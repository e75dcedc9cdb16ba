// Grid helpers of the pickers that fill a report grid straight from one statement (tax
// collection documents, lots, cheques): the columns and rows of a recordset, the shared look,
// and the record of the first selected row.
#pragma once

#include <initializer_list>
#include <string>

#include "platform/db/recordset.h"
#include "platform/ui/report_control.h"

namespace forms::search {

// Replaces the grid's columns and rows with the recordset's: columns captioned by the
// statement's aliases, one item per column holding the value read, the last column hidden.
void bind_rows(ui::ReportControl& grid, db::Recordset& rs);
// Relative widths of the first columns, in order.
void set_widths(ui::ReportControl& grid, std::initializer_list<int> widths);
// The main window's watermark behind the rows, as every report grid has.
void shared_grid_look(ui::ReportControl& grid);
// The record of the first selected row; null when none is selected or it is a group row.
ui::ReportRecord* first_selected_record(ui::ReportControl& grid);
// The text of the last item (the key) of the first selected row; "" when there is none.
std::string first_selected_key(ui::ReportControl& grid);

}  // namespace forms::search
