// The counter's customer dialogs: the quick registration and the full customer card, each
// handing back the customer chosen or saved there.
#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "registers/customer/frmCustomer.h"
#include "registers/customer/frmCustomer_Sellpoint.h"
#include "sales/counter_sale/frmPedVenda_Balcao.h"

namespace sales::counter_sale {

namespace {

// The customer key chosen in a dialog, without its company code, becomes the document's
// customer and is looked up again (description, history, warnings).
void take_customer(ui::CodeDescription& field, const std::string& chosen) {
  if (chosen.empty()) return;
  field.SetCode(vb::Mid(chosen, 3));
  field.RaiseLookup(ui::kLookupCode);
}

}  // namespace

void frmPedVenda_Balcao::Abrir_Cliente_Balcao(bool search) {
  take_customer(perDET_Customer,
                registers::frmCustomer_Sellpoint::Choose(
                    perDET_Customer.Code(), !perDET_Customer.Description().empty(), search));
}

void frmPedVenda_Balcao::cmdCust_Detalhes_Click() {
  auto card = std::make_unique<registers::frmCustomer>();
  card->cmdRetornar.SetVisible(true);
  card->Load();
  if (!perDET_Customer.Description().empty()) {
    card->txtCode.SetText(perDET_Customer.Code());
    card->VoqLoad(Session().CompanyCode + perDET_Customer.Code());
  }
  card->ShowModal();
  const std::string chosen = card->CurrentKey();
  if (card->loaded()) card->Unload();
  take_customer(perDET_Customer, chosen);
}

}  // namespace sales::counter_sale
