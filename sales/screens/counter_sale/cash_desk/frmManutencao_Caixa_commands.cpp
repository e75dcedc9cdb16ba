// The console's buttons: the prints of the cash mirror and of the rebate sales report, and the
// forms of the selected invoice and receivable and of the redefinition of an invoice's
// receivables. The forms write; the console only reads them back.
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/reports/marn_generic_reports.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/cash_desk/cash_desk_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/counter_sale/cash_desk_hooks.h"
#include "sales/screens/counter_sale/cash_desk/console_prints.h"
#include "sales/screens/counter_sale/cash_desk/frmManutencao_Caixa.h"
#include "security/rights/Cls_Security.h"

namespace sales::cash_desk {
namespace {

// Position of the document key inside a record of the invoice grid and of the receivables grid.
// The two happen to be equal but are separate, so a change to one grid's layout must move only its
// own constant.
constexpr int kInvoiceKey = 7;
constexpr int kReceivableKey = 7;

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// The first selected row's record, unless it is a group row.
ui::ReportRecord* first_selected(ui::ReportControl& grid) {
  // With no row selected, the focused row stands in for the selection, so a button still works on
  // the row the cursor is on.
  ui::ReportRow* row =
      grid.SelectedRows().Count() > 0 ? &grid.SelectedRows().Row(0) : grid.FocusedRow();
  // Null covers both an empty grid and a group heading; callers test for it before reading a key.
  if (!row || row->GroupRow()) return nullptr;
  return row->Record();
}

// A picker without a date counts as today. The time is cut off, so callers get a plain day and add
// an end of day themselves where they need one.
vb::DateTime day_of(const ui::DatePicker& picker) {
  return picker.Value().value_or(vb::Date()).date_part();
}

// Whether the user may edit documents or receivables: the edit right on the form that
// maintains them (the invoice maintenance, the receivables portfolio).
bool may_edit(const char* form) {
  return Cls_Security().rights_on_form(form, Session().UserKey).Edicao;
}

// One report object set up as every print of the console is.
Cls_Crystal report_for(const std::string& caption, const std::string& file) {
  Cls_Crystal report;
  report.WindowTitle(caption + " - PREVIEW");
  report.WindowState(2);
  // The directory comes from the settings, so callers pass a bare file name.
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(file);
  return report;
}

}  // namespace

std::string frmManutencao_Caixa::chosen_opening() const {
  // Position 0 is the whole-period entry and -1 means no choice, so only positions from 1 up yield
  // a key. Callers use the empty result as their test for "no single opening".
  return cboCaixa.ListIndex() > 0 ? vb::Trim(ui::selected_key(cboCaixa)) : std::string();
}

void frmManutencao_Caixa::cmdEspelho_Click() {
  const std::string key = chosen_opening();
  if (!key.empty()) print_cash_mirror(Caption(), key);
}

void frmManutencao_Caixa::cmdEspelho_Mod2_Click() {
  // The opening only decides whether this model prints. The report itself is given the two
  // pickers' dates and the branch, not the opening's key.
  if (chosen_opening().empty()) return;
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report = report_for(Caption(), "sp_Movimento_Faturamento_Caixa.rpt");
  const vb::DateTime from = day_of(dtpInicio);
  const vb::DateTime to = day_of(dtpFim);
  report.AddParameter("@Data_Inicial", vb::Format(from, "dd/MM/yyyy"));
  // The time makes the last day count in full: with both pickers on 05/03, the range runs from the
  // start of that day to 23:59:59.
  report.AddParameter("@Data_Final", vb::Format(to, "dd/MM/yyyy") + " 23:59:59");
  report.AddParameter("@Filial", branch());
  report.ShowReport(false, false, false);
}

void frmManutencao_Caixa::cmdNota_Detalhe_Click() {
  ui::ReportRecord* record = first_selected(rptFaturamento);
  if (!record) return;
  const std::string key = vb::Trim(record->Item(kInvoiceKey).Value().text_or_empty());
  if (key.empty()) return;
  // Its fields open for editing as the document's state allows, for a user who may edit it.
  const CashDeskScreens& screens = cash_desk_screens();
  // The form is reached through a hook that may be unset; the user then gets a notice instead of a
  // call through an empty hook.
  if (!screens.document) return core::services::show_not_built("Consultar Nota Fiscal");
  screens.document(key, may_edit("frmManutNF"));
}

void frmManutencao_Caixa::cmdTitulo_Detalhe_Click() {
  ui::ReportRecord* record = first_selected(rptDuplicatas);
  if (!record) return;
  const std::string key = vb::Trim(record->Item(kReceivableKey).Value().text_or_empty());
  const CashDeskScreens& screens = cash_desk_screens();
  if (!screens.receivable) return core::services::show_not_built("Consultar Título");
  screens.receivable(key, may_edit("frmAccount_ToReceive_Maintenance"));
}

void frmManutencao_Caixa::cmdRedefinir_Venda_Click() {
  ui::ReportRecord* record = first_selected(rptFaturamento);
  if (!record) return;
  const std::string invoice = vb::Trim(record->Item(kInvoiceKey).Value().text_or_empty());
  if (invoice.empty()) return warn("Selecione o documento fiscal primeiro.");
  const std::string opening = chosen_opening();
  if (opening.empty()) {
    return warn(
        "Para utilizar essa opção é necessário selecionar um movimento de caixa específico, não "
        "sendo válida a opção \"<TODO O PERÍODO>\"");
  }
  // The opening is looked up for its bank account, which the redefinition form receives. If no
  // opening is found, the form gets an empty account.
  const std::optional<Shift> s = shift(opening);
  const CashDeskScreens& screens = cash_desk_screens();
  if (!screens.duplicates_redefinition)
    return core::services::show_not_built("Redefinição de Duplicatas");
  screens.duplicates_redefinition(invoice, s ? s->bank_account : std::string());
  // The selected row has not changed, so the grid raises no event of its own; calling the handler
  // directly makes the invoice's details follow what the form may have written.
  rptFaturamento_SelectionChanged();
}

void frmManutencao_Caixa::cmdResumo_Click() {
  // Unloading first gives a new instance, so entries added by an earlier use of this shared dialog
  // are not listed twice.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& choice = Forms().get<frmGeneric_Combo>();
  choice.Load();
  // The report models are offered for this database only. On another one nothing is added here,
  // and an empty key ends the method after the dialog.
  if (Session().DatabaseUpper() == "QIX_SOVRENA") {
    ui::add_keyed(choice.cboGeneric, "Relatório de Vendas Sintético - Pedido",
                  "Vendas_Rebate_Sint_01.rpt");
    ui::add_keyed(choice.cboGeneric, "Relatório de Vendas Sintético - Vendedor",
                  "Vendas_Rebate_Sint_02.rpt");
    ui::add_keyed(choice.cboGeneric, "Relatório de Vendas Sintético - Vendedor (Produto/Serviço)",
                  "Vendas_Rebate_Sint_03.rpt");
  }
  choice.SetCaption("Relatório de Vendas");
  choice.panMessage.SetCaption("Selecione o modelo previamente configurado.");
  choice.ShowModal();
  if (!choice.Sucess()) return;
  const std::string file = vb::Trim(ui::selected_key(choice.cboGeneric));
  if (file.empty()) return;
  // "No" leaves the branch empty, which stands for all branches in both the build and the
  // selection below.
  const std::string site =
      ui::MsgBox("Deseja gerar apenas da filial selecionada? (Não=Todas as filiais)",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes
          ? branch()
          : std::string();
  const vb::DateTime from = day_of(dtpInicio);
  const vb::DateTime to = day_of(dtpFim);
  // Started after the last question, so the busy message does not overlap a dialog; it lasts until
  // the method returns.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  std::string tag;
  // The data is built before the report opens. Build and selection take the same dates, branch and
  // tag, and must keep doing so for the report to pick the rows just built.
  Marn_Generic::Build_Report_Vendas_Rebate(from, to, site, tag, false);
  Cls_Crystal report = report_for(Caption(), file);
  report.SelectionFormula(rebate_selection(site, from, to, tag));
  report.AddFormula("f_Periodo", rebate_period(from, to));
  report.ShowReport(false, false, false);
}

}  // namespace sales::cash_desk
