// The store of the manual document's item dialog: the product, its prices and the recipient's
// terms read in one statement for the product fill, the price-list names, the bound quality
// report and the checks of an item in one statement (the import repository's lines are the
// declaration text store's). Keys and
// codes reach the statements as parameters; a price list is chosen among fixed columns.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace invoicing::manual::item_dialog {

inline constexpr int kPriceLists = 10;

// The product with what the recipient pays for it.
struct ProductFill {
  std::string key, code, description, unit, ncm, structure;
  std::string origin, situation;  // Prod_Trib_Situ_A and Prod_Trib_Situ, "" for Null
  db::Value icms, icms_base, ipi, iss;
  bool service = false;
  std::array<db::Value, kPriceLists> prices;  // prod_sell_price, prod_sell_pric2 … 10
  db::Value contract_price;                   // the recipient's, Null when none
  db::Value default_list;                     // the customer's default price list
  bool final_consumer = false;
};
// The product of that key with the terms of customer `customer` (a missing customer gives no
// contract price, no default list and a contributor).
std::optional<ProductFill> product_fill(const std::string& prod_pkey, const std::string& customer);

// The key and description of the product of that code (`prod_bar__code`); the first by key.
struct ProductByCode {
  std::string key, description;
};
std::optional<ProductByCode> product_by_code(const std::string& code);
// The trimmed code of the product of that key; "" when none.
std::string product_code(const std::string& prod_pkey);
// Each product's "code - description", in the order of the keys (unknown keys are skipped).
std::vector<std::string> product_labels(const std::vector<std::string>& keys);

// The list price n (1 to 10) of the product; Null when there is no product.
db::Value list_price(const std::string& prod_pkey, int n);
// The recipient's contract price of the product; Null when none.
db::Value contract_price(const std::string& prod_pkey, const std::string& customer);

// The names of price lists 1 to 10 as the settings hold them (blank when unset).
std::array<std::string, kPriceLists> price_list_names();
// The number of the quality (non-conformity) report of that key; "" when none.
std::string quality_report_number(const std::string& rrqd_pkey);

// What the item check asks of the registers, in one statement.
struct ItemCodes {
  std::string product, origin, situation, csosn, ipi, pis, cofins;
};
struct ItemChecks {
  bool service = false;
  bool inactive = false;  // type "4", outside the direct-sale family and the tinting products
  bool origin = false, situation = false, csosn = false, ipi = false, pis = false,
       cofins = false;  // the code is a key of its table
};
ItemChecks item_checks(const ItemCodes& codes);

}  // namespace invoicing::manual::item_dialog
