#include "sales/screens/sales_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/customer/customer_browser_hooks.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"
#include "sales/screens/customer_prices/customer_price_commands.h"
#include "sales/screens/deliveries/delivery_entries.h"
#include "sales/screens/order_entry/order_entry_commands.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/screens/shipping_lists/shipping_list_commands.h"
#include "sales/screens/vouchers/frmBuyer_Account.h"
#include "sales/sell_orders/billed_quantities.h"

namespace sales {

void add_sales_commands(shell::CommandRegistry& registry) {
  install_billed_quantities();
  order_release::install_delivery_date_confirmation();
  add_order_entry_commands(registry);
  // The sales flow screen: one instance, its grids empty until the user refreshes.
  registry.add("CALL_Vendas_Fluxo_Vendas", [] { Forms().get<frmFluxoVendas_New>().Show(); });
  add_customer_price_commands(registry);
  order_release::add_order_release_commands(registry);
  shipping::add_shipping_list_commands(registry);
  deliveries::add_delivery_commands(registry);
  // The voucher maintenance screen: one instance, listing the pending vouchers on opening.
  // The counter: one instance, opened in its free position.
  registry.add("CALL_Vendas_Frente_Loja",
               [] { Forms().get<counter_sale::frmPedVenda_Balcao>().Show(); });
  registry.add("CALL_Fat_Vales", [] { Forms().get<vouchers::frmBuyer_Account>().Show(); });
  // The customer browser's "Vales Emitidos": the customer's vouchers of every date.
  registers::customer_browser::install_console(registers::customer_browser::Console::Vouchers,
                                               &vouchers::show_vouchers_of_customer);
}

}  // namespace sales
