// The number change of a document outside the electronic models: the new number, zero-filled to
// ten characters, replaces the old one in the document's number and its receivables' numbers in
// one transaction. Only a user holding the right may change it.
#include "core/data/marn_generic_error.h"
#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/header_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/record_rights.h"

namespace invoicing::viewer {

void frm_ConsultaNotaFiscal::cmdAlterar_Numero_Click() {
  if (!Cls_Security().HasFunctionAcess("ALTERAR NÚMERO DA NOTA FISCAL", "frm_ConsultaNotaFiscal")) {
    ui::MsgBox(security::kAccessDeniedText, ui::vbOKOnly | ui::vbExclamation,
               security::kAccessDeniedTitle);
    return;
  }
  const std::string shown = panDocumento.Caption();
  // "SEM NÚMERO" is the panel's text for a document without one.
  const std::string old_number = shown == "SEM NÚMERO" ? std::string() : shown;
  Forms().unload<frmGeneric_Textbox>();
  frmGeneric_Textbox& dialog = Forms().renew<frmGeneric_Textbox>();
  dialog.Load();
  dialog.panMessage.SetCaption("Entre com o Novo Número");
  dialog.txtInformacao.SetMaxLength(10);
  dialog.SetCaption("Alterar Número");
  dialog.ShowModal();
  const bool confirmed = dialog.Sucess();
  const std::string typed = vb::Trim(dialog.txtInformacao.Text());
  Forms().unload<frmGeneric_Textbox>();
  if (!confirmed) return;
  const std::string new_number = Voq_Proc::ZeroFill(typed, 10);
  if (ui::MsgBox("Confirma alteração do número da nota fiscal e suas duplicatas?\r\n\r\nDE: " +
                     shown + "\r\nPARA: " + new_number,
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  try {
    store::change_number(key_, old_number, new_number);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frm_ConsultaNotaFiscal.cmdAlterar_Numero_Click()");
    return;
  }
  CarregaNotaFiscal(key_);
  ui::MsgBox("Numero alterado com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace invoicing::viewer
