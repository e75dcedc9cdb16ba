/*
 * Forwards the grid commands to registers::browser_tools, adding a busy pointer around group
 * changes and a completion dialog after an export.
 */
#include "crm/screens/grid_commands.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/busy_pointer.h"
#include "registers/screens/common/browser_tools.h"

namespace crm {

void expand_groups(ui::ReportControl& grid) {
  ui::BusyPointer busy;
  registers::browser_tools::expand_groups(grid);
}

void collapse_groups(ui::ReportControl& grid) {
  ui::BusyPointer busy;
  registers::browser_tools::collapse_groups(grid);
}

void export_grid(ui::ReportControl& grid, ui::TaskDialog& dialog) {
  // A false result ends the command with no message here, so the success dialog appears only after
  // export_csv has returned true.
  if (!registers::browser_tools::export_csv(grid)) return;
  Voq_Proc::ShowTaskDialog(&dialog, "Exportação Concluída!",
                           "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

}  // namespace crm
