// The card payment dialog that splits a card amount into instalments, which the settlement desk
// asks of the cash desk's screens: installed in the session, empty until then.
#pragma once

#include <functional>
#include <optional>

#include "platform/vb/currency.h"
#include "sales/sell_orders/sell_order_records.h"

namespace finance::settlement {

// The card payment chosen for the amount (type, card company, authorisation, instalments), or
// nothing when the user gave up.
using CardSplitEntry = std::function<std::optional<Cls_CashDesk_Payment>(vb::Currency amount)>;
CardSplitEntry& card_split_entry();

}  // namespace finance::settlement
