// The reports page of the cash-flow analysis: the prints of the mode's catalogue, each a report
// template that reads the workstation's work rows of the last run.
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cash_flow/realised_flow_store.h"
#include "finance/screens/cash_flow/frmCash_Flow_An.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::cash_flow {

namespace {

// One printable report. The title is shown in cboType, and the file, a template name without its
// extension, is the key of that entry. The two flags are read in realised mode only.
struct ReportEntry {
  const char* title;
  const char* file;
  // Selects the work table the print is filtered on and makes prepare_report rebuild those rows
  // first.
  bool cost_centres;  // printed from the cost-centre rows
  // Makes cboType_Click empty and disable the account filter when the report is selected.
  bool field_off;     // the cash-flow account filter does not apply
};

constexpr ReportEntry kForecastReports[] = {
    {"Fluxo de Caixa Analítco Diário", "Finance_Cash_Flow_Day_Anal", false, false},
};

constexpr ReportEntry kRealisedReports[] = {
    {"Balancete", "Finance_Balancete", false, false},
    {"Movimentações por Banco", "Finance_Bank_Account", false, false},
    {"Planilha: Gastos por Conta Fluxo x Centro de Custo", "Finance_Cross_Cash_Flow_Account", true,
     true},
    {"Planilha: Gastos por Conta Fluxo x Centro de Custo - % Participação",
     "Finance_Cross_Cash_Flow_Account_Perc", true, false},
    {"Planilha: Gastos por Conta Fluxo x Centro de Custo x Diário",
     "Finance_Cross_Cash_Flow_Account_Day", true, true},
    {"Planilha: Gastos por Conta Fluxo x Centro de Custo x Mensal",
     "Finance_Cross_Cash_Flow_Account_Month", true, true},
    {"Planilha: Gastos por Conta Fluxo x Centro de Custo x Mensal - % Participação",
     "Finance_Cross_Cash_Flow_Account_Month_Perc", true, false},
    {"Planilha: Resultado por Conta Fluxo de Caixa Diário", "Finance_Cross_Cash_Flow_Day", false,
     false},
    {"Planilha: Resultado por Conta Fluxo de Caixa Mensal", "Finance_Cross_Cash_Flow_Month", false,
     false},
    {"Planilha: Resultado por Conta Fluxo de Caixa Mensal - % Participação",
     "Finance_Cross_Cash_Flow_Month_Perc", false, false},
    {"Planilha: Resultado por Conta Fluxo de Caixa Trimestral",
     "Finance_Cross_Cash_Flow_Month_Trim", false, false},
    {"Planilha: Resultado por Conta Fluxo de Caixa Trimestral - % Participação",
     "Finance_Cross_Cash_Flow_Month_Trim_Perc", false, false},
    {"Planilha: Resultado por Conta Fluxo de Caixa Anual", "Finance_Cross_Cash_Flow_Year", false,
     false},
    {"Planilha: Resultado por Conta Fluxo de Caixa Anual - % Participação",
     "Finance_Cross_Cash_Flow_Year_Perc", false, false},
};

// The catalogue entry of a template, compared without regard to case; null when none.
const ReportEntry* realised_entry(const std::string& file) {
  for (const ReportEntry& e : kRealisedReports)
    if (vb::UCase(e.file) == vb::UCase(file)) return &e;
  // Also the result for the empty name that report_template() gives when nothing is selected.
  return nullptr;
}

// A text as a formula literal.
std::string quoted(const std::string& text) { return "'" + vb::Replace(text, "'", "''") + "'"; }

std::string day_text(const ui::DatePicker& d) {
  return vb::Format(vb::Variant(d.Date().date_part()), "dd/mm/yyyy");
}

}  // namespace

// The template name goes in as the key, so report_template() gets it straight from the selection.
// The content depends on the mode, so the list has to be refilled when the mode changes.
void frmCash_Flow_An::fill_report_types() {
  cboType.Clear();
  if (forecast()) {
    for (const ReportEntry& e : kForecastReports) ui::add_keyed(cboType, e.title, e.file);
  } else {
    for (const ReportEntry& e : kRealisedReports) ui::add_keyed(cboType, e.title, e.file);
  }
}

// An empty result means no report is selected; both prepare_report and cmdPrint_Click stop on it.
std::string frmCash_Flow_An::report_template() const {
  return cboType.ListIndex() < 0 ? std::string() : vb::Trim(ui::selected_key(cboType));
}

