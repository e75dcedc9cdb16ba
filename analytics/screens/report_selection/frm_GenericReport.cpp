#include "analytics/screens/report_selection/frm_GenericReport.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/reports/report_selection.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

frm_GenericReport::frm_GenericReport() : ui::Form("frm_GenericReport") {
  SetCaption("Relatório");
  ui::Placement(fraOrdem)
      .field(lblOrd1, cboOrd1)
      .field(lblOrd2, cboOrd2)
      .field(lblOrd3, cboOrd3)
      .buttons({cmdClearOrderBy});
  ui::Placement(*this).wide(fraOrdem).buttons({cmdPrint, cmdClose});
  cboOrd1.Click = [this] { show_level(2, cboOrd1.ListIndex() >= 0); };
  cboOrd2.Click = [this] { show_level(3, cboOrd2.ListIndex() >= 0); };
  cmdClearOrderBy.Click = [this] { cmdClearOrderBy_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  show_level(2, false);
  show_level(3, false);
}

void frm_GenericReport::Form_Load() {
  Voq_Proc::CenterForm(*this);
  bDefaultEscHandler = true;
  sFilename = sTable;
  SetCaption(Marn_Generic::GetTableInfo(sTable, "user_name"));
  FillCombos();
  bDefaultF3Search = true;
}

void frm_GenericReport::show_level(int level, bool visible) {
  ui::Label& label = level == 2 ? lblOrd2 : lblOrd3;
  ui::ComboBox& combo = level == 2 ? cboOrd2 : cboOrd3;
  label.SetVisible(visible);
  combo.SetVisible(visible);
}

void frm_GenericReport::ClearSortFields() {
  for (ui::ComboBox* c : {&cboOrd1, &cboOrd2, &cboOrd3}) c->Clear();
  show_level(2, false);
  show_level(3, false);
}

void frm_GenericReport::AddSortField(int level, const std::string& caption,
                                     const std::string& column) {
  ui::ComboBox& combo = level == 1 ? cboOrd1 : level == 2 ? cboOrd2 : cboOrd3;
  ui::add_keyed(combo, caption, column);
}

void frm_GenericReport::BuildOrderBy() {
  const auto column = [](const ui::ComboBox& c) { return ui::selected_key(c); };
  if (cboOrd2.ListIndex() >= 0 && column(cboOrd2) == column(cboOrd1)) cboOrd2.SetListIndex(-1);
  if (cboOrd3.ListIndex() >= 0 &&
      (column(cboOrd3) == column(cboOrd1) || column(cboOrd3) == column(cboOrd2)))
    cboOrd3.SetListIndex(-1);
  if (cboOrd2.ListIndex() < 0) {
    cboOrd3.SetListIndex(-1);
    show_level(3, false);
  }
  if (cboOrd1.ListIndex() < 0) {
    cboOrd2.SetListIndex(-1);
    show_level(2, false);
  }
}

std::vector<std::string> frm_GenericReport::sort_columns() const {
  std::vector<std::string> out;
  for (const ui::ComboBox* c : {&cboOrd1, &cboOrd2, &cboOrd3}) {
    if (c->ListIndex() < 0) break;
    out.push_back(ui::selected_key(*c));
  }
  return out;
}

void frm_GenericReport::cmdClearOrderBy_Click() {
  for (ui::ComboBox* c : {&cboOrd1, &cboOrd2, &cboOrd3}) c->SetListIndex(-1);
  show_level(2, false);
  show_level(3, false);
}

void frm_GenericReport::cmdPrint_Click() {
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  BuildOrderBy();
  prepare_preview(report, Caption(), sFilename + ".RPT");
  // The levels chosen order the list, each ascending.
  for (const std::string& column : sort_columns())
    report.AddSortField("{" + sTable + "." + column + "}", 0, 1);
  report.ShowReport(false, false, false);
}

void frm_GenericReport::cmdClose_Click() { Unload(); }

}  // namespace analytics::report_selection
