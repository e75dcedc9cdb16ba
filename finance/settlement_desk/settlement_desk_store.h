// The settlement desk's store: every statement of the desk over titles, bank accounts, histories,
// movement types and the renegotiation links of a grouping. The desk's movements themselves go
// through the finance engine.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace finance::settlement {

// A company account offered for real money (no customer, no supplier, not closed).
struct DeskAccount {
  std::string key;
  std::string bank_number;  // the bank key without the company code
  std::string name;         // the memo, else the code
};

// What the desk prepares when it loads.
struct DeskSetup {
  std::vector<std::string> histories;  // "code - description"
  std::vector<DeskAccount> accounts;   // by bank key, then code
  std::string renegotiation_type, credit_type, cash_flow_reversal_type;
};
DeskSetup load_setup();

// The party and header of one title; empty fields when it does not exist.
struct TitleHeader {
  std::string party, cash_flow, alias, document, due_date;
};
TitleHeader title_header(int nature, const std::string& key);

// The net open value of the titles, in one statement (a missing title or value counts 0).
vb::Currency net_total(int nature, const std::vector<std::string>& keys);
// Each title's net open value, in the order given (0 when missing).
std::vector<vb::Currency> net_values(int nature, const std::vector<std::string>& keys);

// Each title's net open value, in the order given (0 when missing), read under the titles'
// row locks taken in key order and held until the transaction ends: two desks settling one
// title take turns, and the second reads what the first left.
std::vector<vb::Currency> locked_net_values(int nature, const std::vector<std::string>& keys);

std::string title_document(int nature, const std::string& key);
// The first movement type flagged as an issue.
std::string issue_type();
// Records that `new_key` replaced `old_key` (dated by the server's clock).
void link_renegotiated(int nature, const std::string& new_key, const std::string& old_key);

// The party's credit balance read under the credit account's lock, held until the transaction
// ends, so two desks spending one credit take turns and the second sees what the first spent.
// Its absolute value, as the desk offers it.
vb::Currency locked_credit_balance(const std::string& account);

// The history key of a history entry ("code - description"): the company code and the code.
std::string history_key(const std::string& entry);
// The statement text the history template gives for the title.
std::string standard_history(int nature, const std::string& title, const std::string& entry);

// A cash-flow account offered for counterpart payables, with its group.
struct CounterpartAccount {
  std::string key, group, name;
};
std::vector<CounterpartAccount> counterpart_accounts();
// The sales order number of the receivable ("??" when it has none).
std::string order_number(const std::string& receivable);

// The receivable's document (trimmed), print and due dates as "dd/MM/yyyy".
struct ReceivableDates {
  std::string document, printed, due;
};
ReceivableDates receivable_dates(const std::string& key);
// A separate interest or fine title, settled at once, counts nothing as paid.
void clear_paid_value(const std::string& receivable);

}  // namespace finance::settlement
