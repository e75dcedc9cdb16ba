// The reads and the one correction of the Quenda sales summary: the sellers' shares of the
// sales orders put right at every opening, the user's pages and branch right, the sellers the
// user may look at, the budget positions, and the three lists of the sales orders panel. Every
// value from the screen is a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/start_panel/start_panel_store.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace custom::quenda_summary {

// Orders without a second seller get all of the sale for their first seller (unless a
// customer issues their commission, which leaves the first share as it stands) and none for
// the second. One statement that locks the rows it corrects in key order, so that two
// workstations opening the summary at once, or an order saved meanwhile, never leave half of
// it done or a second seller's share overwritten. Returns the orders corrected.
long fix_seller_shares(db::Connection& conn);

struct SummaryUser {
  std::string employee;  // cuse_empl_fkey, trimmed
  bool switches_branch = false;
  bool sales = false, billing = false, purchases = false, production = false, finance = false;
};
// The user's row; nothing when the user has none.
std::optional<SummaryUser> load_summary_user(const std::string& user_key);

struct SummarySeller {
  std::string key;    // sell_pkey
  std::string alias;  // trimmed, upper case
};
// The active sellers whose employee is active, by alias; with a branch, only those that are
// the employee of a user whose default branch it is.
std::vector<SummarySeller> summary_sellers(const std::optional<std::string>& branch);

struct BudgetPositionEntry {
  std::string key, code, description;
};
// The active budget positions, by key.
std::vector<BudgetPositionEntry> active_budget_positions();

// What the sales panels select by: the sellers (none for all), a product, a customer and a
// line of business key (empty for none), and the whole days of the period.
struct SalesFilter {
  std::vector<std::string> sellers;
  std::string product, customer, branch;
  vb::DateTime start, end;
};

// The sales orders panel's lists. Orders: one row per order number with the sellers' shares of
// its value, the purchase status ("SIM", "NÃO" or "CONF") and the profitability of the
// profitability work table, then the hidden order key, position key and the three amounts.
// Items: the items of the period's sale orders. Products: the ranking of the products sold.
enum class SalesList { Orders, Items, Products };
db::Recordset open_sales_list(SalesList list, const SalesFilter& filter);

// The budgets panel's views over the budgets of the period. Positions: one row per position
// key with the items' value ("Posicao" or "Posição", "Total", the key), budgets of a closing
// position labelled "<SEM POSIÇÃO>"; with `per_key_text` the budgets without a position and
// those with an empty key are one row. Items: one row per item under its position. List: one
// row per budget with its whole value and the next action of its latest follow-up.
enum class BudgetView { Chart, Positions, Items, List };
// The list's position choice: every position, none (kNoPosition), or one key.
inline constexpr const char* kNoPosition = "NULL";
db::Recordset open_budgets(BudgetView view, const SalesFilter& filter,
                           const std::string& position = {});

// The invoices billed of the period under the three parts' conditions: the sales ("V"), then the
// returns issued and received ("D") as negative values; each line's number, customer or
// issuer, value and key.
db::Recordset open_billed(const analytics::start_panel::BillingListParts& parts);

}  // namespace custom::quenda_summary

// ---- the manufacturers panel (quenda_summary_manufacturers_store.cpp) ----
namespace custom::quenda_summary {

// A manufacturer's code and description, trimmed; none for an unknown key.
struct Manufacturer {
  std::string code, description;
};
std::optional<Manufacturer> manufacturer(const std::string& key);

// One listed manufacturer whose own products were sold in the period (whole days, documents of
// any status): the text "code - description", the sales of its products, the purchases of them
// on inbound documents and on the documents the company issues itself.
struct ManufacturerBilling {
  std::string key, text;
  double direct = 0, purchases_in = 0, purchases_own = 0;
};
// Ordered by the trimmed description; a key listed twice gives one row.
std::vector<ManufacturerBilling> manufacturer_billing(const std::vector<std::string>& keys,
                                                      vb::DateTime start, vb::DateTime end);
// The sales of the finished products whose technical sheets hold the manufacturer's
// components, each weighted by those components' share of the sheet's component cost (the whole
// sale when that share cannot be weighed: components of no cost, or a sheet of no cost).
double indirect_billing(const std::string& key, vb::DateTime start, vb::DateTime end);

// The import purchase orders of the period for the listed manufacturers' products, per
// currency and manufacturer, ordered by currency then manufacturer.
struct ImportTotal {
  std::string currency, description, symbol, manufacturer;
  double total = 0;
};
std::vector<ImportTotal> import_orders(const std::vector<std::string>& keys, vb::DateTime start,
                                       vb::DateTime end);

}  // namespace custom::quenda_summary
