// The values of a document's installment titles: each installment's percentage of the total,
// rounded to the cent with halves away from zero; when the rounded values add up to more than
// the total, the excess is taken from the last one as long as it stays above zero. A sum below
// the total is left as it is.
#pragma once

#include <vector>

#include "platform/vb/currency.h"

namespace invoicing {

std::vector<vb::Currency> installment_values(const std::vector<vb::Currency>& percentages,
                                             vb::Currency total);

// The card administration fee of a title: its value times the rate (a percentage), rounded to
// the cent with halves to the even cent.
vb::Currency card_fee(vb::Currency value, vb::Currency rate);

}  // namespace invoicing
