// The statements of the pricing readjustment screens: the stock movement types offered for the
// average-cost readjustment's kardex entries, and the readjusted base, percentage and markups
// written back to a product.
#pragma once

#include <string>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

namespace products {

// moty_pkey, moty_code, moty_desc and moty_tipo of the active types that move stock without
// issuing a fiscal document, ordered by key.
db::Recordset kardex_movement_types();

// The new values of one product. For imported products the base is the foreign cost and the
// percentage the nationalization; otherwise the table price and its discount.
struct ReadjustedProduct {
  std::string key;  // prod_pkey
  bool imported = false;
  vb::Currency base, percent, markup1, markup2, markup3, markup4;
};

// Writes the product's base, percentage and four markups.
void write_readjusted_product(const ReadjustedProduct& product);

}  // namespace products
