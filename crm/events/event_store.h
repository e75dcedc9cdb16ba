// The reads of the CRM event form and lists: an event row with its owner's and last editor's
// names, its participants, the history of a document or party, the categories offered, the
// number of a bound document and the document of a typed number, employees; and the check
// that decides whether the user may change or delete an event. Writes go through Cls_CRM.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace crm {

// The kinds an event is bound to, in the order of the form's entity list.
enum class EntityKind {
  Free,
  Customer,
  Supplier,
  Invoice,
  Budget,
  ServiceOrder,
  SellOrder,
  BuyOrder,
  ProductionOrder,
  Payable,
  Receivable,
};

// The list text of a kind ("EVENTO LIVRE" ... "TÍTULO A RECEBER").
const char* entity_text(EntityKind kind);
// The kind that opens the form in `mode` (1 free ... 11 receivable; other modes free).
EntityKind kind_of_mode(int mode);
// The mode of a kind (the inverse of kind_of_mode).
int mode_of_kind(EntityKind kind);

// The ten keys an event may be bound to.
struct BoundKeys {
  std::string cust, dist, oser, vivi, sebu, fiou, buyo, pror, topa, tore;
  // The key of a kind; null for a free event.
  std::string* of(EntityKind kind);
  const std::string* of(EntityKind kind) const;
  bool any() const;
};

struct StoredEvent {
  std::string key, id, owner_key, owner_name, updater_name;
  BoundKeys keys;
  std::optional<vb::DateTime> start, end, updated;
  std::string subject, place, memo, priority, category, responsible;
  vb::Currency value;
  bool particular = false, personal = false, occupation = false, concluded = false,
       archived = false;
};

struct Participant {
  std::string name, email, employee_key;
};

struct Category {
  std::string key, name;
};

struct HistoryRow {
  std::optional<vb::DateTime> start;
  std::string owner_name, event_key, owner_key;
};

struct Employee {
  std::string key, code, name, email;
};

// Why the user may not change the event, or empty when he may: an archived event for anybody,
// a private event for all but its owner.
std::string change_refusal(const StoredEvent& event, const std::string& user_key);
inline constexpr const char* kArchivedText =
    "ATENÇÃO! Este evento está em Arquivo Morto e não pode ser alterado.";
inline constexpr const char* kOwnerOnlyText =
    "ATENÇÃO! Somente o proprietário [###] pode alterar este evento.";

class EventStore {
 public:
  std::optional<StoredEvent> load(const std::string& event_key) const;
  std::vector<Participant> participants(const std::string& event_key) const;
  // The categories offered on the event form (usable on free events or service orders).
  std::vector<Category> offered_categories() const;
  long category_color(const std::string& category_key) const;
  // The events of the first bound key (service order, sales order, budget, invoice, purchase
  // order, customer, supplier, production order, payable, receivable), by start and number;
  // nothing when no key is bound.
  std::optional<std::vector<HistoryRow>> history(const BoundKeys& keys, bool all_of_customer) const;
  // The stored number of the document or party of `kind` with this key (trimmed); empty when
  // there is none.
  std::string number_of(EntityKind kind, const std::string& key) const;
  // The key of the document or party of `kind` with this number, in key order when two sites
  // share it; the number is tried again zero-filled where the kind has a width.
  struct Found {
    std::string key, number;
  };
  std::optional<Found> find_by_number(EntityKind kind, const std::string& number) const;
  std::optional<Employee> employee(const std::string& key) const;
  std::string employee_of_user(const std::string& user_key) const;
  std::string user_name(const std::string& user_key) const;
  std::string customer_name(const std::string& cust_pkey) const;
  // The subject and place of a service order's scheduling: its number and its customer's alias.
  std::pair<std::string, std::string> service_order_schedule(const std::string& oser_pkey) const;
  bool exists(const std::string& event_key) const;
  // Whether the document or party of `kind` with this key is there.
  bool document_exists(EntityKind kind, const std::string& key) const;
  // Inside the caller's transaction: locks the event's row and says why the user may not
  // change or delete it (change_refusal), empty when he may or the event is not there.
  std::string lock_for_change(const std::string& event_key, const std::string& user_key) const;
};

}  // namespace crm
