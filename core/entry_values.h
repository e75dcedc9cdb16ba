// The limits every entry path of a commercial document (sales order, budget, purchase order)
// puts on a line before saving it: a quantity above zero, no negative price, and no quantity,
// price or line value past what the system stores exactly (the money type and the
// numeric(19,4) columns), so a bad line is refused in Portuguese instead of reaching the
// database or the invoice. Returns, discounts and credits have their own rules and do not
// come here.
#pragma once

#include <string>

namespace core {

// The largest quantity, price or line value an entry line may carry (exclusive).
inline constexpr double kLargestLineValue = 1e14;

// Empty when the line may be saved; else why not, naming the line as `line` says it ("item 3
// (P1)"). `negative_allowed`: a document whose lines go out with the sign turned (a
// consignment's, a reversal's) may carry a quantity below zero, never one of zero.
std::string line_values_refusal(const std::string& line, double quantity, double unit_price,
                                bool negative_allowed = false);

// The name of a document line in those messages: "item 3 (P1)", or "item P1" without a
// position.
std::string line_name(int position, const std::string& product);

}  // namespace core
