// The last purchase of the products an inventory listing covers, kept on the product for the
// listing's templates: the date, quantity and unit price of the newest purchase document item
// of each product and the quantity sold since that moment.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"

namespace products::store {

// Refreshes, in one statement, every product that has a stock row and passes `condition` (on
// the columns of `product.` and `stock.`, its values the parameters $1, $2 ... of `params`;
// empty for all), the direct-sale family left out. A product never bought gets no date and
// both quantities 0 and keeps its last purchase price. Returns the products refreshed.
long refresh_last_purchase_figures(db::Connection& conn, const std::string& condition,
                                   std::vector<db::Value> params);

}  // namespace products::store
