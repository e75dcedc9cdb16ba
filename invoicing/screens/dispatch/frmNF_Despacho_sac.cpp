// "SAC WEB" of the dispatch form: a campaign event for the loaded invoice and its mail.
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/session/app_title.h"
#include "invoicing/dispatch/sac_campaign_store.h"
#include "invoicing/screens/dispatch/frmNF_Despacho.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"

namespace invoicing {

namespace {

// Shown for both endings without an event: choose_campaign returned 0, or the memo was left
// without sending.
constexpr const char* kNoEvent = "Nenhum evento de campanha foi gerado.";

// The campaign the user chooses; 0 when none runs or the choice was left.
int choose_campaign() {
  const std::vector<sac::Campaign> campaigns = sac::running_campaigns();
  if (campaigns.empty()) return 0;
  frmGeneric_Combo choice;
  choice.Load();
  choice.panMessage.SetCaption("Selecione a Campanha para geração do Evento");
  choice.SetCaption("Geração de Evento de Campanha");
  // std::stoi throws on an empty string, so the dialog is told not to accept a blank choice. The
  // key is the id as text: campaign 12 is stored as "12" and read back as 12.
  choice.Permitir_Vazio(false);
  for (const sac::Campaign& c : campaigns)
    ui::add_keyed(choice.cboGeneric, std::to_string(c.id) + " - " + c.name, std::to_string(c.id));
  choice.ShowModal();
  // The selection is read before the unload, while the combo still holds it. 0 means no choice, so
  // it cannot also be a campaign id.
  const int chosen = choice.Sucess() ? std::stoi(ui::selected_key(choice.cboGeneric)) : 0;
  if (choice.loaded()) choice.Unload();
  return chosen;
}

}  // namespace

void frmNF_Despacho::cmdSAC_Click() {
  const int campaign = choose_campaign();
  if (campaign == 0) {
    ui::MsgBox(kNoEvent, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  const sac::Target target = sac::invoice_target(Documento_Pkey);
  const sac::NewEvent event = sac::new_event(campaign);
  frmMemo memo;
  memo.Load();
  memo.txtMemo.SetText(event.url);
  // Locked because the user only approves the URL; the event recorded below is the one built
  // above, not the memo's text.
  memo.txtMemo.SetLocked(true);
  memo.txtMemo.SetBackColor(BackColor());
  memo.SetCaption("Evento de Campanha. Alvo: " + target.email);
  memo.cmdSave.SetCaption("Enviar");
  memo.ShowModal();
  const bool send = memo.Sucess();
  if (memo.loaded()) memo.Unload();
  if (!send) {
    ui::MsgBox(kNoEvent, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Reached only after the user confirmed, with the same event and target the memo displayed.
  sac::record_event(Documento_Pkey, campaign, event, target);
  ui::MsgBox("Evento de campanha gerado e enviado com sucesso.", ui::vbOKOnly | ui::vbInformation,
             core::kAppTitle);
}

}  // namespace invoicing
