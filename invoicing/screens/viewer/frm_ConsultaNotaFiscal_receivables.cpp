// The commands of the viewer's receivables tab on the title selected in rptDuplicatas: the two
// boletos, the title's detail, its deletion with everything that hangs on it, and the
// redefinition and due dates of the document's titles. A settled title is deleted only by a
// user holding the right to; the deletion is one transaction.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "invoicing/screens/subforms/subform_entries.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/viewer/item_edit_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing::viewer {
namespace {

// Used both for the test and inside the refusal text, so the user reads the exact name of the
// permission to ask for.
constexpr const char* kDeleteSettled = "PODE EXCLUIR DUPLICATA BAIXADA";
// Names the transaction and the error report alike, so both point to the same command.
constexpr const char* kDeleteSource = "frm_ConsultaNotaFiscal.cmdDup_Excluir_Click()";
// Position of the title's key in a row's items, counted from zero. It has to follow the column
// order with which the grid is filled.
constexpr int kReceivableKey = 4;

// Returns nothing, so a void handler can warn and leave in one statement.
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}
// Shown when the dialog or service behind a command has not been set.
constexpr const char* kNotAvailable = "Este recurso ainda não está disponível nesta versão.";

}  // namespace

// Reads the key from the first selected row only. No selection, a row without a record or a row
// with too few items gives an empty string, and the commands on a title then do nothing.
std::string frm_ConsultaNotaFiscal::selected_receivable_key() {
  if (rptDuplicatas.SelectedRows().Count() == 0) return {};
  const ui::ReportRecord* r = rptDuplicatas.SelectedRows().Row(0).Record();
  if (r == nullptr || r->ItemCount() <= kReceivableKey) return {};
  return vb::Trim(r->Item(kReceivableKey).Value().text_or_empty());
}

// Index 0 generates the boleto through the service that is set in the dialogs. Any other index
// previews the report for pre-printed forms.
void frm_ConsultaNotaFiscal::cmdDup_Boleto_Click(int index) {
  const std::string title = selected_receivable_key();
  if (title.empty()) return;
  if (index == 0) {
    if (!ask("Confirma geração do boleto?")) return;
    if (!viewer_dialogs().gera_boleto) return warn(kNotAvailable);
    // A false result does not say why, so the message below lists the possible reasons, the user's
    // own cancellation among them.
    if (viewer_dialogs().gera_boleto(title)) return;
    return warn(
        "O boleto não foi gerado por um dos motivos abaixo:\r\n\r\n- Este título não possui tipo "
        "de "
        "pagamento que permite geração de boletos\r\n\r\n- Não existe nenhuma conta configurada "
        "para a emissão dos boletos\r\n\r\n- O processo de impressão foi cancelado pelo usuário.");
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle("Máscara para Boleto Pré-Impresso - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Finance_Boleto.rpt");
  // Quotes in the key are doubled because it stands between single quotes in the formula.
  report.SelectionFormula("{Account_ToReceive.tore_pkey}='" + vb::Replace(title, "'", "''") + "'");
  report.ShowReport(false, false, false);
}

// Shows the title for reading only, which is why the grid is not loaded again afterwards.
void frm_ConsultaNotaFiscal::cmdDup_Detalhes_Click() {
  const std::string title = selected_receivable_key();
  if (title.empty()) return;
  // An instance left open could still hold another title, so it is unloaded and a new one is
  // taken.
  Forms().unload<frmAccount_ToReceive_New>();
  frmAccount_ToReceive_New& form = Forms().get<frmAccount_ToReceive_New>();
  // The key and the read-only state are set before VoqLoad, which loads the form.
  form.SetCurrentKey(title);
  form.SetUpdatable(false);
  form.VoqLoad("");
  // Switched off after the load, so that nothing done while loading can enable it again.
  form.cmdDetalhesNF.SetEnabled(false);
  form.ShowModal();
  Forms().unload<frmAccount_ToReceive_New>();
}

// Deletes the selected title after the right and the confirmation are settled. The grid is loaded
// again whether the deletion succeeded or failed.
void frm_ConsultaNotaFiscal::cmdDup_Excluir_Click() {
  const std::string title = selected_receivable_key();
  if (title.empty()) return;
  // The right is consulted only for a settled title. An open one goes straight to the
  // confirmation, whatever the user's rights.
  if (item_store::receivable_settled(title) && !Cls_Security().HasFunctionAcess(kDeleteSettled))
    return warn(
        "A duplicata selecionada já possui movimentação financeira. Somente um usuário com a "
        "permissão \"" +
        std::string(kDeleteSettled) + "\" pode excluí-la.");
  if (!ask("Confirma a exclusão da duplicata selecionada?\r\n\r\nATENÇÃO:Operação Irreversível."))
    return;
  try {
    Marn_Generic::TransactionScope tx(kDeleteSource);
    item_store::delete_receivable(title);
    // Without reaching this line the scope ends uncommitted, so an exception in the deletion
    // leaves the title and its dependent rows in place.
    tx.commit();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, kDeleteSource);
  }
  Carrega_Duplicatas(key_);
}

// Works on all the titles of the document, so it needs an open document but no selected row.
void frm_ConsultaNotaFiscal::cmdDup_Redefinir_Click() {
  if (key_.empty()) return;
  subforms::show_duplicates_redefinition(key_, "");
  Carrega_Duplicatas(key_);
}

void frm_ConsultaNotaFiscal::cmdDup_Vencimentos_Click() {
  const std::string title = selected_receivable_key();
  if (title.empty()) return;
  subforms::show_due_dates(title);
  // Loaded again even if the window was closed without a change, because it reports nothing back.
  Carrega_Duplicatas(key_);
}

}  // namespace invoicing::viewer
