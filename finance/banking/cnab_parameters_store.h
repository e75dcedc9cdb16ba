// The CNAB parameters of bank accounts: the parameters a bank's layout knows
// (`CNAB_Parameters`) and each account's values (`Bank_Account_CNABParameters`). A save writes
// only the values the user changed, under a lock of the account's rows, so a counter that a
// boleto run advanced meanwhile is never written back with the value loaded before it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace finance::banking {

struct ParameterValue {
  std::string key;     // `cnpa_pkey`
  std::string desc;    // `cnpa_desc`, trimmed
  std::string loaded;  // the value as read, trimmed
  std::string value;   // the value to save
};

class CnabParametersStore {
 public:
  explicit CnabParametersStore(db::Connection& conn) : conn_(&conn) {}

  // The bank's parameters of the layout, by description, with the account's values.
  std::vector<ParameterValue> parameters(const std::string& bank_key, const std::string& layout,
                                         const std::string& bacc_pkey);
  // Writes the changed values; how many were written.
  int save(const std::string& bacc_pkey, const std::vector<ParameterValue>& values);
  // One value of the account, trimmed; empty when there is none.
  std::string value(const std::string& bacc_pkey, const std::string& key);
  // The whole row set of the account, for the remittance writer.
  std::vector<std::pair<std::string, std::string>> all(const std::string& bacc_pkey);

  struct Bank {
    std::string key, code, desc;
  };
  std::optional<Bank> bank(const std::string& code, const std::string& key);
  struct Account {
    std::string key, code, owner, bank_key;
  };
  // By key, or by code within the bank (any bank when the bank key is empty).
  std::optional<Account> account(const std::string& key, const std::string& code,
                                 const std::string& bank_key);

 private:
  db::Connection* conn_;
};

}  // namespace finance::banking
