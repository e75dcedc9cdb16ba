// What the sales order asks of the financial engine: the rebate share of an order's
// installment and the payables of its participants. Installed in the session by the finance
// area's start-up (install_sell_order_finance).
#pragma once

namespace finance {

void install_sell_order_finance();

}  // namespace finance
