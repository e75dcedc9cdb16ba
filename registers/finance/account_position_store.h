// AccountPositionStore: the title positions (Account_Position) with the settings the title
// console and the cash flow obey. Key = company code + the code zero-filled to three
// characters; every value is bound.
#pragma once

#include <optional>
#include <string>

namespace registers {

struct AccountPosition {
  std::string code;
  std::string desc;
  long color = 0;
  bool desconto_titulo = false;
  bool agrupamento_isolado = false;
  long dias_fluxo = 0;
  bool ignorar_fluxo = false;
};

class AccountPositionStore {
 public:
  std::optional<AccountPosition> load(const std::string& key);
  // Inserts when `key` is empty, else updates the editable columns of `key`; true when a row
  // was written.
  bool save(const std::string& key, const AccountPosition& position);
  // Deletes unless titles or purchase orders still point to the position (the user is told).
  bool remove(const std::string& key);
};

}  // namespace registers
