// The cash-flow accounts a new database starts with, so that the first budget, order, invoice
// and inbound document have an account for their titles: an income account for sales and an
// expense account for purchases, made the defaults of the settings that name them.
#pragma once

#include "platform/db/connection.h"

namespace finance {

inline constexpr const char* kSalesCashFlowKey = "010010001";
inline constexpr const char* kPurchasesCashFlowKey = "010010002";

// On a database without any cash-flow account, writes both accounts of the first branch and
// fills "CASH_FLOW_DEFAULT" and "CASH_FLOW_DEFAULT_TOPA" while they are empty. Returns true
// when the accounts were written.
bool seed_first_cash_flow(db::Connection& conn);

}  // namespace finance
