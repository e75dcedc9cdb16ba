// The one rule by which a document amount (freight, expenses, insurance, discount) is shared over
// the items of an outgoing fiscal document: in proportion to each item's value against the
// document's base, each share rounded to two decimals with halves away from zero, and the last
// item taking whatever is left, so that the shares always add up to the amount exactly. Where
// that would leave a share below 0 or above the amount (many small items), the amount is shared
// by the largest remainder instead: each share cut to the cent, the cents left over given one by
// one to the largest remainders, ties to the later item. Used by the calculation of a document
// in memory and by the re-apportionment of a saved document.
#pragma once

#include <vector>

#include "fiscal/item_tax/item_tax_decimal.h"
#include "platform/vb/currency.h"

namespace fiscal::nf {

// The shares of `amount` over items worth `values`, against `base` (the document's products and
// services value; it need not equal the sum of the values: the last item absorbs the
// difference, and the largest-remainder sharing weighs the values against their own sum). An
// amount of 0 or less gives every item 0; a single item gets the whole amount, unrounded. The
// base must be above 0; callers leave the shares alone otherwise, and a base of 0 or less gives
// all zero shares rather than dividing by it.
std::vector<vb::Currency> apportion(const std::vector<vb::Currency>& values, vb::Currency base,
                                    vb::Currency amount);
// The same over exact item values (a price times a quantity, not rounded).
std::vector<vb::Currency> apportion(const std::vector<TaxDecimal>& values, vb::Currency base,
                                    vb::Currency amount);

// The same with the sum of the values as the base.
std::vector<vb::Currency> apportion(const std::vector<vb::Currency>& values, vb::Currency amount);

}  // namespace fiscal::nf
