#include "sales/customer_prices/customer_price_budgets.h"

#include "sales/customer_prices/frmCustomer_Price.h"

namespace sales::customer_prices {

void generate_budgets(frmCustomer_Price& screen) { (void)screen; }

}  // namespace sales::customer_prices
