// The cash desk's store: the cashiers (`Cashier`), the cash shifts of the workstations
// (`Cash_Desk`, open while `cade_end__time` is empty) and the shift summaries
// (`Cashdesk_Resume`), with the reads of the cash account's movements the cash screens show.
// Bank movements are never written here: they go through the financial movement engine. Every
// value is bound; workstation names compare without case. Statements run on the session's
// connection and nest in the caller's transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales::cash_desk {

// True when any workstation is registered as a cash desk.
bool has_cashdesk_control();
// The cash account of the workstation: its own row's, else the default row's; empty when none.
std::string cash_bank_account(const std::string& workstation);
// True when the workstation has a row of its own (the default row does not count).
bool workstation_registered(const std::string& workstation);
// The key of the workstation's open shift (the oldest when there are several); empty when none.
std::string open_shift(const std::string& workstation);
// The employee of a user (`VOQ_User.cuse_empl_fkey`), trimmed; empty when none.
std::string user_employee(const std::string& user_key);

struct Cashier {
  std::string key;  // cash_pkey, the employee's key
  std::string alias;
  bool enabled = true;
  double max_discount = 0;
  std::string oper_code;  // year + four-digit opening count
  std::string employee_name;
};
std::optional<Cashier> cashier(const std::string& key);
// True when the employee is a cashier whose register enables him.
bool enabled_cashier(const std::string& employee);

// The shift header the closing screen shows.
struct Shift {
  std::string key;
  vb::DateTime start;
  std::optional<vb::DateTime> end;
  std::string cashier_key;
  std::string opened_by;  // employee name
  vb::Currency initial_change;
  std::string bank_account;
};
std::optional<Shift> shift(const std::string& key);

// The bank account's code (`bacc_code`), trimmed.
std::string bank_account_code(const std::string& account);

// What an opening writes: the cashier's new opening counter and the shift row. Runs inside the
// caller's transaction: the cashier's row and the workstation's cash-desk rows are locked
// first, so two workstations never take one counter and one workstation never opens twice.
struct Opening {
  std::string cashier_key;
  std::string workstation;
  std::string bank_account;  // empty: the column is left out
  vb::Currency initial_change;
  int year = 0;  // of the workstation's date
};
struct OpenedShift {
  std::string key;        // cade_pkey
  std::string oper_code;  // year + count
};
// Raises vb::RuntimeError with a Portuguese text when the cashier is gone, his counter does not
// end in a number, or the workstation's shift is already open.
OpenedShift insert_shift(const Opening& o);
// The opening code after `current` in `year`: the year followed by the last four characters of
// the current code read as a number, plus one, in four digits; never reset by a new year.
// Empty when the current code does not end in a number.
std::string next_oper_code(const std::string& current, int year);

// Closes every open shift of the workstation at `when`, naming the closing cashier (empty: none
// named); returns the rows closed. Runs in the caller's transaction.
long close_shifts(const std::string& workstation, vb::DateTime when,
                  const std::string& closing_cashier);

// Rebuilds the summary rows of a shift in one transaction (none when the shift is unknown).
// `whole_days`: the window runs from the start day's midnight to the end of the end day;
// otherwise from the exact start to the exact end. An open shift ends with its start day.
void rebuild_summary(const std::string& shift_key, bool whole_days, const std::string& branch);

// One reconciled movement of the statement.
struct StatementLine {
  vb::DateTime date;
  std::string document, history;
  vb::Currency value, balance;
};
// The account's reconciled movements from `from` (to the second) on, in date and day order.
std::vector<StatementLine> statement(const std::string& account, vb::DateTime from);

// One summary line of the day: `type` the label, `total` the movements' sum, `acpa` the
// payment type behind it.
struct SummaryLine {
  std::string type;
  vb::Currency total;
  std::string acpa;
};
// The account's movements from `day`'s midnight on, grouped by payment type, supplies and
// withdrawals apart ("**SUPRIMENTO", "**SANGRIA", each with its own payment type's name).
std::vector<SummaryLine> day_summary(const std::string& account, vb::DateTime day);

// The change differences registered on the account since `from` (supplies less withdrawals).
vb::Currency registered_change_difference(const std::string& account, vb::DateTime from);

struct PaymentType {
  std::string key, code, name;
};
std::vector<PaymentType> payment_types();

// The bank's description; empty when no such bank.
std::string bank_description(const std::string& bank_key);
struct BankAccount {
  std::string key, code;
};
// The bank's accounts other than `except`, in code order.
std::vector<BankAccount> bank_accounts(const std::string& bank_key, const std::string& except);

// The payment types the cash desk receives with (active, not for wallet or bank collection,
// of receipt use), by name; and the facts of one the payment options read.
std::vector<PaymentType> cash_payment_types();
struct PaymentTypeFacts {
  bool found = false;
  std::string name;
  bool money = false, card = false, cheque_now = false, cheque_later = false;
  int clearing_days = 0;  // the compensation days when the type embeds them, else 0
};
PaymentTypeFacts payment_type_facts(const std::string& key);
// The payment type of a sales order's instalment, trimmed; empty when none.
std::string instalment_payment_type(const std::string& seto_pkey);

// The cash-desk workstations for the reports: key, "description [workstation]" and account.
struct CashStation {
  std::string key, text, account;
};
std::vector<CashStation> cash_stations();

// The records a cash withdrawal's title is classified by, and how each is looked up.
struct MoneyOutField {
  const char* table;
  const char* key_column;
  const char* desc_column;
  int code_width;
  bool site_prefix;       // the key is company + "001" + code, else company + code
  const char* condition;  // a fixed condition written here, empty for none
};
extern const MoneyOutField kMoneyOutSupplier, kMoneyOutIssue, kMoneyOutSettle, kMoneyOutCostCentre,
    kMoneyOutCashFlow;
// The record's description by key, with the field's condition when `with_condition`.
std::string money_out_description(const MoneyOutField& f, const std::string& key,
                                  bool with_condition);

// The cashier register. The register site part of the key is not compared on loading.
std::optional<Cashier> cashier_by_code(const std::string& company, const std::string& code7);
struct EmployeeName {
  std::string code, name;
};
std::optional<EmployeeName> employee_by_code(const std::string& company, const std::string& code7);
// Inserts the cashier (opening counter: the year followed by "0000") or updates the editable
// columns of the existing one; true when a row was written.
bool save_cashier(const Cashier& c, int year, vb::DateTime when);
bool delete_cashier(const std::string& key);

}  // namespace sales::cash_desk
