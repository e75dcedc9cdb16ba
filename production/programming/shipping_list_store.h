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

}  // namespace production::shipping
