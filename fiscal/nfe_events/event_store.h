// The reads and writes of the event dialogs: the document they act on, an event row's
// sequence and answered status, and the deletion of a row that was refused or never answered.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace fiscal::nfe_events {

struct EventDocument {
  std::string access_key;
  std::string site;
};
std::optional<EventDocument> event_document(const std::string& fiou_pkey);

// The sequence of the event row; 0 when it is gone.
long event_sequence(const std::string& fdov_pkey);

// The status an answered event row holds, with its description in the status table; a status
// the table does not know is described as unknown, with the authority's own reason when its
// answer gave one, and counts as a rejection.
struct EventStatus {
  std::string cstat;
  std::string description;
  bool rejection = true;
};
EventStatus event_status(const std::string& fdov_pkey);

void delete_event(const std::string& fdov_pkey);

// The wait between two looks into the transmitter's folder (1,000 ms each); tests install
// their own so that no test waits on the clock. Session state.
struct EventWait {
  std::function<void(long milliseconds)> wait;
};
EventWait& event_wait();

}  // namespace fiscal::nfe_events
