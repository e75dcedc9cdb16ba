// The store of the programmings of production orders (kinds 1 production and 2 rework): the
// transfer movement types offered, the raw-material list of a new programming with its stock
// figures in one statement, the sequence of units it covers, the observation of another order
// and the insert of a programming with its component allocations, in one transaction that
// locks the order and re-checks the balance left to programme.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace production::programming {

struct TransferType {
  std::string key, text, kind;  // kind "E" or "S"
};
// The movement types of transfers between warehouses (or to picking, with `picking`), active
// and moving stock, by key.
std::vector<TransferType> transfer_types(db::Connection& conn, bool picking);

// One component line of the order that belongs to no programming, with what a programming
// of `quantity` needs of it and what the raw-material warehouse can give.
struct MaterialLine {
  std::string code, desc, unit;
  std::string product, line;  // poit_prod_fkey, poit_pkey
  double per_unit = 0;        // poit_qty_estrutura
  bool service = false;
  double required = 0;   // per_unit × quantity
  double available = 0;  // free + reserved − still required by programmings
  double shortage = 0;
  double coverage = 0;  // percent, two decimals, never below 0
};
// The list, by the components' codes. An order without a raw-material warehouse takes
// the stock of every warehouse and the requirement of every order's programmings.
std::vector<MaterialLine> material_list(db::Connection& conn, const std::string& pror_pkey,
                                        double quantity);

// The units of the order's group already programmed and the group's total quantity.
struct GroupFigures {
  double programmed = 0, total = 0;
};
GroupFigures group_figures(db::Connection& conn, const std::string& pror_pkey);
// "P+1-P+Q/T" in the regional number convention.
std::string sequence_text(const GroupFigures& g, double quantity);

// The sum of the quantities programmed on the order so far.
double programmed_total(db::Connection& conn, const std::string& pror_pkey);
// The order's quantity (two decimals) less what is programmed on it; 0 without the order.
double pending_to_programme(db::Connection& conn, const std::string& pror_pkey);

// The observation of the order numbered `number` (already zero-filled); nothing when there
// is no such order.
std::optional<std::string> order_memo(db::Connection& conn, const std::string& number);

// The trimmed name of a user.
std::string user_name(db::Connection& conn, const std::string& cuse_pkey);

// Whether the order's exit movement type for components moves stock.
bool order_moves_stock(db::Connection& conn, const std::string& pror_pkey);

// The distinct lots of entry movements tied to the order's programmings, when an order
// numbered as the last 8 characters of its number followed by "/1" exists.
std::vector<std::string> planned_lots(db::Connection& conn, const std::string& pror_pkey);

struct NewProgramming {
  std::string order;
  int kind = 1;
  double quantity = 0;  // with every decimal typed
  std::string sequence, memo, lot, entry_type, exit_type, user;
  vb::DateTime start, forecast;
  // The balance left to programme as the caller computed it, and the order's programmed
  // total at that moment: a programming saved meanwhile by another workstation lowers it.
  double maximum = 0, programmed_at_open = 0;
  // The quantity compared with the balance (two decimals, cut).
  double checked_quantity = 0;
  bool link_process_flow = false;  // ties the order's unassigned process-flow rows to it
};
struct SaveResult {
  std::string key;                        // empty when refused
  std::optional<double> refused_balance;  // the balance left when another save took it
};
// Inserts the programming and, when the order's component exit type moves stock, one
// allocation per material line, in one transaction; the order row is locked first so two
// workstations never both programme the same balance.
SaveResult insert_programming(db::Connection& conn, const NewProgramming& p,
                              const std::vector<MaterialLine>& lines);

}  // namespace production::programming
