// The customer-service campaign events of an invoice: the running campaigns, the invoice's
// target (its supplier, or else its customer) with the target's address and name, and the
// recording of one event with its invitation mail, both in one transaction.
#pragma once

#include <string>
#include <vector>

namespace invoicing::sac {

// What template bodies carry where the event's own link goes.
inline constexpr const char* kLinkPlaceholder = "http://www.exemplo.com.br/campanha";

struct Campaign {
  int id = 0;
  std::string name;
};
std::vector<Campaign> running_campaigns();

struct Target {
  std::string cust_fkey, dist_fkey;  // one of them, or neither
  std::string email, name;
};
Target invoice_target(const std::string& fiou_pkey);

// The event's link: the campaign's pattern with "{ID}" replaced by a new id, without braces,
// in lower case; empty id when the campaign is gone.
struct NewEvent {
  std::string id, url;
};
NewEvent new_event(int campaign);

// Records the event and queues its mail, built from the campaign's template.
void record_event(const std::string& fiou_pkey, int campaign, const NewEvent& event,
                  const Target& target);

}  // namespace invoicing::sac
