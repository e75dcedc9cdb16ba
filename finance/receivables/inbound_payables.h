// The payables of an inbound fiscal document, removed when the document is cancelled: each
// goes through the movement engine's deletion, so its movements, bank movements, cheque links
// and bank balances are undone with it. Runs in the caller's transaction; a failure raises.
#pragma once

#include <string>

namespace db {
class Connection;
}

namespace finance {

void Drop_Inbound_Payables(db::Connection& conn, const std::string& sFiin_Pkey);

// Makes the removal the stock engine's inbound cancellation calls (session state).
void install_inbound_payables();

}  // namespace finance
