// The cheque dialog's reads: banks and registered cheques with their bank.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "finance/settlement_desk/desk_cheque.h"

namespace finance::settlement {

struct BankName {
  std::string code, description;
};
// Empty fields when there is no such bank.
BankName bank_by_key(const std::string& bank_pkey);

// The first registered cheque of that bank key, agency, account and number.
std::optional<DeskCheque> registered_cheque(const std::string& bank_pkey, const std::string& agency,
                                            const std::string& account, const std::string& number);
// The registered cheques with those keys, in the order given; missing keys are skipped.
DeskCheques registered_cheques(const std::vector<std::string>& keys);
std::optional<DeskCheque> cheque_by_key(const std::string& key);

}  // namespace finance::settlement
