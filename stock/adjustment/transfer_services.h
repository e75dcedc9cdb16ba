// What the CRM area installs for the warehouse transfer, held by the session and empty until
// installed: the event form opened on the protocol of a direct transfer (its moved lines), for
// the user to record it as an event. Shows the form modally and returns when it closes.
#pragma once

#include <functional>
#include <string>

namespace stock::transfer {

struct TransferServices {
  std::function<void(const std::string& protocol)> protocol_event;
};

TransferServices& transfer_services();

}  // namespace stock::transfer
