#include "registers/customer_quick_commands.h"

#include "registers/customer/customer_form_store.h"
#include "registers/frmCustomer_Enderecos.h"

namespace registers {

void install_customer_quick_companions() {
  install_customer_companion(CustomerCompanion::Addresses, [](const CompanionRequest& request) {
    frmCustomer_Enderecos form;
    form.Cust_Pkey(request.customer_key);
    form.VoqLoad();
    form.ShowModal();
    form.Unload();
    return true;
  });
}

void add_customer_quick_commands(shell::CommandRegistry& /*registry*/) {
  install_customer_quick_companions();
}

}  // namespace registers
