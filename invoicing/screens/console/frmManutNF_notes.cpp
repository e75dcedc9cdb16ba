// The console's note commands: a note released for a fiscal coupon, and the return and
// referenced notes prepared for the manual document form.
#include "core/data/marn_generic_error.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "invoicing/console/console_commands_notes.h"
#include "invoicing/console/console_store.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

// Prepares notes from what is selected in the console, collecting the missing choices through
// dialogs before anything is handed on. The coupon command performs its release through the
// console commands and then refreshes the grid. The return and referenced commands change nothing
// themselves: they build a prepared document and pass it to the manual document form through hooks
// installed elsewhere. If the needed hooks are absent, the user is told that the form is not
// available. A closed dialog ends the command without a message.
int task(ui::TaskDialog& dialog, const std::string& title, const std::string& text,
         const std::string& details, int buttons, int icon) {
  return Voq_Proc::ShowTaskDialog(&dialog, title, text, details, core::kAppTitle,
                                  Voq_Proc::kTaskDialogFooter, buttons, icon,
                                  Voq_Proc::kTaskIconInformation);
}

// Offers the entries in the generic choice dialog; the chosen key, or nullopt when closed.
std::optional<std::string> choose(const std::string& caption, const std::string& message,
                                  const std::vector<console::Entry>& entries) {
  // Discards an earlier instance, so its entries do not mix with the ones added below.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
  dialog.SetCaption(caption);
  dialog.panMessage.SetCaption(message);
  dialog.Permitir_Vazio(false);
  for (const console::Entry& e : entries) ui::add_keyed(dialog.cboGeneric, e.text, e.key);
  dialog.ShowModal();
  std::optional<std::string> key;
  // The key is read while the dialog still exists; unloading it first would lose the combo's
  // selection. Without confirmation the result stays empty, which callers treat as a cancel.
  if (dialog.Sucess()) key = ui::selected_key(dialog.cboGeneric);
  Forms().unload<frmGeneric_Combo>();
  return key;
}

void not_available() {
  ui::MsgBox("A tela de inclusão manual de nota fiscal não está disponível.", ui::vbInformation,
             core::kAppTitle);
}

}  // namespace

// Runs in a fixed order: movement type, series, confirmation, release. The release comes last
// because it cannot be undone, so leaving at an earlier step changes nothing.
void frmManutNF::Gerar_NF_Cupom_Fiscal(const std::string& sFiou_Pkey) {
  if (sFiou_Pkey.empty()) return;
  const std::string title = "Gerar NF de Cupom Fiscal";
  try {
    const std::optional<console::CouponMovementType> type = console::coupon_movement_type();
    // Checked before the user is asked anything, since no series could make up for a missing
    // movement type.
    if (!type) {
      task(tskDialog, "Não Configurado",
           "Nenhum tipo de movimento configurado para NF vinculada à ECF foi localizado. Clique "
           "em \"Exibir Detalhes\" para mais informações.",
           "O sistema não localizou um tipo de movimento configurado para emissão de nota fiscal "
           "vinculada à ECF, portanto não consegue gerar esta nota fiscal. Para resolver o "
           "problema, vá até o cadastro de tipos de movimento e crie/configure um tipo de "
           "movimento para este fim.",
           Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
      return;
    }
    const std::optional<std::string> series =
        choose(" Gerar Nota de ECF",
               "Selecione a série da nota fiscal que será impressa vinculada a este cupom fiscal.",
               console::coupon_note_series());
    if (!series) return;
    // Any answer other than Yes, including closing the dialog, counts as a refusal.
    if (task(tskDialog, "Gerar Nota Fiscal",
             "Confirma liberação para impressão de nota fiscal referente ao cupom fiscal "
             "selecionado? ATENÇÃO: Não é possível desfazer essa operação.",
             "", Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning) != Voq_Proc::kTaskYes)
      return;
    const console::CouponNoteResult r = console::release_coupon_note(sFiou_Pkey, *series, *type);
    // A refusal by the business rules comes back as text and is shown as a warning; it does not
    // pass through the exception handler.
    if (!r.refused.empty()) {
      task(tskDialog, title, r.refused, "", Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
      return;
    }
    // Refreshed before the message, so the grid behind it already shows the new state.
    RefreshGrid();
    task(tskDialog, "Impressão Habilitada",
         "Nota de ECF liberada para impressão. Ela estará disponível na tela de faturamento.", "",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
  } catch (const std::exception&) {
    // The transaction was undone whole; the user is told and the console goes on.
    Marn_Generic::HandleError(true, false, "frmManutNF.Cmd_ECF_NF()");
  }
}

// Builds a return for a remittance note: the note must be under remittance control, the user picks
// one of the return types that match its movement type, and then, if that step is installed, the
// items.
void frmManutNF::Gerar_NF_Retorno(const std::string& sFiou_Pkey) {
  if (sFiou_Pkey.empty()) return;
  console::ManualDocumentHooks& hooks = console::manual_document_hooks();
  // Tested first, so the user does not go through the choices only to find that no form can open.
  if (!hooks.open) return not_available();
  const std::optional<console::RemittanceNote> note = console::remittance_note(sFiou_Pkey);
  if (!note) return;
  if (!note->remittance_control) {
    task(tskDialog, "Gerar NF de Retorno",
         "O tipo de movimento utilizado na nota selecionada não possui controle de remessas.", "",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    return;
  }
  const std::optional<std::string> type =
      choose("Retorno de Remessa", "Selecione o Tipo de Movimento de Retorno",
             console::return_movement_types(note->moviment_type));
  if (!type) return;
  std::vector<std::string> chosen;
  // The item choice is optional. Without its hook an empty list is passed on; with it, no result
  // means the user cancelled, which differs from a result holding an empty list.
  if (hooks.return_items) {
    const auto items = hooks.return_items(note->key);
    if (!items) return;
    chosen = *items;
  }
  const ui::BusyPointer busy;
  hooks.open(console::prepare_return(*note, *type, chosen));
}

// Takes the marked rows of the item grid as the lines of the new note. Having no marks is not an
// error here: the document is then prepared with an empty item list.
void frmManutNF::Gerar_NF_Referenciada() {
  console::ManualDocumentHooks& hooks = console::manual_document_hooks();
  // Both hooks are required, because the dialog supplies the choice that the preparation needs.
  if (!hooks.open || !hooks.referenced_dialog) return not_available();
  const std::optional<console::ReferencedChoice> choice = hooks.referenced_dialog();
  if (!choice) return;
  std::vector<console::MarkedItem> items;
  for (const ui::ReportRow* row : rptNF_Anal.Rows()) {
    const ui::ReportRecord* r = row->Record();
    // Group rows have no record and must be skipped before the check mark is read.
    if (r == nullptr || !r->Item(kColCheck).Checked()) continue;
    const auto text = [r](int i) { return vb::Trim(r->Item(i).Value().text_or_empty()); };
    // The quantity is kept as a value, not text, so that its type can be tested; one that is not a
    // number goes in as 0 and the item is still included.
    const db::Value qty = r->Item(console::kAnaQty).Value();
    items.push_back({text(kColAnalProdFkey), text(console::kAnaBarCode), text(console::kAnaProduct),
                     text(console::kAnaUnit), text(console::kAnaNcm),
                     qty.is_number() ? qty.to_double() : 0.0});
  }
  const ui::BusyPointer busy;
  hooks.open(console::prepare_referenced(*choice, items));
}

}  // namespace invoicing
