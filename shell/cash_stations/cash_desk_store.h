// The cash-desk workstations (`CashDesk_Account_Specific`): the computers that may open and
// close a cash, each bound to the bank account that is its cash account. Rows are only added
// and removed. Workstation names compare without case, as computer names do. Statements run on
// the session's connection; errors reach the caller.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// A bank account that a workstation may be bound to, with its bank.
struct CashDeskAccountChoice {
  std::string key;  // bacc_pkey
  std::string bank_code;
  std::string bank_name;
  std::string account_code;
  std::string owner_name;
};

// A listed workstation; `account_owner` is the owner name of its bound account.
struct CashDeskStation {
  std::string key;  // csac_pkey
  std::string workstation;
  std::string description;
  std::string account_owner;
};

// Every bank account joined to its bank, whatever its branch, in bank code order.
std::vector<CashDeskAccountChoice> cash_desk_account_choices();

// The workstations whose account still exists, in workstation name order (without case).
std::vector<CashDeskStation> cash_desk_stations();

// Inserts a workstation, its name and description trimmed, in one transaction; returns its key.
// The same workstation name may be added more than once.
std::string add_cash_desk_station(std::string_view workstation, std::string_view description,
                                  std::string_view account_key);

// Deletes the workstation row of that key, in one transaction.
void remove_cash_desk_station(std::string_view key);

}  // namespace shell
