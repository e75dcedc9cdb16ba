// The store of the posting of a programming: its header (order, warehouses, quantities and
// the machine-hour cost of its appointments), its component rows with their average cost at
// the completion date in one statement, the checks that may forbid the posting, the proposal
// of a manual unit cost, the parent order of child orders, and the write of the used
// quantities, deviations and costs of the components in one transaction.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"
#include "production/orders/order_form_dialogs.h"

namespace db {
class Connection;
}

namespace production::posting {

struct Head {
  std::string product, order, order_number;
  std::string pa, wip, mp, entry_type, exit_type, sequence;
  double programmed = 0, produced = 0, lost = 0, in_rqd = 0, manual_cost = 0;
  std::optional<vb::DateTime> finished;
  std::string product_desc, product_unit;
  double pending() const { return programmed - (lost + produced) - in_rqd; }
};
// Nothing when the programming does not exist.
std::optional<Head> load_head(db::Connection& conn, const std::string& prom_pkey);
// The machine-hour cost of the programming's appointments, rounded to two decimals.
double appointments_cost(db::Connection& conn, const std::string& prom_pkey);

struct Component {
  std::string product, code, desc, history, line, valuation;
  bool service = false, auto_deviation = false;
  double buy_price = 0, allocated = 0, used = 0, deviation = 0, cost = 0, picking = 0;
  double average = 0;  // at the completion date, in the work-in-process warehouse
};
struct ComponentQuery {
  std::string programming, wip;
  bool picking = false;
  bool skip_services = false;  // outside picking mode
  vb::DateTime at;             // the day whose end the average cost is taken at
};
// By the products' descriptions.
std::vector<Component> load_components(db::Connection& conn, const ComponentQuery& q);
// The average cost at the end of `at` of each product in the warehouse (0 without a row).
std::map<std::string, double> average_costs(db::Connection& conn,
                                            const std::vector<std::string>& products,
                                            const std::string& warehouse, vb::DateTime at);

bool product_is_service(db::Connection& conn, const std::string& product);
// Whether the component exit type of the order forbids consuming beyond the physical stock.
bool blocks_negative(db::Connection& conn, const std::string& pror_pkey);
// The first restrictive operation of the programming's process flow without a concluded
// appointment; nothing when every one has one.
std::optional<std::string> unreported_operation(db::Connection& conn, const std::string& prom_pkey);
// The sales item's price when the order was made for one, else the product's replacement cost.
double manual_cost_proposal(db::Connection& conn, const std::string& pror_pkey,
                            const std::string& product);
// The product's link to a technical sheet and its service flag.
struct SubAssembly {
  bool manufactured = false, service = false;
};
SubAssembly sub_assembly(db::Connection& conn, const std::string& product);

struct ParentOrder {
  std::string key, entry_type, exit_type, mp, pa, wip, valuation, type;
};
std::optional<ParentOrder> parent_order(db::Connection& conn, const std::string& prom_pkey);

// Writes the rows in one transaction; the programming is locked and must not be concluded
// meanwhile (false, nothing written, when another workstation posted it first).
bool write_history(db::Connection& conn, const std::string& prom_pkey,
                   const std::vector<PostingHistoryRow>& rows);
// The updates alone, inside the caller's transaction.
void apply_history(db::Connection& conn, const std::vector<PostingHistoryRow>& rows);

}  // namespace production::posting
