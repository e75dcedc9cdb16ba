// The buttons beside the customer: its credit, its card, its central information through the
// connector, a customer registered on the spot (who becomes the document's customer) and the
// CRM events of the document. None of them changes anything else of the document.
#include <memory>

#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "registers/screens/customer/frmCustomer.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

// Opens the windows and services that surround the customer, choosing by button index. Credit and
// CRM are optional services, so each is tested before the call and the user is told when it is
// absent. The customer card is created for one use, loaded, shown modally and unloaded. Only
// registering a new customer brings a result back: its key is turned into a code and looked up in
// the customer field.
void frmPedVenda::cmdCliente_Event(int index) {
  switch (index) {
    case 0: {
      const auto& credit = order_entry_services().customer_credit;
      if (!credit) {
        ui::MsgBox("O formulário de limite de crédito do cliente não está disponível.",
                   ui::vbOKOnly | ui::vbExclamation, kTitle);
        return;
      }
      credit(perCustomer.Code());
      return;
    }
    case 1: {
      if (perCustomer.Description().empty()) {
        Voq_Proc::ShowTaskDialog(&tskDialog, "Cliente Inválido", "Nenhum cliente selecionado!", "",
                                 kTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                                 Voq_Proc::kTaskIconWarning, 0);
        return;
      }
      auto card = std::make_unique<registers::frmCustomer>();
      // The card is loaded before its code field is filled and the customer's record is read into
      // it.
      card->Load();
      card->txtCode.SetText(perCustomer.Code());
      card->VoqLoad(customer_key());
      card->ShowModal();
      card->Unload();
      // Counted once the card has been closed.
      ++customer_cards_shown_;
      return;
    }
    case 2:
      Marn_Generic::BeginWork("Aguarde...");
      Show_Call_Error(customer_key());
      Marn_Generic::EndWork();
      return;
    default:
      return;
  }
}

void frmPedVenda::Show_Call_Error(const std::string& customer_key) {
  Cls_Interop interop;
  std::string message_id, error;
  // A message appears when the send fails and gives an error text; a failure with a blank text
  // passes silently.
  if (!interop.Send_Message(Cls_Interop::kModuloConector, "CLI_CENTRAL_INFO", message_id, "",
                            customer_key, error, "", true) &&
      !vb::Trim(error).empty()) {
    ui::MsgBox("Ocorreu um erro durante a chamada:\r\n\r\n" + error,
               ui::vbOKOnly | ui::vbExclamation, kTitle);
  }
}

void frmPedVenda::cmdCRM_Click() {
  const auto& crm = order_entry_services().crm_events;
  if (!crm) {
    ui::MsgBox("O formulário de eventos do CRM não está disponível.",
               ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  // Document type 1 is passed as 5, type 2 as 4 and other types as 0.
  crm(lTipoDocumento == 1 ? 5 : lTipoDocumento == 2 ? 4 : 0, RawCurrentKey());
}

void frmPedVenda::cmdCust_Novo_Click() {
  auto card = std::make_unique<registers::frmCustomer>();
  card->cmdRetornar.SetVisible(true);
  card->Load();
  card->cmdNovo_Click();
  card->ShowModal();
  // The key is read before the card is unloaded. An empty key leaves the document's customer as it
  // was.
  const std::string key = card->CurrentKey();
  if (!key.empty()) {
    // Drops the two-character prefix of the key: "01000123" becomes "000123".
    perCustomer.SetCode(key.size() > 2 ? key.substr(2) : std::string());
    perCustomer.RaiseLookup(ui::kLookupCode);
  }
  card->Unload();
}

}  // namespace sales
