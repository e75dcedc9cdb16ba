/*
 * Installs the handlers that open the address and service contract windows for a customer. Each
 * builds its form for a single request, loads it, shows it modally and unloads it before
 * returning. No command is added to the registry.
 */
#include "registers/screens/customer/customer_quick_commands.h"

#include "registers/customer/customer_form_store.h"
#include "registers/screens/customer/frmCustomer_Enderecos.h"
#include "registers/screens/customer/frmCustomer_Service_Contract.h"

namespace registers {

void install_customer_quick_companions() {
  install_customer_companion(CustomerCompanion::Addresses, [](const CompanionRequest& request) {
    frmCustomer_Enderecos form;
    form.Cust_Pkey(request.customer_key);
    form.VoqLoad();
    form.ShowModal();
    form.Unload();
    // The address window reports true however it was closed, unlike the contract window, which
    // reports whether it was saved.
    return true;
  });
  // A new contract for the customer, or the stored one named by the item key.
  install_customer_companion(CustomerCompanion::ServiceContract,
                             [](const CompanionRequest& request) {
                               frmCustomer_Service_Contract form;
                               form.Load();
                               // With an item key the customer key is not passed on; the contract
                               // is loaded by its own key.
                               if (request.item_key.empty())
                                 form.Cust_Pkey(request.customer_key);
                               else
                                 form.VoqLoad(request.item_key);
                               form.ShowModal();
                               // Read before Unload(), while the form still holds its result.
                               const bool saved = form.Sucess();
                               form.Unload();
                               return saved;
                             });
}

void add_customer_quick_commands(shell::CommandRegistry& /*registry*/) {
  install_customer_quick_companions();
}

}  // namespace registers
