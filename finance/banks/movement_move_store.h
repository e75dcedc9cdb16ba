// MovementMoveStore: what the move of one bank movement to another account reads and writes:
// the movement with its account's bank, and the relinking of the settlement movements and
// cheque links from the old movement to the new one before the old row is deleted. The move
// runs inside its caller's transaction. Every value is bound.
#pragma once

#include <optional>
#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::banks {

struct StoredMovement {
  std::string key;
  std::string account;
  std::string bank_code;  // the account's bank code
  std::string bank_desc;
  std::string account_code;
  bool reconciled = false;
  vb::DateTime reference;
  std::string document;
  vb::Currency value;  // signed
  std::string history;
  std::string transfer_key;
  std::string reversed_key;
  std::string history_key;
  std::string payment_type;
};

class MovementMoveStore {
 public:
  // With `lock`, the row stays locked until the transaction ends.
  std::optional<StoredMovement> load(const std::string& key, bool lock = false);
  // Points what named the old movement at the new one and deletes the old row.
  void relink_and_delete(const std::string& old_key, const std::string& new_key);
};

}  // namespace finance::banks
