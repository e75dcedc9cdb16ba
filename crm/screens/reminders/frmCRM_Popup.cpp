/*
 * Wires the pop-up's links, close button and timer, and writes its texts. ShowAlerts calls fill
 * and then shows the window; a click passes through item_click to the main window, which decides
 * what follows, while the timer hides the window directly. The window is only hidden here, not
 * unloaded, so fill rewrites both texts each time.
 */
#include "crm/screens/reminders/frmCRM_Popup.h"

#include "core/screens/forms/main_window_services.h"
#include "crm/screens/reminders/frmCRM_Lembretes.h"
#include "platform/ui/placement.h"
#include "shell/screens/menu/mdiMain.h"

namespace crm {

std::string pending_text(long count) {
  return "Há " + std::to_string(count) +
         (count == 1 ? " lembrete pendente aguardando sua checagem"
                     : " lembretes pendentes aguardando sua checagem");
}

}  // namespace crm

frmCRM_Popup::frmCRM_Popup() : ui::Form("frmCRM_Popup") {
  SetCaption("Lembretes de Eventos CRM e Follow-Up");
  cmdLembretes.SetForeColor(ui::RGB(255, 0, 0));
  cmdVisualizar.SetForeColor(ui::RGB(0, 61, 178));
  cmdCentral.SetForeColor(ui::RGB(0, 61, 178));
  cmdLembretes.Click = [this] { item_click(mdiMain::kPopupReminders); };
  cmdVisualizar.Click = [this] { item_click(mdiMain::kPopupReminders); };
  cmdCentral.Click = [this] { item_click(mdiMain::kPopupEventsCentre); };
  cmdFechar.Click = [this] { item_click(mdiMain::kPopupClose); };
  // The timer is created disabled, so it cannot tick before fill enables it.
  tmrFechar.Tick = [this] { Hide(); };
  ui::Placement(*this)
      .wide(lblSaudacao)
      .wide(cmdLembretes)
      .wide(cmdVisualizar)
      .wide(cmdCentral)
      .buttons({cmdFechar});
}

void frmCRM_Popup::fill(long count, vb::DateTime now, const std::string& login) {
  lblSaudacao.SetCaption(crm::greeting(now, login));
  cmdLembretes.SetCaption(crm::pending_text(count));
  tmrFechar.SetEnabled(true);
}

void frmCRM_Popup::item_click(int id) {
  // The main window carries the items out; without it (a test) the pop-up only closes.
  core::MainWindowServices* main = core::main_window();
  // The cast gives null when the main form is not an mdiMain, and the click then just hides the
  // pop-up.
  if (auto* window = main ? dynamic_cast<mdiMain*>(main->form()) : nullptr) {
    window->ppcPopup_ItemClick(id);
    return;
  }
  Hide();
}
