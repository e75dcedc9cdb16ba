// The reads and the archive flag of the CRM event centre: the events the filters ask for (or
// the undated, recurring ones) with their document, party, responsible, category and owner, the
// filter lists, and the archive toggle. Every filter value is bound as a parameter; a personal
// event is listed only for its owner, whatever the filters.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace crm {

// The kinds of binding the centre filters by (the entity list after "<TODOS>").
enum class CentreKind {
  All,
  Free,
  Customer,
  Supplier,
  Invoice,
  Budget,
  ServiceOrder,
  ProductionOrder,
  SellOrderAll,
  SellOrderPending,
  BuyOrder,
};

struct CentreFilters {
  long id = 0;  // above 0: this event alone
  CentreKind kind = CentreKind::All;
  std::vector<std::string> customers;
  bool by_end = false;  // the period applies to the end instead of the start
  std::optional<vb::DateTime> from, to;
  enum class Progress { All, Concluded, Open } progress = Progress::Open;
  enum class When { All, Future, Overdue } when = When::All;
  enum class Priority { All, High, Low } priority = Priority::All;
  std::string subject, place, memo;
  std::string responsible, owner, category;  // keys; empty for all
};

struct CentreRow {
  std::string id, document, relation, subject, responsible, customer_alias, category, owner_name,
      supplier_alias, memo, event_key, owner_key, order_type;
  std::optional<vb::DateTime> start, end;
  bool concluded = false, archived = false, reminded = false;
  long category_color = -1;
};

// An event as the agenda's calendar shows it. The notes name what the event is bound to: the
// first of service order, sales order, budget, issued invoice, purchase order, customer,
// supplier and production order that is set, with the event's customer (or supplier, or the
// order's product) on a second line; the memo, in capitals, when it is bound to none of them.
struct CalendarRow {
  std::string key, subject, place, notes, responsible_key, owner_key;
  vb::DateTime start, end;
  bool particular = false, reminded = false;
};

// What the notes of a calendar item are made of.
struct CalendarLinks {
  std::string oser, vivi, sebu, fiou, buyo, cust, dist, pror;  // numbers of the bound documents
  bool has_oser = false, has_vivi = false, has_sebu = false, has_fiou = false, has_buyo = false,
       has_cust = false, has_dist = false, has_pror = false;
  std::string customer_alias, supplier_alias, product_code, product_text, memo;
};
std::string calendar_notes(const CalendarLinks& links);

struct ListEntry {
  std::string key, text;
};

class EventCentreStore {
 public:
  // The condition of the filters (without WHERE) and its values; `user` sees his personal events.
  static std::string condition(const CentreFilters& f, const std::string& user,
                               std::vector<db::Value>& values);
  std::vector<CentreRow> events(const CentreFilters& f, const std::string& user) const;
  // The events without dates (the recurring models), the filters left out.
  std::vector<CentreRow> recurring(const std::string& user) const;
  // The dated events the filters ask for whose owner is a user, grouped by responsible (the
  // events without one form their own group) and by start within each.
  std::vector<CalendarRow> calendar(const CentreFilters& f, const std::string& user) const;
  // Writes the new start and end of an event moved or resized in the calendar, and nothing
  // else, after locking it: the refusal (an archived event, another owner's private event)
  // when the user may not change it, empty when it was written or is gone.
  std::string move_event(const std::string& event_key, vb::DateTime start, vb::DateTime end,
                         const std::string& user) const;
  std::vector<ListEntry> active_employees() const;
  std::vector<ListEntry> active_users() const;
  std::vector<ListEntry> categories() const;
  // Inverts the archive flag of each event from the state the user saw (`archived`), in one
  // transaction; an event another user changed meanwhile is left as it is. The number inverted.
  long toggle_archive(const std::vector<std::pair<std::string, bool>>& shown) const;
};

}  // namespace crm
