/*
 * Builds the record selection for the prescription report from the chosen status and period, and
 * opens the report in a preview window. Loading the form sets the default options, today's date at
 * both ends of the period and the list of report types. Printing takes the report's file name from
 * the selected type's key, its folder from the settings and its records from selection_formula(),
 * and passes the period as text for the heading.
 */
#include "invoicing/screens/prescriptions/frmReceita_Report.h"

#include <fmt/format.h>

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {
namespace {

// Drops the time of day, shifts by whole days and writes the arguments of the formula's date()
// call. Working on the time count carries over month ends: 1 March 2024 shifted by -1 gives
// "2024,02,29".
std::string report_date(vb::DateTime d, long day_shift) {
  const vb::DateTime shifted = vb::DateTime::from_micros(
      d.date_part().micros() + day_shift * 86'400 * vb::DateTime::kMicrosPerSecond);
  return fmt::format("{:04d},{:02d},{:02d}", shifted.year(), shifted.month(), shifted.day());
}

}  // namespace

frmReceita_Report::frmReceita_Report() : ui::Form("frmReceita_Report") {
  SetCaption("Relatório de Receitas Agrícolas");
  ui::Placement form(*this);
  form.wide(fraTipo).wide(fraStatus).wide(fraPeriodo).buttons({cmdClear, cmdPrinter, cmdClose});
  ui::Placement kind(fraTipo);
  kind.field(cboType)
      .field("Ordenado por:", cboOrdem)
      .row()
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement status(fraStatus);
  status.row().field(optTodos).field(optImpresso).field(optCancelado);
  ui::Placement period(fraPeriodo);
  period.row().field(dtpDateInicio).field("até", dtpDateFim);
  cboType.Click = [this] {
    fill_sort();
    for (ui::OptionButton* o : {&optTodos, &optImpresso, &optCancelado}) o->SetEnabled(true);
    Voq_Proc::SafeSetFocus(&cboType);
  };
  // Resets the status and the period only; the report type and the ordering stay as chosen.
  cmdClear.Click = [this] {
    optTodos.SetValue(true);
    dtpDateInicio.SetValue(vb::Date());
    dtpDateFim.SetValue(vb::Date());
  };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { Unload(); };
}

void frmReceita_Report::fill_sort() {
  cboOrdem.Clear();
  cboOrdem.AddItem("<ORDENAÇÃO PADRÃO>");
  cboOrdem.SetListIndex(0);
}

void frmReceita_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  fill_sort();
  optOrder_ASC.SetValue(true);
  optTodos.SetValue(true);
  dtpDateInicio.SetValue(vb::Date());
  dtpDateFim.SetValue(vb::Date());
  cboType.Clear();
  // The report's name is the entry's key, out of sight.
  cboType.AddItem("Relatório de Receituarios");
  // cmdPrinter_Click appends ".rpt" to this key, which gives Receita_Report.rpt.
  cboType.SetItemKey(cboType.NewIndex(), "Receita_Report");
}

std::string frmReceita_Report::selection_formula() const {
  std::string f;
  // Each condition ends in "AND " so that the next can follow directly. "Todas" still leaves out
  // status '2'.
  if (optTodos.Value()) f = "{Receitas.rece_stat} <> '2' AND ";
  if (optCancelado.Value()) f = "{Receitas.rece_stat} = '6' AND ";
  if (optImpresso.Value()) f = "{Receitas.rece_stat} = '4' AND ";
  // An empty start date means today, and an empty end date means the start date, giving a one-day
  // period.
  const vb::DateTime from = dtpDateInicio.Value().value_or(vb::Date());
  const vb::DateTime to = dtpDateFim.Value().value_or(from);
  // The comparisons are strict, so each bound is moved one day outwards to take in the first and
  // last days. A period from 10 to 12 May 2024 becomes > date(2024,05,09) and < date(2024,05,13).
  f += "{receitas.rece_data_regi} > date(" + report_date(from, -1) + ") AND ";
  f += "{receitas.rece_data_regi} < date(" + report_date(to, 1) + ") AND ";
  // Removes the last "AND ", four characters. The period conditions are always present, so the
  // text is never too short for this.
  return f.substr(0, f.size() - 4);
}

void frmReceita_Report::cmdPrinter_Click() {
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Especifique o Tipo de Relatório!", ui::vbInformation, core::kAppTitle);
    return;
  }
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Filename(vb::Trim(cboType.ItemKey(cboType.ListIndex())) + ".rpt");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  // These are the same fallbacks as in selection_formula(), so the printed period matches the
  // records selected.
  const vb::DateTime from = dtpDateInicio.Value().value_or(vb::Date());
  const vb::DateTime to = dtpDateFim.Value().value_or(from);
  // The inner single quotes make the value a string literal in the report's formula language.
  report.AddFormula("Periodo", "'" + vb::Format(db::Value(from), "dd/mm/yyyy") + " até " +
                                   vb::Format(db::Value(to), "dd/mm/yyyy") + "'");
  report.SelectionFormula(selection_formula());
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

}  // namespace invoicing
