// Follow-up events the system leaves by itself on an order or a budget (a postponed line, an
// acceptance entered or removed): one CRM_Follow_Up row with its participants, and the alerts
// of its owner, responsible and participants. Written on the caller's connection, inside the
// caller's transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace sales::follow_up {

struct Participant {
  std::string name, mail, employee;
};

// A private, priority-1 ("A") event of no category, not concluded, not occupying the agenda.
struct Event {
  std::string vivi_pkey;  // the linked order (written before the budget when both are set)
  std::string sebu_pkey;  // the linked budget
  std::optional<vb::DateTime> start, end;
  std::string subject, memo;
  std::string responsible;  // the responsible employee; empty for none
  std::string owner;        // the owner user; empty for the logged-in user
  std::vector<Participant> participants;
};

// Inserts the event (the linked document's customer with it) and returns its key.
std::string add_event(db::Connection& conn, const Event& event);

// Replaces the event's alerts: one for the owner's employee (unless shown on the wall), one for
// the responsible employee when it is another (or on the wall) and one per participant's
// employee, each `minutes` before the event's start.
void add_alert(db::Connection& conn, const std::string& event_key, int minutes, bool wall);

}  // namespace sales::follow_up
