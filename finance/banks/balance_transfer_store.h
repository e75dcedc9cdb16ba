// BalanceTransferStore: what the balance transfer screen reads: the company's bank accounts
// with their banks, the cheques it binds to a transfer (found by bank, branch and number, by
// their keys or by their magnetic line), their total, and a new transfer key; and, inside the
// posting's transaction, the chosen cheques locked with their status. Every value is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::banks {

struct TransferAccount {
  std::string key;
  std::string bank_code;
  std::string bank_desc;
  std::string code;
  std::string owner;
};

struct TransferCheque {
  std::string key;
  std::string bank_code;  // the three digits of its bank key
  std::string bank_desc;
  std::string agency;
  std::string number;
  std::string drawer;
  vb::DateTime credit_date;
  vb::Currency value;
  std::string status;
};

class BalanceTransferStore {
 public:
  // The ordinary accounts (no customer's or supplier's credit account), by bank code.
  std::vector<TransferAccount> accounts();
  bool cheques_only(const std::string& account);
  // The first cheque of the bank whose branch and number contain the texts given.
  std::optional<TransferCheque> find_cheque(const std::string& bank_code, const std::string& agency,
                                            const std::string& number);
  std::vector<TransferCheque> cheques(const std::vector<std::string>& keys);
  std::optional<TransferCheque> cheque_by_line(const std::string& bank, const std::string& agency,
                                               const std::string& account,
                                               const std::string& number);
  vb::Currency total(const std::vector<std::string>& keys);
  // The cheques, locked until the transaction ends, in the order of the keys.
  std::vector<TransferCheque> lock_cheques(const std::vector<std::string>& keys);
  std::string new_transfer_key();
};

}  // namespace finance::banks
