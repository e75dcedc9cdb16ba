// Document numbers of budgets and sales orders, and the parts of dotted codes (account plans,
// groups: "1.02.003"). The next document number is only a proposal, reserved for the holder
// in `VOQ_CodeAllocation` until the document is saved; the saving routine checks it again.
#pragma once

#include <string>
#include <string_view>

#include "core/numbering/marn_generic_codes.h"

namespace mod_Shared {

enum SellDocKind : int {
  kSellDocBudget = 1,  // `Sell_Order_Budget.sebu_docu_numb`
  kSellDocOrder = 2,   // `Sell_Order.vivi_docu_numb`
};

// The next free document number of the kind for the holder's company and `site`, as ten
// digits: the highest all-digit number plus one (1 when there is none), passing over numbers
// that others hold reserved under "Sell_Order_Budget" or "Sell_Order" and numbers already
// stored; the number is reserved for the holder. Two installations share one numbering
// between budgets and orders: the database "PALUNDOREX" ("PA" + three digits + "/" + the
// two-digit year, reserved under "VIVI_SEBU_PALUN") and "GANDREL" (ten digits, reserved under
// "VIVI_SEBU_QXV"). Any other kind gives the empty text. The highest number of each table is
// read from the end of an index over (`lower(<alias>_ente::text)`, `lower(<alias>_site::text)`,
// `voq_digit_number(btrim(<alias>_docu_numb::text))`) when the table has one.
std::string GetNextSellDocNumber(
    int kind, std::string_view site,
    const Marn_Generic::CodeHolder& holder = Marn_Generic::CodeHolder::of_session());

// The part after the last "." of a dotted code; the whole text when it holds no ".".
std::string GetLastCodeSegment(std::string_view code);

// The part before the last "." of a dotted code; empty when it holds no ".".
std::string GetParentCode(std::string_view code);

}  // namespace mod_Shared
