/*
 * Collects service orders one at a time, checking each typed number against the store before
 * listing it. The keys kept for the caller and the numbers shown in the list grow together, so
 * both have the same order and length. Filial must be set before the first number is entered,
 * since the lookup is made within that branch.
 */
#include "sales/screens/order_entry/dialogs/frmPedVenda_Balcao_Add_OS.h"

#include <algorithm>

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/dialogs/entry_messages.h"
#include "sales/order_entry/store/import_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace {

using entry_messages::warn;

}  // namespace

frmPedVenda_Balcao_Add_OS::frmPedVenda_Balcao_Add_OS() : ui::Form("frmPedVenda_Balcao_Add_OS") {
  SetCaption("Fechamento de OS");
  txtOS.SetMaxLength(10);
  ui::Placement form(*this);
  form.field("Nº da OS:", txtOS);
  form.field("Ordens de Serviço:", lstOS);
  form.buttons({cmdOK, cmdCancelar});
  txtOS.KeyPress = [this](int& key) { txtOS_KeyPress(key); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdCancelar.SetCancel(true);
}

// Enter takes the typed number: an order of the branch that no sales order bills is listed once.
void frmPedVenda_Balcao_Add_OS::txtOS_KeyPress(int& KeyAscii) {
  if (KeyAscii != 13) return;
  // Clearing the code consumes the Enter key, so the text box doesn't process it further.
  KeyAscii = 0;
  if (vb::Trim(txtOS.Text()).empty()) return;
  // Filling to ten digits makes short and full forms equal: 123 and 0000000123 both look up
  // 0000000123.
  const std::string number = Voq_Proc::ZeroFill(txtOS.Text(), 10);
  const std::string key = order_entry::unbilled_service_order(Filial, number);
  if (key.empty()) {
    warn("Ordem de serviço não encontrada ou já finalizada em outro pedido.");
    return;
  }
  // Repeats are detected by key; a repeated number is cleared from the box without a message.
  if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) {
    keys_.push_back(key);
    lstOS.AddItem(number);
  }
  txtOS.SetText("");
}

void frmPedVenda_Balcao_Add_OS::cmdOK_Click() {
  if (keys_.empty()) {
    warn("Selecione ao menos uma OS para fechamento.");
    return;
  }
  success_ = true;
  Hide();
}

// Keys already collected are not cleared, so they count only when Success is true.
void frmPedVenda_Balcao_Add_OS::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

void frmPedVenda_Balcao_Add_OS::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdCancelar_Click();
}

}  // namespace sales