void frmCash_Flow_An::cboType_Click() {
  // The prints have no sort order of their own.
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  // The forecast catalogue has no entry that switches the account filter off, so its state is left
  // alone.
  if (forecast()) return;
  const ReportEntry* entry = realised_entry(report_template());
  // Only an entry with field_off disables the filter; with no entry found it is enabled.
  SetCashFlowFieldState(!(entry && entry->field_off));
}

// Disabling also empties the field and its list. Otherwise accounts picked for an earlier report
// would still count, as prepare_report reads cboCashFlow without asking whether it is enabled.
// Enabling does not bring them back.
void frmCash_Flow_An::SetCashFlowFieldState(bool enabled) {
  if (!enabled) {
    perCashFlow.ClearField();
    cboCashFlow.Clear();
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{&perCashFlow, &cboCashFlow,
                                                            &cmdRemoveCashFlow, &fraFluxoCaixa})
    c->SetEnabled(enabled);
  // cboType is not among the controls switched above, so it can take the focus when the control
  // that had it was just disabled.
  Voq_Proc::SafeSetFocus(&cboType);
}

void frmCash_Flow_An::cmdLimpar_Click() {
  cboType.SetListIndex(-1);
  // Emptied here because SetCashFlowFieldState empties the filter only when it disables it.
  perCashFlow.ClearField();
  cboCashFlow.Clear();
  SetCashFlowFieldState(true);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  optOrder_ASC.SetValue(true);
}

// Runs just before each cost-centre print, so the shares are rebuilt for this workstation every
// time.
void frmCash_Flow_An::FillCostCentreFlow() {
  RealisedFlowStore(Session().Connection(), Session().Computer).refill_cost_centre_shares();
}

// Sets the window, template, formulas and row selection of the report, which the caller then
// shows. A false result means that no template is selected and nothing was set.
bool frmCash_Flow_An::prepare_report(Cls_Crystal& report) {
  const std::string file = report_template();
  if (file.empty()) return false;
  report.WindowState(ui::vbMaximized);
  report.WindowTitle(Caption() + " - PREVIEW");
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(file + ".rpt");
  // The work rows are written under the trimmed workstation name.
  const std::string station = quoted(vb::Trim(Session().Computer));
  if (forecast()) {
    const std::string balance = vb::Trim(panBank_Saldo.Caption());
    // The caption is display text: "N/A" or an empty one becomes 0, and another is turned into a
    // number the formula can read.
    report.AddFormula("f_Saldo_Inicial", balance == "N/A" || balance.empty()
                                             ? "0"
                                             : Marn_Generic::SqlNumber(db::Value(balance), 2));
    // The work rows carry the name of their workstation; without this condition the print would
    // mix in the runs of others.
    report.SelectionFormula("{Report_Flow_Account.flac_comp_name} = " + station);
    return true;
  }
  const ReportEntry* entry = realised_entry(file);
  if (entry && entry->cost_centres) {
    // The rows must be rebuilt before the report is shown, since the template reads them.
    FillCostCentreFlow();
    report.SelectionFormula("{report_flow_account_past_acc.flpc_comp_name} = " + station);
  } else {
    std::string selection;
    // Builds one condition per chosen account, each followed by " OR ". An empty list adds no
    // account condition at all.
    for (int i = 0; i < cboCashFlow.ListCount(); ++i)
      selection +=
          "{report_flow_account_past.flpa_cafl_fkey} = " + quoted(ui::key_of(cboCashFlow, i)) +
          " OR ";
    // Cuts the last " OR ", four characters: accounts A and B give (field = 'A' OR field = 'B')
    // AND the station test. The parentheses are needed because AND binds tighter than OR; without
    // them only the last account would be tied to this workstation.
    if (!selection.empty()) selection = "(" + selection.substr(0, selection.size() - 4) + ") AND ";
    report.SelectionFormula(selection + "{report_flow_account_past.flpa_comp_name} = " + station);
  }
  // The outer quotes make the period one text literal, 'dd/mm/yyyy a dd/mm/yyyy'. The forecast
  // branch has returned by now and does not set this formula.
  report.AddFormula("f_Periodo", "'" + day_text(dtpInicio) + " a " + day_text(dtpFinal) + "'");
  return true;
}

void frmCash_Flow_An::cmdPrint_Click() {
  // Checked before the busy notice starts, so the message does not appear together with it.
  if (report_template().empty()) {
    ui::MsgBox("Selecione um tipo de relatório!", ui::vbOKOnly | ui::vbExclamation,
               core::kAppTitle);
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  prepare_report(report);
  // Ends the notice before the preview opens, rather than when the method returns.
  busy.end();
  report.ShowReport(false, false, false);
}

}  // namespace finance::cash_flow
