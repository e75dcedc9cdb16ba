// ProductCodeState: the product card's private values used by its members of fiscal histories,
// tax situation and fuel codes, customer and supplier codes, similar products, look-up fields,
// navigation and the nature, code and stock-level fields.
#pragma once

namespace products {

struct ProductCodeState {
  // The columns of the group's lists, "Quando Usar" and the flag warnings are set up.
  bool lists_prepared = false;
};

}  // namespace products
