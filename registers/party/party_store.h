// The statements the customer and supplier registers share, over the description of each
// (party_kind.h): a record's row, the lists both offer, the deletion of a record with its
// dependants, the mass change's one UPDATE and the browser grid's statement frame. Each
// register's own statements stay in its store.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"
#include "registers/party/party_kind.h"

namespace db {
class Error;
}

namespace registers::party {

// A record's whole row by lower-case column name, with the name of the user of its last change.
struct PartyRow {
  std::map<std::string, db::Value> columns;
  std::string user_name;  // `cuse_desc` of the user in `<prefix>cuse_fkey`; empty when none

  // The column's value; Null for a column the row does not have.
  db::Value operator[](const std::string& column) const;
};

// The row of `key`, or nothing when the register has no record of that key. Raises what the
// server raises.
std::optional<PartyRow> read_row(const PartyKind& kind, const std::string& key);

// An entry of a choice list: its shown text and its key (trimmed).
struct ListEntry {
  std::string text;
  std::string key;
};
enum class ListText { AsStored, Trimmed };
// The entries of a statement whose first column is the text and second the key.
std::vector<ListEntry> read_list(const std::string& sql, ListText text = ListText::AsStored);
// The lists both registers offer, on the session's connection.
std::vector<ListEntry> sellers(ListText text = ListText::AsStored);            // by short name
std::vector<ListEntry> lines_of_business(ListText text = ListText::AsStored);  // by description
std::vector<ListEntry> payment_terms(ListText text = ListText::AsStored);      // in code order

// A text[] literal of the keys, every element quoted, for one bound parameter.
std::string text_array(const std::vector<std::string>& keys);

// What a deletion clears besides the contacts, the CRM events and their alerts and
// participants, which every party has: `before` runs first, `crm_extras` before the events
// themselves. Each statement takes the record's key as $1.
struct Dependants {
  std::vector<const char*> before;
  std::vector<const char*> crm_extras;
};
// Deletes the record with its dependants in one transaction (joining the caller's), after the
// session user's delete right on the register's card. When a foreign key refuses the row
// (documents name it) every deletion is undone, the caller's transaction stays usable and
// `error` gets `refusal` of the server's error. False with the reason in `error` on any
// failure.
bool delete_record(const PartyKind& kind, const std::string& key, const Dependants& dependants,
                   const std::function<std::string(const db::Error&)>& refusal, std::string& error);

// The mass change's one UPDATE of every record of `keys`: the change date by the server's
// clock, `user_key` as the user of the change, the `fixed` assignments, then every value set.
class MassUpdate {
 public:
  MassUpdate(const PartyKind& kind, const std::vector<std::string>& keys, std::string user_key,
             std::string_view fixed = {});
  // `column` = the value, cast to `cast` when given.
  void set(std::string_view column, db::Value value, const char* cast = nullptr);
  // Runs the statement in one transaction (`source` names it for the trace), after the user's
  // edit right on the register's card. Returns the number of records changed. Raises
  // security::AccessDenied without the right and what the server refuses, with nothing
  // written.
  long apply(std::string_view source);

 private:
  const PartyKind& kind_;
  std::string user_key_;
  std::string set_;
  std::vector<db::Value> params_;
};

// The grid values both browsers open with, c0 to c10: the marking box, the key, the code, the
// company and trade names, the person kind, the CNPJ or CPF punctuated, the city, the state,
// the kind of party and the line of business.
std::vector<std::string> leading_grid_values(const PartyKind& kind);
// The browser grid's statement: the values as c0, c1 ..., the register's table with its
// document's digits (`dg.d`) and the `joins`, the condition when there is one, ordered by the
// company name (records without one first) and the key; with `limit` above 0 only that many.
std::string grid_statement(const PartyKind& kind, const std::vector<std::string>& values,
                           std::string_view joins, const std::string& condition, int limit);

// One column of a browser grid, in result order.
struct GridColumn {
  const char* caption;
  bool shown;  // shown by default
  int align;   // -1 the control's default, else vbLeftJustify or vbCenter
  int width;   // share of the grid width; 0 the control's default
};
// The hidden contact and address columns both grids show in this order: phone to country.
const std::vector<GridColumn>& address_grid_columns();

}  // namespace registers::party
