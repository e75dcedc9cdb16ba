// The statements of the pricing readjustment screens: the stock movement types offered for the
// average-cost readjustment's kardex entries, and the readjusted base, percentage and markups
// written back to a product.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"

namespace products {

// moty_pkey, moty_code, moty_desc and moty_tipo of the active types that move stock without
// issuing a fiscal document, ordered by key.
db::Recordset kardex_movement_types();

// The new values of one product; a value left empty is not written. For imported products the
// base is the foreign cost and the percentage the nationalization; otherwise the table price and
// its discount.
struct ReadjustedProduct {
  std::string key;  // prod_pkey
  bool imported = false;
  std::optional<vb::Currency> base, percent;
  std::array<std::optional<vb::Currency>, 4> markups;
};

// Writes the product's base, percentage and markups that hold a value; nothing when none does.
void write_readjusted_product(const ReadjustedProduct& product);

}  // namespace products
