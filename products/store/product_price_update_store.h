// The statements of the pending price-update list on Product: what the list reads of its
// products in one pass (codes, the ten markups, the sale-price formula and its values), the
// set-based write of one round of costs and prices, and the inbound items' cost flag. Keys and
// values travel as packed list parameters; everything joins the caller's transaction.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/money/price_expression.h"
#include "platform/db/recordset.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace products {

constexpr int kPriceLists = 10;
using PriceListValues = std::array<vb::Currency, kPriceLists>;

// What the list needs to know of a product.
struct ProductPriceFacts {
  std::string bar_code;       // trimmed
  std::string desc;           // trimmed
  PriceListValues markups{};  // cut to two decimals
  // The sale-price formula: the product's own when it names one, else the first by key.
  std::optional<std::string> formula;
  // Its parameters in their order, then those of any other formula the product has values for.
  core::PriceFormulaValues parameters;
};

// The facts of the products given, by folded key (see fold_key); unknown keys are absent.
std::unordered_map<std::string, ProductPriceFacts> read_price_facts(
    db::Connection& conn, const std::vector<std::string>& keys);

// The review's columns of the products given: prod_pkey, prod_bar__code, prod_desc, the cost
// cut to cents and the first sale price.
db::Recordset read_review_products(db::Connection& conn, const std::vector<std::string>& keys);

// One product of a round: its cost is written when `costed`, its ten prices when given.
struct PriceRoundRow {
  std::string key;
  vb::Currency cost;
  bool costed = false;
  std::optional<PriceListValues> prices;
};

struct PriceRoundOptions {
  std::optional<vb::DateTime> last_fiin_date;  // the last entry's cost and day are written
  std::optional<vb::DateTime> quotation_day;   // the quotation day is written
  // The cost change records when and by whom (prod_upda_date, prod_cuse_fkey) when set.
  std::optional<std::string> stamp_user;
};

// One UPDATE of Product for the rows (each product at most once); costs and prices are written
// with three decimals, further ones cut.
void write_price_round(db::Connection& conn, const std::vector<PriceRoundRow>& rows,
                       const PriceRoundOptions& options);

// fiit_upda_cust of the inbound items, by (document, product): 1 when the cost was taken.
void write_item_cost_flags(db::Connection& conn,
                           const std::map<std::pair<std::string, std::string>, bool>& flags);

}  // namespace products
