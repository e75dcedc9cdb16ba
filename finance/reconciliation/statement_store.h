// StatementStore: what the bank statement screen reads and writes: the account lists, the
// statement of one account and period (one row per movement, with the first title it settles on
// each side), the lock date, the in-grid edit of document and history, the compensation of
// movements and its undoing, the deletion of a movement, the francesinha numbers, and the rows
// the accounting-entry export and the statement files read. Every value is bound; every change
// runs in one transaction that locks the account it recalculates and re-checks the lock date
// under that lock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::reconciliation {

enum class AccountKind { Current, CustomerCredit, SupplierCredit };

// One account of a list: a current account (bank, code, holder) or a credit account (the
// customer's or supplier's code and alias).
struct AccountEntry {
  std::string key;
  std::string bank_code, bank_desc, code, owner;  // current accounts
  std::string party_code, party_alias;            // credit accounts
  vb::Currency balance;                           // with a kind of balance asked
};

// Natures of the statement: 1 compensated, 2 not compensated, 3 both.
struct StatementFilter {
  std::string account;
  vb::DateTime from;
  std::optional<vb::DateTime> to;  // none: no end
  int nature = 1;
};

struct StatementRow {
  std::string key;
  db::Value reference, registered, predicted, bank_date;
  std::string document, history;
  vb::Currency value, balance_total, balance_conc, balance_notc;
  bool conc = false;
  std::string francesinha, hifn_code, hifn_accounting;
  // The settled title: the payable when there is one, else the receivable.
  std::string topa_key, tore_key, title_cash_flow, title_payment_type, title_document, title_desc;
  db::Value title_due;
  // The party: the receivable's customer, else the payable's supplier.
  bool has_party = false;
  std::string party_name, party_alias, party_document, party_code;
};

// The result of a change the screen asked for.
// Returned: a movement carries a cheque sent back unpaid, which is never compensated.
enum class Outcome { Done, Gone, Locked, Compensated, NotCompensated, FromTitle, Returned };

// A movement as the commands re-read it.
struct MovementState {
  std::string account;
  vb::DateTime reference;
  bool conc = false;
  std::optional<vb::DateTime> predicted;
  vb::DateTime registered;
};

// One movement of the accounting-entry export, with the accounts and totals its entries use.
struct ExportRow {
  std::string key;
  vb::DateTime reference;
  vb::Currency value;
  std::string bank_ledger;         // "0" when the account has none
  std::string bank_ledger_stored;  // as stored: "" when none
  std::string topa_key, topa_cc, dist_ledger;
  vb::DateTime topa_issue;
  std::string tore_key, tore_cc, cust_ledger;
  vb::DateTime tore_issue;
  std::string history_code;
  std::string transfer_key, transfer_ledger, history;
  std::string francesinha;
  // Fine, interest and discount booked with this payment (a title paid once: the title's); the
  // payable's, else the receivable's (no discount).
  vb::Currency fine, interest, discount;
};

struct CostShare {
  std::string classification, description;
  vb::Currency percent;
};

struct ExportFilter {
  std::string account;
  vb::DateTime from;
  std::optional<vb::DateTime> to;
  int nature = 1;
};

class StatementStore {
 public:
  StatementStore();
  explicit StatementStore(db::Connection& conn) : conn_(&conn) {}

  // Lists. Current accounts: open, of no customer or supplier, ordered by bank code; with
  // `bank` only that bank's. Credit accounts: `open_only` leaves the closed ones out. With a
  // kind of balance (1 compensated, 2 not compensated, 3 total) each entry carries the
  // account's latest balance of that kind, as GetSaldo reads it, all read by one query.
  std::vector<AccountEntry> accounts(AccountKind kind, bool open_only, const std::string& bank = {},
                                     int balance_kind = 0);
  // Whether the user belongs to the group (the restricted group of one installation).
  bool in_group(const std::string& user, const std::string& group);

  std::vector<StatementRow> statement(const StatementFilter& f);

  // The account's lock date, none when it has none.
  std::optional<vb::DateTime> lock_date(const std::string& account);
  // Stores the day's end as the account's lock date; false when no such account.
  bool set_lock_date(const std::string& account, vb::DateTime day);

  // Document (column 3) or history (column 4) of one movement, refused for a movement dated on
  // or before its account's lock date.
  Outcome edit_text(const std::string& key, bool document, const std::string& text);

  std::optional<MovementState> movement(const std::string& key);
  // The first financial history bearing the accounting code ("" when none), and its
  // complement as stored, trimmed.
  std::string history_of_code(const std::string& code);
  std::string history_complement(const std::string& history);
  // The bank of the account (`bacc_bank_fkey`).
  std::string movement_bank(const std::string& account);
  // 2 when a receivable's settlement made the movement, 1 a payable's, 0 neither.
  int settled_by(const std::string& key);

  // Compensates the movements on the bank day (at the workstation's time of day), clears their
  // cheques and recalculates the account once from the earliest day touched, in one
  // transaction. Refused whole when one of them is gone, already compensated or dated on or
  // before the lock date (old or new date); `failed` names it.
  Outcome compensate(const std::string& account, const std::vector<std::string>& keys,
                     vb::DateTime bank_day, std::string* failed = nullptr);
  // Takes a compensation back: the predicted date (else the registration date), no bank date,
  // the cheques deposited, the account recalculated.
  Outcome cancel_compensation(const std::string& account, const std::string& key);
  // Deletes the movement with the movements reversing it and their cheque links, frees the
  // titles' movements of it, sets its cheques back to "AD" and recalculates the account, in
  // one transaction.
  Outcome delete_movement(const std::string& account, const std::string& key);
  // Recalculates the account from the day, refused on or before the lock date.
  Outcome recalculate(const std::string& account, vb::DateTime day);

  // Gives the movements one new francesinha number; the number, or none when a movement is
  // gone (nothing written).
  std::optional<long long> francesinha(const std::vector<std::string>& keys);

  // The accounting export's movements (without francesinha: `with_francesinha` false) or
  // those of the francesinha groups (true, ordered by group, then date), one row per movement.
  std::vector<ExportRow> export_rows(const ExportFilter& f, bool with_francesinha);
  // The cost-centre shares of the payables, by payable key, read at once.
  std::vector<std::pair<std::string, CostShare>> cost_shares(const std::vector<std::string>& topa);
  // The bank account's ledger account as stored ("" when none) and the branch's document.
  std::string ledger_account(const std::string& account);
  std::string branch_document(const std::string& branch);
  // The heading of the printed statement: "bank - AG: branch CC: account".
  std::string account_heading(const std::string& account);

  db::Connection& connection() const { return *conn_; }

 private:
  // The fine, interest and discount booked with each row's payment, read at once for all rows.
  void add_extras(std::vector<ExportRow>& rows, const std::vector<std::string>& lots);
  // Locks the account and answers whether the moment lies after its lock date.
  bool open_for(const std::string& account, vb::DateTime moment);
  db::Connection* conn_;
};

}  // namespace finance::reconciliation
