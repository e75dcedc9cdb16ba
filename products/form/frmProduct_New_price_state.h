// ProductPriceState: the product card's private values used by its members of cost and sale-price
// formulas, price lists, the cost composition and price formation grids and the checks before
// saving.
#pragma once

namespace products {

struct ProductPriceState {};

}  // namespace products
