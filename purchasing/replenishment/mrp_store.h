// The statements of the requirement breakdown over `MRP_1`: the needs and indirect paths it
// starts from, the reservations behind them, the dates of their requesters, and the rows it
// writes in batches (one statement per batch, values bound as parameters).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace purchasing::replenishment::mrp {

// A need row with the balances the breakdown hands out.
struct NeedRow {
  std::string product, warehouse;
  double physical = 0, quarantine = 0, on_order = 0, production = 0, need = 0;
  double lead_time = 0, production_lead_time = 0;
};

// A path from an assembled product with a need to one of its components, with the component's
// need row (rows of one component together).
struct IndirectPath {
  std::string assembled;
  double multiplier = 0;
  NeedRow component;
};

struct Reservation {
  std::string product;
  double quantity = 0;
  std::string item, order, service_order;
  std::optional<vb::DateTime> service_forecast, service_registered;
};

struct Requirement {
  std::string product;
  std::string direct_item, direct_order, direct_service, final_item, final_order, final_service;
  double lead_time = 0, production_lead_time = 0, admin_lead_time = 0;
  vb::DateTime delivery, limit;
  double required = 0;
  double physical = 0, on_order = 0, production = 0, quarantine = 0, need = 0;
  std::optional<long long> indirect_of;
};

// Takes `MRP_1` for the transaction and empties it.
void prepare(db::Connection& conn);
std::vector<NeedRow> positive_needs(db::Connection& conn);
std::vector<IndirectPath> indirect_paths(db::Connection& conn);
// The reservations of the products in the warehouse, by product and then as stored.
std::vector<Reservation> reservations(db::Connection& conn, const std::string& warehouse,
                                      const std::vector<std::string>& products);
std::optional<vb::DateTime> item_delivery(db::Connection& conn, const std::string& item);
std::optional<vb::DateTime> order_planned(db::Connection& conn, const std::string& order);

void insert(db::Connection& conn, const std::vector<Requirement>& rows);
void delete_product(db::Connection& conn, const std::string& product);
// Copies the assembled product's rows as they stand to the component, scaled.
void copy_indirect(db::Connection& conn, const std::string& component, const std::string& assembled,
                   double multiplier);

struct WalkRow {
  long long id = 0;
  double required = 0;
  double physical = 0, quarantine = 0, on_order = 0, production = 0, need = 0;
};
// The product's rows by limit date (then as inserted).
std::vector<WalkRow> walk_rows(db::Connection& conn, const std::string& product);
void write_consumptions(db::Connection& conn, const std::vector<WalkRow>& rows);

// The rows a sales order item asked for directly (its order is saved or deleted meanwhile).
void delete_item_rows(db::Connection& conn, const std::string& item);

}  // namespace purchasing::replenishment::mrp
