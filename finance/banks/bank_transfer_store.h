// BankTransferStore: the rows of Bank_Account_Transfer, planned transfers between two bank
// accounts and the transfers made, as the transfer engine, form and browser read and write them.
// A planned row is changed or deleted only while it is still planned, decided in the writing
// statement itself; the make locks the row. Every value is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance::banks {

struct BankTransfer {
  std::string debit_cash_flow;
  std::string debit_account;
  std::string credit_cash_flow;
  std::string credit_account;
  vb::DateTime date;
  std::string history;
  vb::Currency value;
  bool done = false;
};

// What the transfer form shows of the transfer's six fields: code and description of each.
struct TransferSide {
  std::string bank_key, bank_code, bank_desc;
  std::string account_key, account_code, account_desc;
  std::string cash_flow_key, cash_flow_code, cash_flow_desc;
};
struct TransferView {
  TransferSide debit, credit;
  vb::Currency value;
  vb::DateTime date;
  std::string history;
};

// One row of the browser.
struct TransferRow {
  std::string key;
  vb::DateTime date;
  std::string debit_bank, debit_account, debit_cash_flow;
  std::string credit_bank, credit_account, credit_cash_flow;
  vb::Currency value;
  bool done = false;
};

// The browser's filter; empty keys and a zero value filter nothing.
struct TransferFilter {
  std::optional<vb::DateTime> from, to;  // days, both included
  vb::Currency value;
  int state = 0;  // 0 all, 1 made, 2 open
  std::string debit_bank, debit_account, debit_cash_flow;
  std::string credit_bank, credit_account, credit_cash_flow;
};

class BankTransferStore {
 public:
  // A new planned transfer; its key.
  std::string insert(const BankTransfer& t);
  // Rewrites a planned transfer; false when there is none (made or missing).
  bool update(const std::string& key, const BankTransfer& t);
  // Deletes a planned transfer; false when there is none (made or missing).
  bool remove(const std::string& key);
  // The transfer; with `lock`, its row stays locked until the transaction ends.
  std::optional<BankTransfer> load(const std::string& key, bool lock = false);
  // Marks the transfer made today.
  void mark_done(const std::string& key);

  std::optional<TransferView> view(const std::string& key);

  // The code and description of a bank, a bank account (its holder) or a cash-flow account of
  // the nature ("D" or "I") by its key; nullopt when there is none.
  struct Coded {
    std::string code;
    std::string desc;
  };
  std::optional<Coded> bank(const std::string& key);
  std::optional<Coded> account(const std::string& key);
  std::optional<Coded> cash_flow(const std::string& key, const std::string& nature);
  std::vector<TransferRow> list(const TransferFilter& f);
};

}  // namespace finance::banks
