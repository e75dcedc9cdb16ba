// How other screens open the settlement desk and the credit grant; what the desk asks of other
// areas (the card payment dialog) is in card_split_entry.h.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "finance/settlement_desk/card_split_entry.h"

namespace finance::settlement {

// Opens the desk modally for the titles of one party and nature (1 payable, 2 receivable), the
// credit warning shown once; true when a settlement was posted (the caller's lists are stale).
bool open_settlement_desk(int nature, const std::vector<std::string>& keys);

// Opens the credit grant (or, with `reversal`, its reversal) modally for one title; true when
// it was posted.
bool open_credit_grant(int nature, const std::string& key, bool reversal);

}  // namespace finance::settlement
