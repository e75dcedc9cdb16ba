// The CF-e SAT of an outgoing document through the connector: issue (local SAT or cloud), its
// reprint and its cancellation, and the checks the cloud waiting window polls. The consumer's
// opening dialog and the cloud waiting window belong to the counter sale; it installs them
// here (without them the stored consumer is kept and a cloud request stays unconfirmed).
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace fiscal {

struct SatConsumer {
  bool legal_entity = false;
  std::string document;  // CPF or CNPJ as shown (a person's cut to 11 characters)
  std::string name;
};

struct SatDialogs {
  // The opening dialog: the consumer as the user confirmed it, nullopt when cancelled.
  std::function<std::optional<SatConsumer>(const SatConsumer& shown)> open_coupon;
  // The cloud waiting window for an issue (cancellation false) or a cancellation: true when
  // the status it polls was confirmed before it closed.
  std::function<bool(const std::string& fiou_pkey, bool cancellation)> cloud_wait;
};
SatDialogs& sat_dialogs();

}  // namespace fiscal
