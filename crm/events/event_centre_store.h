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
  std::vector<ListEntry> active_employees() const;
  std::vector<ListEntry> active_users() const;
  std::vector<ListEntry> categories() const;
  // Inverts the archive flag of each event from the state the user saw (`archived`), in one
  // transaction; an event another user changed meanwhile is left as it is. The number inverted.
  long toggle_archive(const std::vector<std::pair<std::string, bool>>& shown) const;
};

}  // namespace crm
