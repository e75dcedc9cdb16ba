// What the settlement desk asks of other areas, installed in the session: the card payment
// dialog that splits a card amount into instalments. The desk and its callers meet through
// open_settlement_desk.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "sales/sell_orders/sell_order_records.h"

namespace finance::settlement {

// The card payment chosen for the amount (type, card company, authorisation, instalments), or
// nothing when the user gave up.
using CardSplitEntry = std::function<std::optional<Cls_CashDesk_Payment>(vb::Currency amount)>;
CardSplitEntry& card_split_entry();

// Opens the desk modally for the titles of one party and nature (1 payable, 2 receivable), the
// credit warning shown once; true when a settlement was posted (the caller's lists are stale).
bool open_settlement_desk(int nature, const std::vector<std::string>& keys);

// Opens the credit grant (or, with `reversal`, its reversal) modally for one title; true when
// it was posted.
bool open_credit_grant(int nature, const std::string& key, bool reversal);

}  // namespace finance::settlement
