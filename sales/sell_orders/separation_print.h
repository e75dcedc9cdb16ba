// The separation order of a sales order, previewed for the warehouse: one routine for the
// release and the sales flow screen.
#pragma once

#include <string>

namespace sales {

// Previews "Seller_Sell_Order_Separation.rpt" for the order `order_key` (braces dropped).
void PrintSeparationOrder(const std::string& order_key);

}  // namespace sales
