// The return of a cheque sent back unpaid: every bank movement that carried it is undone by an
// opposite movement (a transfer leg by leg), and the debt or credit it had settled is opened
// again as a new title (a receivable for the customer who gave it, a payable for the supplier
// it was passed on to); the cheque ends "DV". All in one transaction; nothing is shown here.
#pragma once

#include <string>
#include <vector>

namespace finance::cheques {

enum class ReturnOutcome {
  Returned,
  AlreadyReversed,  // a reversal moved it already (also when another workstation just did)
  MissingCashFlow,  // a cash-flow setting of the new titles is missing
  NoMovement,       // the cheque never moved
  OldTransfer,      // a transfer without transfer key
  MixedGroup,       // one bank movement carried both a payable and a receivable
  TransferFailed,   // a reversal leg of a transfer was not posted
  MovementFailed,   // the reversal movement of a title was not posted
  TitleFailed,      // the new title was not added
};

// The messages of the outcomes the user is told of; empty for the others.
const char* return_message(ReturnOutcome outcome);

// The cheque-only accounts, as the account choice lists them: the text shown with the key in
// its last 30 characters.
std::vector<std::string> custody_account_lines();
bool has_movements(const std::string& chec_pkey);

// A returned cheque that never moved is represented by new titles of its value: a receivable
// charged to `customer` and/or a payable in favour of `supplier` (either may be empty), and it
// ends "DV"; all in one transaction with the cheque locked. AlreadyReversed when it is "DV"
// already (also when another workstation just returned it), TitleFailed when a title was not
// added (nothing written).
ReturnOutcome return_into_titles(const std::string& chec_pkey, const std::string& customer,
                                 const std::string& supplier);

// Returns the cheque; `alternative_account` (may be empty) takes the entries into custody.
ReturnOutcome return_cheque(const std::string& chec_pkey, const std::string& alternative_account);

}  // namespace finance::cheques
