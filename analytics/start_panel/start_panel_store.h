// The start panel's reads: the user's panel settings, the sellers and their groups, the message
// of the day, the look-ups of the filter fields and the lists of the sales orders panel. The
// panel only reads; every value from the screen is a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/start_panel/panel_condition.h"
#include "platform/db/recordset.h"

namespace analytics::start_panel {

struct PanelUser {
  std::string employee;  // cuse_empl_fkey, trimmed
  bool sales = false, billing = false, purchases = false, production = false, finance = false;
  bool any_tab() const { return sales || billing || purchases || production || finance; }
};
// The user's row; nothing when the user has none.
std::optional<PanelUser> load_panel_user(const std::string& user_key);
// Whether the employee's seller may change the seller choice (`sell_free_metas`).
bool seller_may_choose(const std::string& employee);

struct SellerEntry {
  std::string key;    // sell_pkey
  std::string alias;  // trimmed, upper case
};
// The active sellers whose employee is active, by alias.
std::vector<SellerEntry> active_sellers();
// The distinct non-empty seller groups, trimmed, by name.
std::vector<std::string> seller_groups();

struct DayMessage {
  std::string text, author;
};
// One message of the day at random; nothing when there is none.
std::optional<DayMessage> message_of_the_day();

struct Found {
  std::string code, description, key;
};
// The customer of the key (its code is the key without the company prefix).
std::optional<Found> customer_by_key(const std::string& key);
// The first product of the bar code, by key.
std::optional<Found> product_by_code(const std::string& bar_code);
std::optional<Found> product_by_key(const std::string& key);
// The branch of activity of the key.
std::optional<Found> branch_by_key(const std::string& key);
// The manufacturer of the key.
std::optional<Found> factory_by_key(const std::string& key);

// The sales orders panel's views over the orders the condition admits (it may name Sell_Order,
// Seller, Customer, Moviment_Type, and in the item views Sell_Order_Iten and Product).
enum class OrdersView { Orders, Items, Products };
db::Recordset open_orders(OrdersView view, const Condition& where);

// The customer portfolio: the 20 customers registered last from `start` on (of the seller's
// portfolio when one is given), and the latest contact per customer and kind ("VIVI" orders,
// "SEBU" budgets, "CRM" events naming a customer, "SEIN" visits; every kind for "") from
// `start` on, newest first. Both run on the server's clock.
db::Recordset open_new_customers(const std::string& seller, vb::DateTime start);
db::Recordset open_last_contacts(const std::string& seller, const std::string& kind,
                                 vb::DateTime start);

// The budgets panel's views: by position (the chart and the per-position grid), the items, and
// the budgets with their next follow-up. Budgets without a position and those of a closed
// position are one "<SEM POSIÇÃO>" entry. `pending` lists every budget whose latest follow-up
// is overdue, whatever its date (the condition then holds only the seller).
enum class BudgetsView { Positions, Items, List };
db::Recordset open_budgets(BudgetsView view, const Condition& where, bool pending = false);

// The billing list: the sales, the returns issued and the returns received of the period, sales
// first, each part with its own condition (the three share one numbering of parameters).
struct BillingListParts {
  std::string sales, returns_issued, returns_received;
  std::vector<db::Value> params;
};
db::Recordset open_billing_list(const BillingListParts& parts);
// The issued invoices whose movement type is not a sale, one row per invoice or per item (the
// condition may name Fiscal_Document_Out, its items, Moviment_Type and Customer).
db::Recordset open_other_invoices(bool per_item, const Condition& where);

}  // namespace analytics::start_panel
