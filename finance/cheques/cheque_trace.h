// A cheque's traceability: every bank movement that carried it (settlements of titles,
// transfers between accounts, other movements and the reversals of all these), and the two
// reversals done from that list: of a transfer (every leg of it, by the opposite nature) and of
// a settlement made with the cheque (an opposite bank movement and a reversal movement on each
// title, for the cheque's part). Each reversal is one transaction that locks what it decides on
// and checks again under the lock, so two workstations never reverse one operation twice. Nothing
// is shown here: the form asks its questions before and tells the outcome after.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::cheques {

struct TraceRow {
  std::optional<vb::DateTime> statement_date;  // none while the movement is not reconciled
  vb::Currency value;                          // the bank movement's signed value
  std::string movement;                        // "(+) Creditado" or "(-) Debitado"
  std::string bank_code, account_code, batch, kind, document, history;
  std::string bamo_pkey, pamo_pkey, remo_pkey, tore_pkey, topa_pkey;
  bool reversal = false;  // the cheque's link was written by a reversal
};
// One row per bank movement of the cheque and title movement it carries; movements without a
// statement date first, then by statement date and registration.
std::vector<TraceRow> trace_rows(const std::string& chec_pkey);

enum class ReversalOutcome {
  Reversed,
  OldTransfer,      // the movement has no transfer key: its other legs cannot be found
  AlreadyReversed,  // a reversal of it exists (also when another workstation just wrote one)
  IsReversal,       // it is itself a reversal
  NotFound,         // the movements to reverse are gone
  NoCode,           // no reversal financial code is configured
  BankFailed,       // the engine refused a bank movement
  TitleFailed,      // the engine refused a title movement
};

// The refusals told before anything is asked of the user.
const char* reversal_message(ReversalOutcome outcome);

// --- transfers ---
// Checks the movement before the user is asked: Reversed when it may be reversed, with the
// earliest day of the reversal (the first leg's reference day) in `earliest`.
ReversalOutcome check_transfer(const std::string& bamo_pkey, vb::DateTime& earliest);
// Reverses every leg of the movement's transfer on `when` (a day with the server's time),
// carrying the cheque as a reversal.
ReversalOutcome reverse_transfer(const std::string& chec_pkey, const std::string& bamo_pkey,
                                 const vb::DateTime& when);

// --- settlements ---
struct Settlement {
  std::string bamo_pkey;
  std::string movement_pkey;  // the payable or receivable movement of the row
  int kind = 1;               // 1 payable, 2 receivable
  std::string batch;          // empty: the movements of the bank movement alone
};
struct ReversalCode {
  std::string key, text;  // text: "code - description"
};
// The financial codes that may record a settlement's reversal, by code.
std::vector<ReversalCode> reversal_codes();
// Checks the row before the user is asked, with the earliest day of the reversal.
ReversalOutcome check_settlement(const std::string& chec_pkey, const Settlement& s,
                                 vb::DateTime& earliest);
// Reverses the cheque's part of the settlement under the financial code: each title movement
// of the row (or of its batch) that the cheque paid and that was not reversed yet gets an
// opposite bank movement and a reversal movement, together never more than the cheque's value;
// a batch's reversals share one new batch number.
ReversalOutcome reverse_settlement(const std::string& chec_pkey, const Settlement& s,
                                   const std::string& mofi_pkey, const vb::DateTime& when);

}  // namespace finance::cheques
