// The commands the CRM lists share over their grids: expanding and collapsing every group
// under the busy pointer, and the CSV export that says when its file was written.
#pragma once

namespace ui {
class ReportControl;
class TaskDialog;
}  // namespace ui

namespace crm {

void expand_groups(ui::ReportControl& grid);
void collapse_groups(ui::ReportControl& grid);
void export_grid(ui::ReportControl& grid, ui::TaskDialog& dialog);

}  // namespace crm
