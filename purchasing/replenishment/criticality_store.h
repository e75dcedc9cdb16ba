// The statements of the criticality of replenishment over `Report_Criticidade_Reposicao`: the
// pending orders and the reservations of their products, the dates of what waits for them,
// the lines of one run (by its tag) written in one batch and ranked in one statement, and the
// grid's rows of that run.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace purchasing::replenishment::criticality {

// A pending production order or purchase order item.
struct PendingOrder {
  std::string product, code;
  int lead_time = 0;
  std::string order, purchase, purchase_item;
  double pending = 0;
};
// Which production orders: every type (none), the ones without a type (""), or one type.
std::vector<PendingOrder> pending_production(db::Connection& conn,
                                             const std::optional<std::string>& type);
std::vector<PendingOrder> pending_purchases(db::Connection& conn);

// The production order types (key, description), by description.
std::vector<std::pair<std::string, std::string>> order_types(db::Connection& conn);

// The product of the code, the first by key; empty when none.
std::string product_of_code(db::Connection& conn, const std::string& code);

struct Reservation {
  std::string key, product;
  double quantity = 0;
  std::string item, line, service_item;
  std::optional<vb::DateTime> item_delivery;
  std::string consuming_order;
  int consuming_lead_time = 0;  // lead time of the consuming order's product
};
// The reservations of the products, by product and then by key.
std::multimap<std::string, Reservation> reservations(db::Connection& conn,
                                                     const std::vector<std::string>& products);

// What a production order serves: a sales order item's delivery (when it names one) or a
// dependent production order.
struct Dependency {
  bool item = false;
  std::optional<vb::DateTime> delivery;
  std::string dependent_order;
};
std::vector<Dependency> dependencies(db::Connection& conn, const std::string& order);

struct Line {
  std::string product, order, purchase, purchase_item, reservation, pair;
  double critical = 0, total = 0;
  vb::DateTime delivery, limit, start;
  int lead_time = 0, deadline = 0, own_lead_time = 0;
};
// Removes the lines of `previous` (this screen's last run) and of runs older than a week.
void clear(db::Connection& conn, const std::string& previous);
void insert(db::Connection& conn, const std::string& tag, const std::vector<Line>& lines);
// Numbers the run's products by their most urgent line, then by description.
void rank(db::Connection& conn, const std::string& tag);

struct GridFilter {
  std::vector<std::string> product_types;
  std::string code, description;  // "%" and "_" keep their pattern meaning
  bool only_without_balance = false;
  std::string warehouse;  // empty: every warehouse
};
db::Recordset grid(db::Connection& conn, const std::string& tag, const GridFilter& filter);

}  // namespace purchasing::replenishment::criticality
