// The store of the price and cost readjustment: the only place that holds its statements. It
// reads the screen's choices (warehouses, cost-formation parameters), the products of a
// simulation with the formulas they use, and posts a readjustment: every posting is one
// transaction that locks the rows it changes in key order, checks under the lock that they
// still hold what the simulation read, and writes the products, their parameter values and
// their cost and price logs, or, for the average cost, the stock movements; nothing when any
// row refuses.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "products/readjustment/readjust_values.h"

namespace products::readjustment {

inline constexpr int kLists = 10;

struct Choice {
  std::string text;
  std::string key;
};

// Warehouses by description.
std::vector<Choice> warehouses();
// The parameters of the replacement-cost formulas, by formula name then parameter order:
// "formula - parameter" and prpr_pkey.
std::vector<Choice> cost_parameters();

// A product as the cost-driven and list simulations read it. A NULL amount reads as 0.
struct PriceRow {
  std::string key, code, description, unit;
  vb::Currency table, cost, pre_price;
  std::string cr_formula, pv_formula;  // "" when none
  std::array<vb::Currency, kLists> prices, markups;
  bool operator==(const PriceRow&) const = default;
};

// The listed products that exist, once each, by description.
std::vector<PriceRow> load_price_rows(const std::vector<std::string>& keys);

// The formulas the products use, read once for the whole list.
class FormulaBook {
 public:
  // The formula `formula_key` with the product's values of its parameters; nullopt for an
  // empty key. A key without a row gives an empty formula, which does not evaluate.
  std::optional<ProductFormula> formula(const std::string& formula_key,
                                        const std::string& product) const;
  std::map<std::string, std::string> texts;
  std::map<std::pair<std::string, std::string>, std::vector<FormulaParameter>> values;
};
FormulaBook load_formulas(const std::vector<PriceRow>& rows);

// The products' stored values of the parameters (product, parameter) that have a row.
std::map<std::pair<std::string, std::string>, std::optional<vb::Currency>> parameter_values(
    const std::vector<std::string>& products, const std::vector<std::string>& parameters);

// One product's new values; an empty value is not written.
struct ProductUpdate {
  std::string key;
  std::optional<vb::Currency> table, pre_cost, cost, pre_price;
  std::array<std::optional<vb::Currency>, kLists> prices, markups;
};

// A readjustment of prices and costs as the screen posts it.
struct PricePosting {
  std::string source;          // of the log rows
  std::string memo;            // of the log rows and the transaction
  bool log_cost = false;       // a cost log row of the new `cost` of each product
  bool log_prices = true;      // a price log row of each new list price
  std::vector<PriceRow> seen;  // what the simulation read of each product, for the re-check
  std::vector<ProductUpdate> updates;
  // The chosen parameter's new value, written on the products' existing value rows.
  std::optional<std::pair<std::string, vb::Currency>> parameter;
  // What the simulation read of that parameter per product (nullopt: no row).
  std::map<std::string, std::optional<vb::Currency>> parameter_seen;
};

// How a posting ended.
struct PostResult {
  bool posted = false;
  std::vector<std::string> changed;  // codes of products changed since the simulation
  std::string error;                 // what refused the posting otherwise
};

PostResult post_prices(const PricePosting& posting);

// A product's stock in the chosen warehouse as the average-cost simulation reads it: the
// balance row of the session's company and site that the stock engine posts to, the average
// cost of the product's latest kardex row in that warehouse, and its last purchase.
struct Purchase {
  vb::Currency cost;  // the unit cost as the screen reads numbers (two decimals)
  std::string invoice, supplier;
  vb::DateTime date;
};
struct AverageRow {
  std::string key, code, description, unit;
  vb::Currency balance, average;
  std::optional<Purchase> purchase;
};

// The listed products with a positive physical balance in the warehouse, by description.
std::vector<AverageRow> load_average_rows(const std::vector<std::string>& keys,
                                          const std::string& warehouse);

struct AveragePosting {
  std::string warehouse, entry_type, exit_type;
  std::vector<AverageRow> rows;  // the marked rows as simulated
  std::string tx_source;
};

// Each row whose average differs from its target: an exit of the whole balance at the
// current average and an entry of it at the target, through the stock engine.
PostResult post_average_costs(const AveragePosting& posting);

// The kardex memo of an average-cost row.
std::string average_memo(const AverageRow& row);

}  // namespace products::readjustment
