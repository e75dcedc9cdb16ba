// The product fields the product browser's grid changes in place: one field of one product at a
// time, stamped with the user and the server's time, with a price-log row for a sale price in
// the same transaction. The write goes through only while the stored value is still the one
// the grid showed, so two workstations editing the same cell never overwrite each other
// unseen.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace products {

// An editable field: its column on Product, the sale-price list it is (0 none) and whether it
// holds text.
struct GridEditField {
  const char* column;
  int price_list;
  bool text;
};
// The field of the grid column at `position`; null for a column that is not written.
const GridEditField* grid_edit_field(int position);

enum class GridWrite { Written, Changed, Missing };

// Writes `value` (a number cut as the caller wants it, or the text) into the field of product
// `key` when the field still holds `before` (the value the grid showed; an empty text stands
// for none). Changed: another workstation changed it first, nothing written; Missing: no product
// has the key. Raises on a database failure, nothing written.
GridWrite write_grid_field(db::Connection& conn, const std::string& key, const GridEditField& field,
                           const std::string& before, const std::string& value,
                           const std::string& user);

}  // namespace products
