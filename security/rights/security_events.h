// The rows of `Security_Events` and `Security_Events_Item`: recording a request and its items,
// deleting it, finding the latest release of a sales order, and releasing a request at the
// asking workstation or at another one, where the release screen and the waiting pending
// dialog meet through the event row alone. Also the directive check of a releasing user.
// Every routine runs its statements on the connection given, inside whatever transaction is
// open there; errors reach the caller.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace security {

// A new key from the server ("SELECT NEWID() AS Id").
std::string new_guid(db::Connection& conn);

struct SecurityEventRow {
  std::string seev_pkey;
  std::string docu_numb;
  bool access = false;
  std::string cuse_request;
  std::string cuse_access;  // blank: NULL
  std::string vivi_fkey;    // blank: NULL
  std::string comp_name;    // the requesting workstation
  std::string memo;
  std::optional<vb::DateTime> access_date;  // none: NULL
  std::string comp_name_access;             // trimmed; blank: NULL
};
// Inserts the event, created now by the server's clock.
void insert_event(db::Connection& conn, const SecurityEventRow& row);
// One item of the event; a blank function name is written NULL, any other trimmed.
void insert_event_item(db::Connection& conn, std::string_view seev_pkey,
                       std::string_view description, std::string_view function_name);
// A record of something the security wants kept (a refused login), with nothing to release:
// seev_access 2, so neither the waiting list nor the release history shows it.
inline constexpr int kEventRecordOnly = 2;
struct SecurityNotice {
  std::string document;     // seev_docu_numb
  std::string user_key;     // blank: NULL
  std::string workstation;  // seev_comp_name
  std::string memo;
};
void record_security_notice(db::Connection& conn, const SecurityNotice& notice);

// Deletes the event and its items.
void delete_event(db::Connection& conn, std::string_view seev_pkey);
// Deletes the workstation's requests still waiting (those its program left when it ended while
// a request was open).
void delete_waiting_events_of(db::Connection& conn, std::string_view workstation);
// Binds the event to a sales order.
void bind_event_to_order(db::Connection& conn, std::string_view seev_pkey,
                         std::string_view vivi_pkey);

struct EarlierRelease {
  std::string seev_pkey;
  vb::DateTime access_date;
};
// The most recently released event of the sales order (any event of it with a release date).
std::optional<EarlierRelease> latest_release_of_order(db::Connection& conn,
                                                      std::string_view vivi_pkey);
// Copies who released `from_key`, when and where, onto `to_key`.
void copy_release(db::Connection& conn, std::string_view to_key, std::string_view from_key);

// The asking workstation completes a release: released by `user_key` now, at `workstation`
// unless another workstation's release is already recorded.
void complete_release(db::Connection& conn, std::string_view seev_pkey, std::string_view user_key,
                      std::string_view workstation);
// The waiting dialog's poll: who released the event, once it is released.
std::optional<std::string> released_by(db::Connection& conn, std::string_view seev_pkey);
// The release screen releases a waiting event at `workstation`. False when the event is no
// longer waiting (released meanwhile, or given up and deleted by its workstation).
bool release_waiting_event(db::Connection& conn, std::string_view seev_pkey,
                           std::string_view user_key, std::string_view workstation);
// The distinct directives the event's items name, trimmed, blanks left out.
std::vector<std::string> event_directives(db::Connection& conn, std::string_view seev_pkey);

// Of `function_names` (blank ones are skipped, each name counted once), those not granted to
// the user personally, in the order given.
std::vector<std::string> missing_directives(db::Connection& conn, std::string_view user_key,
                                            const std::vector<std::string>& function_names);

// The description lines of an event's items, trimmed.
std::vector<std::string> event_item_lines(db::Connection& conn, std::string_view seev_pkey);

// The users who asked for (Requester) or released (Releaser) any event, by name, each once.
enum class EventUser { Requester, Releaser };
struct EventUserEntry {
  std::string key;   // trimmed
  std::string name;  // trimmed
};
std::vector<EventUserEntry> event_users(db::Connection& conn, EventUser who);

// The events still waiting for a release, oldest first.
struct WaitingEvent {
  std::string requester;  // the asking user's name, trimmed
  std::string seev_pkey;
  std::string docu_numb;
  std::string memo;
};
std::vector<WaitingEvent> waiting_events(db::Connection& conn);

// The released events that pass the filter, in the order of their release.
struct ReleasedFilter {
  std::string requester;                  // a user key, or empty for anyone
  std::string releaser;                   // a user key, or empty for anyone
  std::optional<vb::DateTime> first_day;  // with last_day: released within those whole days
  vb::DateTime last_day;
  std::string document;  // contained in the document number as typed (no wildcards)
};
struct ReleasedEvent {
  db::Value docu_numb, requester, access_date, releaser, memo, seev_pkey, comp_name,
      comp_name_access, regi_date;
};
std::vector<ReleasedEvent> released_events(db::Connection& conn, const ReleasedFilter& filter);

}  // namespace security
