// BankAccountStore: the rows of Bank_Account as the bank account register reads and writes them,
// and the look-ups of banks, account types and open accounts that the bank forms share. An
// account key is the company code, the bank code zero-filled to three digits and the account
// code as typed; credit accounts of customers and suppliers (either party key set) are the
// engine's and are never loaded here. Every value is bound.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace finance::banks {

// The account's restriction on how money may move through it.
enum class Restriction { None, ChequesOnly, CashOnly };

struct BankAccount {
  std::string bank_code;  // three digits
  std::string bank_desc;
  std::string code;
  std::string owner;
  std::string site;
  std::string site_alias;
  std::string manager;
  std::string manager_phone;
  std::string manager_mail;
  std::optional<vb::DateTime> manager_birthday;
  // Saved: number texts with "." and at most two decimals; loaded: as the form shows them.
  std::string limit = "0";
  std::string base_cost = "0";
  std::string type_desc;  // description of the account type; empty for none
  std::optional<vb::DateTime> closed;
  std::string memo;
  std::string cnab_type;  // "240", "400" or empty
  Restriction restriction = Restriction::None;
  std::string ledger_account;
  std::string cnab_prefix;
  bool active = true;  // what the form chose; the closing date follows it on update
};

// The bank key: company code and the zero-filled bank code.
std::string bank_key(const std::string& bank_code);
// The account key: bank key and the account code as typed.
std::string account_key(const std::string& bank_code, const std::string& account_code);

class BankAccountStore {
 public:
  // The ordinary account of the key; nullopt when there is none (credit accounts included).
  std::optional<BankAccount> load(const std::string& key);
  // Inserts the account under its composed key when `key` is empty (false, with nothing
  // written, when the key is taken), else updates the row of `key`; true when written.
  bool save(const std::string& key, const BankAccount& account);
  // Deletes the account unless movements, transfers or cheques still name it (the user is
  // told); true when deleted.
  bool remove(const std::string& key);

  // The bank's name by its key; empty when there is none.
  std::string bank_name(const std::string& bank_pkey);
  // The bank's code and name by its key; nullopt when there is none.
  struct Bank {
    std::string code;
    std::string desc;
  };
  std::optional<Bank> bank(const std::string& bank_pkey);
  // The descriptions of the bank-account types, in their code order.
  std::vector<std::string> type_descriptions();
};

}  // namespace finance::banks
