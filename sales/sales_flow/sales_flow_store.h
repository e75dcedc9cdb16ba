// The sales flow screen's store: the statements of its four document grids, the order value per
// position, the deliveries grid, the lists its filters offer and the seller restriction. It
// alone holds the screen's SQL; every filter value arrives bound (flow_filter.h).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "sales/sales_flow/flow_filter.h"

namespace sales::flow {

// A statement and its parameters, as the grids open it (and the bench measures it bare).
struct Statement {
  std::string sql;
  std::vector<db::Value> params;
};

// The synthetic order list: one row per order (per order and seller share when `shared`), the
// fields of the grid's 61 columns and, last, the seller part ("V1", "V2"; "" when not shared).
// "Total Produtos + DA" holds the expenses alone: the grid adds the products total.
// Without `amounts` the order and product totals come as Null: the user may not see them.
struct OrderListOptions {
  bool shared = false;
  int position = 0;  // tab of tabPosicaoPedidos, for the product totals
  bool amounts = true;
};
Statement order_list(const OrderPanel& panel, const SellerScope& scope,
                     const OrderListOptions& options);
// The keys (vivi_pkey) of the orders the filter keeps, each once: what the order-type chart
// of the screen's filter counts.
Statement order_keys(const OrderPanel& panel, const SellerScope& scope);
// One order alone, on the position tab's simpler item condition.
Statement single_order(const std::string& order_key, const OrderListOptions& options);

// The analytic order list: one row per item, 80 fields. Without `amounts` the order total, the
// item and pending subtotals and the released total come as Null.
Statement order_items(const OrderPanel& panel, const SellerScope& scope, int position,
                      bool amounts);

// The synthetic budget list: one row per budget (per seller share when `shared`), 37 fields.
Statement budget_list(const BudgetPanel& panel, const SellerScope& scope, bool shared);
Statement single_budget(const std::string& budget_key, bool shared);

// The analytic budget list: one row per budget item, 53 fields.
Statement budget_items(const BudgetPanel& panel, const SellerScope& scope);

// The deliveries grid: the work table's rows of the chosen seller (or the sellers the user may
// see) and customers, 30 fields.
Statement deliveries(const std::string& seller, const SellerScope& scope,
                     const std::vector<std::string>& customers);

db::Recordset open(const Statement& s);

// An order's value on a position tab: the item values (rounded to cents each) summed, each
// times the seller's share when `shared` ("V1" the first seller's, any other the second's),
// plus the order's accessory expenses (cut to cents) when asked.
vb::Currency Calcular_Total_Pedido_Posicao(const std::string& order_key, const std::string& slot,
                                           bool expenses, int position, bool shared);

// The offline cost of each product's technical sheet: its immediate components' quantity times
// unit cost, summed; 0 for a product without a sheet or a sheet without components.
std::map<std::string, vb::Currency> technical_sheet_costs(const std::vector<std::string>& products);

// What a typed code or a chosen key of the screen's pickers resolves to: the key, the code
// shown and the description (empty when nothing matches).
struct PickedRecord {
  std::string key, code, description;
};
PickedRecord beneficiary(const std::string& key);
PickedRecord customer(const std::string& key);
std::string customer_alias(const std::string& key);
PickedRecord manufacturer(const std::string& key);
// A family of level 1 to 3 by its key.
PickedRecord family(int level, const std::string& key);
PickedRecord product_by_code(const std::string& code);
PickedRecord product(const std::string& key);

// Whether the user belongs to the installation's group that may not see order amounts.
bool in_withheld_group(const std::string& user_key);
// The key of that group in the Quenda installation.
inline constexpr const char* kWithheldGroup = "QUENDA-VALORES-RESTRITOS";
inline constexpr const char* kQuendaDatabase = "QUENDA_CAMBUI";

// The seller bound to the user and what it restricts.
struct SellerLimits {
  bool found = false;
  bool inactive = false;
  bool free_budgets = true, free_orders = true, free_goals = true;
  std::optional<double> days_budgets, days_orders;  // limits on the period's start
  std::string flow_procedure;
};
SellerLimits seller_limits(const std::string& seller_key);
// The sellers the flow procedure lets the seller see; none when it is not the supported one
// or fails.
std::vector<std::string> restricted_sellers(const std::string& procedure,
                                            const std::string& seller_key);

// An entry of a filter list: its text and its key.
struct Entry {
  std::string text;
  std::string key;
};
// Every seller ("alias | ** INATIVO **" for an inactive one), active first; with a
// restriction only the active sellers of it.
std::vector<Entry> sellers(const SellerScope& scope);
std::vector<Entry> budget_positions();
std::vector<Entry> order_types();
std::vector<Entry> sale_movement_types();
std::vector<std::string> seller_groups();
std::vector<Entry> active_users();
std::vector<Entry> administrators();
std::vector<Entry> lines_of_business();

}  // namespace sales::flow
