/*
 * Opens a report grid's whole tree by repeated passes, and saves a grid as CSV under the name
 * picked in the save dialog.
 */
#include "finance/screens/cash_flow/tree_rows.h"

#include "core/screens/reports/Cls_CodeJock.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/report_control.h"

namespace finance::cash_flow {

void expand_tree(ui::ReportControl& grid) {
  // Opening a row shows its children, which may be closed in turn: one pass per level.
  bool opened = true;
  while (opened) {
    opened = false;
    // A copy of the row list, so rows opened in this pass cannot disturb the loop; their children
    // are met in the next one.
    const std::vector<ui::ReportRow*> rows = grid.Rows().rows();
    for (ui::ReportRow* row : rows)
      if (row->HasChildren() && !row->Expanded()) {
        row->SetExpanded(true);
        opened = true;
      }
  }
  grid.Populate();
}

bool export_grid_csv(ui::CommonDialog& dialog, ui::ReportControl& grid) {
  dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // An empty name or title is read below as a cancel, so a name left from an earlier use must go.
  dialog.SetFileName("");
  dialog.ShowSave();
  std::string path = dialog.FileName();
  if (dialog.FileTitle().empty() || path.empty()) return false;
  ui::BusyPointer busy;
  return Cls_CodeJock().ExportCSV(grid, path);
}

}  // namespace finance::cash_flow
