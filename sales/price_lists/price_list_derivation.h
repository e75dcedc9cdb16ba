// The derivation of the branch price lists from numbered list 5: prices 1 to 4 of every product
// become price 5 raised by four markups; then, for branches 007, 006, 005 and 004, the list
// standing for 5 holds price 5 plus the IPI and ICMS-ST that an invoice from branch 002 to the
// branch's state carries on the replacement cost raised by a percentage, and the lists standing
// for 4 to 1 are that list raised by the markups. One transaction: a failure leaves every price
// and list as it was. Lists are rebuilt under their old numbers. Nothing is asked or shown while
// the transaction is open.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/vb/currency.h"
#include "sales/price_lists/price_list_import.h"

namespace sales::price_lists {

struct Derivation {
  std::string movement_key;               // the sale movement type whose tax rules apply
  std::array<vb::Currency, 4> markups{};  // [k - 1]: list k over list 5, percent
  vb::Currency cost_percent;              // over the replacement cost, for the taxes
};
// Told of each step: the branch and list being built, the product being priced (empty
// between products) and the products done of the branch's list.
using DerivationProgress = std::function<void(const std::string& situation, const std::string& item,
                                              int value, int maximum)>;
// `descriptions` are those of numbered lists 1 to 6 as the list combo shows them.
void derive_branch_lists(const Derivation& d, const ListDescriptions& descriptions,
                         const DerivationProgress& progress);

}  // namespace sales::price_lists
