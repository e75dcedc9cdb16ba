// The reads of the referenced-note dialogs: an own outgoing note by series and number, another
// company's incoming note by issuer, series and number, the parties' names, the movement types
// a referenced note may take and the incoming-note items still open for reference. Every value
// reaches SQL as a parameter; nothing here writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::referenced {

// A note found by the search, as its result panels show it.
struct FoundNote {
  std::string key;  // `fiou_pkey` or `fiin_pkey`
  std::string party, state, access_key, model;
  std::optional<vb::DateTime> date;
  vb::Currency value;
};

// The own note of that series and number (the lowest key when several branches have one).
std::optional<FoundNote> own_note(const std::string& series, const std::string& number);
// The incoming note of the customer (or supplier) of that key, of that number and, when given,
// series (the lowest key when several match).
std::optional<FoundNote> other_note(bool customer, const std::string& party_key,
                                    const std::string& series, const std::string& number);

struct PartyName {
  std::string code, name;
};
// A customer's code and `cust_desc` (or `cust_alia` with `alias`); a supplier's code and
// `dist_alia`.
std::optional<PartyName> customer_name(const std::string& cust_pkey, bool alias);
std::optional<PartyName> supplier_alias(const std::string& dist_pkey);

struct MovementEntry {
  std::string code, description;
};
// Active movement types that issue a note, by description.
std::vector<MovementEntry> note_movement_types();

// An incoming-note item open for reference.
struct OpenItem {
  std::string note, bar_code, description, unit, fiit_pkey, product, warehouse;
  double quantity = 0, referenced = 0;
  double unit_price = 0;
};
// The items of those keys whose referenced quantity differs from their own, by note number
// and item key.
std::vector<OpenItem> open_items(const std::vector<std::string>& fiit_keys);

}  // namespace invoicing::referenced
