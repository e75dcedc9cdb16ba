// The statements the customer and supplier registers share, over the description of each
// (party_kind.h): a record's row, the lists both offer, the deletion of a record with its
// dependants, the mass change's one UPDATE and the browser grid's statement frame. Each
// register's own statements stay in its store.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "registers/common/browser_filters.h"
#include "registers/party/party_kind.h"

namespace db {
class Connection;
class Error;
}  // namespace db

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

// A record's code, name and alias as stored; all empty when no record has the key.
struct CodeNameAlias {
  std::string code;
  std::string name;
  std::string alias;
};
CodeNameAlias code_name_alias(const PartyKind& kind, const std::string& key);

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
// The lines of business with every column, by description and key.
db::Recordset open_lines_of_business();
std::vector<ListEntry> payment_terms(ListText text = ListText::AsStored);  // in code order

// The key of the record that comes first in `direction` (0 first, 1 last, 2 previous to
// `value`, 3 next after `value`) by code or by name, ignoring case and, for names, accents; the
// records of every company count, records without a name or code come first in ascending
// order and ties go by key. Empty when none.
enum class NavigateBy { Code, Name };
std::string navigate(const PartyKind& kind, int direction, NavigateBy by, const std::string& value);

// A typed code as stored: trimmed and filled with "0" on the left to six characters.
std::string manual_code(std::string_view typed);
// The code of a new record of `company`, on `conn` inside its transaction: the register's
// next all-digit code (the numbering lock serialises workstations until the commit) or the
// typed code, filled to six characters. Empty when the typed code already belongs to a
// record, as typed or as filled.
std::string new_code(db::Connection& conn, const PartyKind& kind, bool automatic,
                     std::string_view typed, const std::string& company);

// Raises std::invalid_argument naming the first value whose column is not one of `columns`.
template <class Columns, class Values>
void require_known_columns(const Columns& columns, const Values& values, std::string_view what) {
  for (const auto& [name, value] : values) {
    bool known = false;
    for (const auto& column : columns) known = known || name == column.name;
    if (!known)
      throw std::invalid_argument("coluna de " + std::string(what) + " desconhecida: " + name);
  }
}

// One record's save: its columns, each a bound value or a server expression, written as one
// INSERT of a new record or one UPDATE of the stored one that names only these columns.
class RecordWrite {
 public:
  // The bound value, written as `before` + the parameter + `after` when they are given.
  void value(std::string column, db::Value value, std::string_view before = {},
             std::string_view after = {});
  void expression(std::string column, std::string expression);
  // The statement writes only while `user_key` holds the right on the register's card (insert
  // for a new record, edit for a stored one), checked in the statement itself, so no query of
  // its own; execute then writes no row without it.
  void require_right(std::string user_key) { right_user_ = std::move(user_key); }
  // Runs the statement on `conn`; the number of rows written (0: the stored record is gone, or
  // the right asked for is not held).
  std::int64_t execute(db::Connection& conn, const PartyKind& kind, bool is_new,
                       const std::string& key);

 private:
  std::vector<std::string> names_;
  std::vector<std::string> expressions_;
  std::vector<db::Value> params_;
  std::optional<std::string> right_user_;
};

// A text[] literal of the keys, every element quoted, for one bound parameter.
std::string text_array(const std::vector<std::string>& keys);

// What a deletion clears besides the contacts, the CRM events and their alerts and
// participants, which every party has: `before` runs first, then `calls`, `crm_extras` before the
// events themselves. Each statement takes the record's key as $1.
struct Dependants {
  std::vector<const char*> before;
  // Run after `before`, on the session's connection with the record's key: the dependants of
  // other areas, deleted through the services those areas install.
  std::vector<std::function<void(db::Connection&, const std::string&)>> calls;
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
// Inside the caller's transaction: locks the records of the keys in key order, so that two
// workstations changing overlapping sets in several statements wait for each other instead of
// deadlocking.
void lock_records(const PartyKind& kind, const std::vector<std::string>& keys);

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

// The conditions of the filters both browsers have, on the register's columns, in the panel's
// order: the picked records, the person kind, the kind of party, the status, the three names,
// the line of business, phone and fax, the state registration and the RG.
void add_shared_conditions(browser_filters::ConditionBuilder& b, const PartyKind& kind,
                           const browser_filters::PartyFilters& f);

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
// Where the marking box, the key and the trade name stand in both grids.
inline constexpr int kMarkColumn = 0;
inline constexpr int kKeyColumn = 1;
inline constexpr int kTradeNameColumn = 4;

// The hidden contact and address columns both grids show in this order: phone to country.
const std::vector<GridColumn>& address_grid_columns();
// How a grid's leading columns differ: the marking box's caption and the names' widths.
struct LeadingColumns {
  const char* mark_caption;
  int company_name_width;
  int trade_name_width;
};
// A browser grid's columns: the leading ones both grids open with (c0 to c10, as
// leading_grid_values), `documents`, the address columns, then `rest`.
std::vector<GridColumn> grid_columns(const PartyKind& kind, LeadingColumns leading,
                                     const std::vector<GridColumn>& documents,
                                     const std::vector<GridColumn>& rest);
// A browser grid's values: the leading ones, then `rest`.
std::vector<std::string> grid_values(const PartyKind& kind,
                                     std::initializer_list<const char*> rest);

}  // namespace registers::party
