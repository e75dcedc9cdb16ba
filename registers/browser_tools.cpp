#include "registers/browser_tools.h"

#include <string>

#include "core/Cls_Dialog.h"
#include "forms/base/Cls_CodeJock.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/report_control.h"

namespace registers::browser_tools {

void expand_groups(ui::ReportControl& report) {
  ui::BusyPointer busy;
  Cls_CodeJock().Report_ExpandGroups(report);
}

void collapse_groups(ui::ReportControl& report) {
  ui::BusyPointer busy;
  Cls_CodeJock().Report_CollapseGroups(report.Rows());
}

bool export_csv(ui::ReportControl& report) {
  if (!Cls_CodeJock::MayExport()) return false;
  ui::CommonDialog& dialog = cdlDialog();
  dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  dialog.SetInitDir(".");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  dialog.SetFileName({});
  dialog.ShowSave();
  if (dialog.FileTitle().empty()) return false;
  ui::BusyPointer busy;
  std::string path = dialog.FileName();
  return Cls_CodeJock().ExportCSV(report, path);
}

}  // namespace registers::browser_tools
