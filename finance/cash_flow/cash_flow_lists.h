// The lists the realised cash-flow screen picks its filters from: the bank accounts, the
// settlement movement types with their reversal flag, and the cash-flow accounts marked to stay
// out of the cash flow. Read on the session's connection; every value is bound.
#pragma once

#include <string>
#include <vector>

namespace finance::cash_flow {

struct BankAccountEntry {
  std::string bank;  // "001-BANCO DO BRASIL"
  std::string code;
  std::string key;
};

struct MovementTypeEntry {
  std::string code;
  std::string desc;
  std::string key;
  bool reversal = false;
};

struct AccountEntry {
  std::string key;
  std::string desc;
};

// The company's own accounts, or with `with_credit_accounts` the customers' and suppliers'
// credit accounts too, by bank code.
std::vector<BankAccountEntry> bank_accounts(bool with_credit_accounts);
// The active settlement types, by code.
std::vector<MovementTypeEntry> settlement_types();
// The cash-flow accounts kept out of the cash flow.
std::vector<AccountEntry> ignored_cash_flow_accounts();
// The description of a cash-flow account, of that nature ("I", "D") when one is given; "" when
// there is none.
std::string cash_flow_desc(const std::string& key, const std::string& nature = {});

// Every movement type that settles titles, reversal or not, in code order.
std::vector<MovementTypeEntry> settling_types();
// The description of a settling movement type of that kind (reversal or not); "" when none.
std::string settling_type_desc(const std::string& key, bool reversal);
// The bank's description; "" when there is none.
std::string bank_desc(const std::string& key);
// The accounts of a bank (code, key), and every account as "bank code - account code".
std::vector<AccountEntry> accounts_of_bank(const std::string& bank_key);
std::vector<AccountEntry> every_bank_account();
// "001 - C/C: 1234      : " of an account; "" when there is none.
std::string analysis_caption(const std::string& account_key);
// "BANCO DO BRASIL[1234]" of a bank account; "" when there is none.
std::string bank_account_label(const std::string& account_key);
// The title positions as "code - description".
std::vector<std::string> positions();

}  // namespace finance::cash_flow
