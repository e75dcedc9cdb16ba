// The statements of the products' tree levels: the technical sheets read as edges from each
// assembled product to its components, the levels written back, and the level by level cost
// roll-up of the assembled products with its cost log rows. Keys and levels travel as packed
// list parameters; the writes join the caller's transaction.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace products {

// One item of a technical sheet: the assembled product and the component, each with its key
// and trimmed code; whether the component has a sheet of its own.
struct SheetEdge {
  std::string parent_key, parent_code;
  std::string child_key, child_code;
  bool child_has_sheet = false;
};
std::vector<SheetEdge> read_sheet_edges(db::Connection& conn);

// Products of `keys` get the level beside them; every other product with a level gets 0. Rows
// already holding their level are not written.
void write_tree_levels(db::Connection& conn, const std::vector<std::string>& keys,
                       const std::vector<std::string>& levels);

// The levels at or above `start_level` that hold assembled products not kept out of the
// reprocessing, deepest first, each with its number of products.
std::vector<std::pair<int, long>> tree_levels_to_cost(db::Connection& conn, int start_level);

struct TreeLevelRollUp {
  bool skip_services = false;     // components that are services do not count
  bool skip_direct_sale = false;  // components of the direct-sale family do not count
  bool sale_price = false;        // also prices 1 to 4 from their markups
  bool skip_zero_cost = false;    // a sum not above zero leaves the product alone
  std::string user_key;           // of the cost log rows
  std::string build;              // the program build of the log rows
};
// The sheets' items of the level take their components' costs, and the level's products the
// sum as replacement cost (and prices), each change with its cost log row.
void roll_up_tree_level(db::Connection& conn, int level, const TreeLevelRollUp& options);

// Products without a level get 0.
void clear_unset_tree_levels(db::Connection& conn);

}  // namespace products
