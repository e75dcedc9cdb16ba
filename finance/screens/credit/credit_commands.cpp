#include "finance/screens/credit/credit_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/credit/frmCustomer_Credit_New.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/lookup_field.h"
#include "registers/customer/Cls_Customer.h"
#include "registers/customer/customer_form_store.h"
#include "sales/order_entry/order_entry_services.h"
#include "shell/commands/command_registry.h"

namespace finance::credit {

void open_credit_control(const CreditOpening& opening) {
  Forms().unload<frmCustomer_Credit_New>();
  frmCustomer_Credit_New& f = Forms().get<frmCustomer_Credit_New>();
  f.Load();
  f.SetUpdatable(opening.updatable && Cls_Customer::HasCreditRight(Session().UserKey));
  if (!opening.customer_code.empty()) {
    f.perCustomer.SetCode(opening.customer_code);
    f.perCustomer.RaiseLookup(ui::kLookupCode);
  }
  if (opening.locked) f.LockCustomer();
  f.ShowModal();
  Forms().unload<frmCustomer_Credit_New>();
}

void add_credit_commands(shell::CommandRegistry& registry) {
  // The main window's command: any customer or the defaults, editable with the credit right.
  registry.add("CALL_Financ_Controle_Credito", [] { open_credit_control({.updatable = true}); });
  registers::install_customer_companion(registers::CustomerCompanion::CreditLimit,
                                        [](const registers::CompanionRequest& r) {
                                          open_credit_control({r.item_key, r.updatable, true});
                                          return false;
                                        });
  // The order entry shows the customer's credit read-only.
  sales::order_entry_services().customer_credit = [](const std::string& code) {
    open_credit_control({code, false, true});
  };
}

}  // namespace finance::credit
