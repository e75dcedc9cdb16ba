// What the two routing sheet forms share: the right to change a sheet, their confirmations,
// the offered route steps' marks and total, the grid's selected record, and the labels.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "platform/ui/list_view.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace production::routing_sheet_ui {

// The sheet belongs to the production order: changing it needs the right to change orders;
// without it a message and false.
bool may_change();
// A Yes/No task dialog with the program's title and footer; true for Yes.
bool ask(ui::TaskDialog& dialog, const std::string& instruction, const std::string& content);
// The record of the grid's first selected row; null when none.
const ui::ReportRecord* selected_record(const ui::ReportControl& grid);
// Marks or unmarks every offered step.
void mark_all(ui::ListView& list, bool marked);
// The sum of the standard times (column `column`, two decimals) of every offered step, marked
// or not, in the "Standard" format.
std::string total_minutes(ui::ListView& list, int column);
// A key inside a selection formula's literal: braces dropped, quotes doubled.
std::string formula_key(const std::string& key);
// The installation's routine run when a sheet opens: the order's attribute row built under
// the busy state, and the customer, state and sales order it serves shown in the three fields.
void show_order_customer(const std::string& pror, ui::TextBox& customer, ui::TextBox& state,
                         ui::TextBox& sales_order);
// The welding procedure an activity of `operation_desc` carries onto the order's sheet.
db::Value welding_spec(const std::string& operation_desc, const std::string& pror);
// Numbers the programming's label groups under this workstation and previews the labels.
void print_labels(const std::string& prom, const std::string& title);

}  // namespace production::routing_sheet_ui
