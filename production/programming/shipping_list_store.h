// The store of shipping-list programmings (kind 3): the component lines of an order with
// what earlier programmings loaded and cancelled of them, and the insert of a new list with
// one row per line loaded or cancelled, numbered inside the saving transaction under the
// order's lock so that two workstations never share a sequence.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace production::shipping {

struct Line {
  std::string code, desc, unit, product, line;
  double per_unit = 0, total = 0, loaded = 0, cancelled = 0;
  double pending() const { return total - (loaded + cancelled); }
};
// The order's own lines that are no service, by component code.
std::vector<Line> order_lines(db::Connection& conn, const std::string& pror_pkey);

// The order's number, "/" and its programmings counted plus one.
std::string next_sequence(db::Connection& conn, const std::string& pror_pkey);

// The share of the order's lines the list loads: each line counts by the part of its total
// loaded (at most all of it), so lines of different units weigh alike; 0 without totals.
double finished_share(const std::vector<Line>& lines, const std::vector<double>& load);

struct NewList {
  std::string order, memo, user;
  double percent = 0;
  std::vector<Line> lines;
  std::vector<double> load, cancel;  // by line
};
struct SavedList {
  std::string key, sequence;
};
// Nothing is written when no line is loaded or cancelled (nothing returned).
std::optional<SavedList> insert_list(db::Connection& conn, const NewList& list);

// One row of a pending list, for its detail.
struct DetailRow {
  std::string code, desc, unit, product, warehouse, history;
  double loaded = 0, cancelled = 0;
};
std::vector<DetailRow> list_rows(db::Connection& conn, const std::string& prom_pkey);
std::string list_sequence(db::Connection& conn, const std::string& prom_pkey);
std::string list_order(db::Connection& conn, const std::string& prom_pkey);

enum class RowChange { Done, Gone, NotPending };
// Sets the loaded (or, with `cancelled`, the cancelled) quantity of a row, or removes it, in
// one transaction that locks the list and finds it still pending (neither linked nor
// cancelled meanwhile). `order` gets the list's production order.
RowChange set_row_quantity(db::Connection& conn, const std::string& prhy_pkey, bool cancelled,
                           double quantity, std::string& order);
RowChange remove_row(db::Connection& conn, const std::string& prhy_pkey, std::string& order);

}  // namespace production::shipping
