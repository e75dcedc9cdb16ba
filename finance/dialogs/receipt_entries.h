// What the portfolio receipt asks the user about a line paid by cheque or by card, through the
// dialogs the cheque register and the cash desk install. Both are asked before the receipt's
// transaction opens, so no dialog waits while rows are locked; the cheque is then registered
// inside that transaction and goes with it when the receipt fails.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "finance/dialogs/portfolio_store.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::dialogs {

struct ChequeRequest {
  vb::Currency value;                     // the cheque's amount, fixed
  std::optional<vb::DateTime> fixed_day;  // a cheque for today: its date, fixed
};
// The cheque's data, none when the user gave up.
using ChequeEntry = std::function<std::optional<ChequeData>(const ChequeRequest&)>;

struct CardRequest {
  std::string payment_type;  // its name
  vb::Currency value;
};
struct CardData {
  std::string administrator;  // key; empty when not specified
  std::string authorisation;
};
// The card's data, none when the user gave up.
using CardEntry = std::function<std::optional<CardData>(const CardRequest&)>;

// The session's dialogs (empty until their areas install them).
ChequeEntry& cheque_entry();
CardEntry& card_entry();

}  // namespace finance::dialogs
