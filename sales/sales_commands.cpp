#include "sales/sales_commands.h"

#include "sales/customer_prices/customer_price_commands.h"
#include "sales/order_entry/order_entry_commands.h"
#include "sales/sell_orders/billed_quantities.h"

namespace sales {

void add_sales_commands(shell::CommandRegistry& registry) {
  install_billed_quantities();
  add_order_entry_commands(registry);
  add_customer_price_commands(registry);
}

}  // namespace sales
