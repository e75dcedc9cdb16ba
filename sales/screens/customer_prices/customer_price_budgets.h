// Budgets from contract prices: every marked contract price of the screen becomes a budget of
// its own for the row's customer, with the product at the contract price and one instalment
// of 100 %, under the issue date, series, payment condition and seller asked once.
#pragma once

#include <string>

#include "platform/vb/currency.h"

namespace sales {
class frmCustomer_Price;
class frmCustomer_Price_Orcamento;
}  // namespace sales

namespace sales::customer_prices {

// The run of the screen's "&Gerar Orçamentos".
void generate_budgets(frmCustomer_Price& screen);

}  // namespace sales::customer_prices
