// The cash desk's postings on the workstation's cash account, each one transaction: a supply
// or a withdrawal, and the closing of the shift with an optional transfer of the balance. The
// balance a withdrawal or a transfer is bounded by is read again under the account's lock, so
// two workstations never take out the same money. Nothing here shows a dialog.
#pragma once

#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales::cash_desk {

// One reconciled movement of `signed_value` on the account at `when` (an entry from zero up, an
// exit below), with the history followed by the moment; in the caller's transaction. True when
// posted.
bool post_signed_adjustment(const std::string& account, vb::Currency signed_value,
                            const std::string& history, vb::DateTime when);

struct CashMovement {
  std::string account;
  vb::Currency value;  // positive
  bool withdrawal = false;
  std::string document, history, payment_type;
  bool bounded = false;  // refused when above the account's reconciled balance
};
struct PostingOutcome {
  // NotPositive: a value of zero or below, refused before anything is read or written.
  enum Result { Posted, AboveBalance, NotPositive, Failed } result = Failed;
  std::string key;  // the movement posted
};
PostingOutcome post_cash_movement(const CashMovement& m);

struct ShiftClosing {
  std::string cash_account;
  std::string target_account;  // empty: no transfer
  vb::Currency transfer;
  std::string debit_history, credit_history;
};
enum class ClosingOutcome { Closed, NotCashier, NoOpenShift, AboveBalance, PostingFailed };
// Closes the workstation's open shift under the logged user's cashier, moving the transfer out
// of the cash account into the target account in the same transaction.
ClosingOutcome close_shift(const ShiftClosing& c);

// A withdrawal taken as a payable title issued and settled at once, with the five choices that
// classify it, which are remembered (in the same transaction) for the next one.
struct MoneyOut {
  std::string cash_account;
  std::string supplier, issue_type, settle_type, cost_centre, cash_flow;
  std::string document, description;
  vb::Currency value;
};
enum class MoneyOutOutcome { Posted, AboveBalance, NotPositive, Failed };
MoneyOutOutcome post_money_out(const MoneyOut& m, std::string& title_key);

}  // namespace sales::cash_desk
