/*
 * Previews a report of the CNAB files sent or received within a range of days. The choice in
 * cboType carries the report's file name behind its visible label, and cmdPrint_Click cuts it out
 * again. Formula_Selecao turns the two date fields into the filter that Cls_Crystal receives with
 * that name.
 */
#include "finance/screens/banking/frm_BankServices_Report.h"

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::banking {

frm_BankServices_Report::frm_BankServices_Report() : ui::Form("frm_BankServices_Report") {
  SetCaption("Relatório de Títulos Enviados e Recebidos via CNAB");
  cboType.SetToolTipText("Tipo de Relatório Escolhido");
  cboOrdem.SetToolTipText("Ordenação dos Campos dentro do Relatório");
  dtpBegin.SetCheckBox(true);
  cboType.Click = [this] {
    mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
    Habilitar_Datas();
  };
  // Unticking the start date leaves it without a value, which disables the end date and makes
  // Formula_Selecao return no filter.
  dtpBegin.Change = [this] { dtpEnd.SetEnabled(dtpBegin.Value().has_value()); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.wide(fraTipo).wide(fraDatas).buttons({cmdPrint, cmdClear, cmdClose});
  ui::Placement(fraTipo)
      .wide(cboType)
      .field("Ordenado por:", cboOrdem)
      .row()
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement(fraDatas).row().field(dtpBegin).field("até:", dtpEnd);
}

void frm_BankServices_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpBegin.SetValue(vb::Date());
  dtpEnd.SetValue(vb::Date());
  cboType.Clear();
  // The label is padded to 100 characters so that the report name begins at 101. cmdPrint_Click
  // takes the last 90 characters: of these 113, the first 23 are dropped, which clears the 19 of
  // the label, and trimming leaves "cnab_enviados". A label longer than that would run into the
  // name.
  cboType.AddItem(Voq_Proc::PadText("Arquivos Enviados  ", 100, 1) + "cnab_enviados");
  cboType.AddItem(Voq_Proc::PadText("Arquivos Recebidos ", 100, 1) + "cnab_recebidos");
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  optOrder_ASC.SetValue(true);
}

void frm_BankServices_Report::Habilitar_Datas() {
  dtpBegin.SetEnabled(true);
  dtpEnd.SetEnabled(true);
}

std::string frm_BankServices_Report::Formula_Selecao() const {
  const std::optional<vb::DateTime> from = dtpBegin.Value();
  if (!from) return {};
  // The end is the day after the chosen one, compared with "<", so files with a time of day on the
  // last day are included. A range of 1 to 5 March 2024 becomes from 2024,03,01 up to but without
  // 2024,03,06.
  const std::string to = vb::Format(vb::Variant(vb::DateAdd("d", 1, dtpEnd.Date())), "yyyy,mm,dd");
  return " {CNAB_File.cnfi_date} >= date(" + vb::Format(vb::Variant(*from), "yyyy,mm,dd") +
         ") and {CNAB_File.cnfi_date} < date(" + to + ") ";
}

// Only the dates return to today; the report type and the order stay as chosen.
void frm_BankServices_Report::cmdClear_Click() {
  dtpBegin.SetValue(vb::Date());
  dtpEnd.SetValue(vb::Date());
}

void frm_BankServices_Report::cmdPrint_Click() {
  if (cboType.ListIndex() < 0) {
    ui::MsgBox("Selecione um tipo de relatório!", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(vb::Trim(vb::Right(cboType.Text(), 90)) + ".rpt");
  report.SelectionFormula(Formula_Selecao());
  report.ShowReport(false, false, false);
}

}  // namespace finance::banking
