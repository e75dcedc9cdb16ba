// The cash-desk card payment of an instalment paid at once when its order is invoiced: the
// card data and the split into card instalments that the order recorded for the instalment,
// or else the split table of its payment type. Reads only; runs outside any transaction.
#pragma once

#include <memory>
#include <string>

#include "sales/sell_orders/sell_order_records.h"

namespace invoicing {

// Never empty. Each split entry falls due at the server's time plus its clearing days;
// percentages are rounded to four decimals and cut to two.
std::shared_ptr<Cls_CashDesk_Payment> Criar_Pagamento_Cartao(const std::string& seto_pkey,
                                                             const std::string& acpa_pkey,
                                                             double amount);

}  // namespace invoicing
