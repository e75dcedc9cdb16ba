// What an outgoing fiscal document billed of its sales-order items, given back when the
// document is cancelled: each item's billed quantity goes down by what the document billed
// (in order units: divided by length and width when they are given; an item of negative
// quantity gets it back with its sign) and, when the document's type moves stock, the item's
// reservation is rebuilt to what it still has open. Runs in the caller's transaction.
#pragma once

#include <string>

namespace sales {

// sVivi_PKey: the first linked order, when the document has any.
void Give_Back_Billed_Quantities(const std::string& sFiou_Pkey, bool bMoves_Stock,
                                 std::string& sVivi_PKey);

// Makes the give-back the stock engine's cancellation calls (session state).
void install_billed_quantities();

}  // namespace sales
