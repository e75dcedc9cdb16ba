// The raw-to-intermediate relation of a product (`Product_Mount_BI`): the intermediate items
// whose balance counts towards it, each in a ratio 1 x n. One row per pair; the table refuses
// a second row of a pair, the product itself and a ratio not above zero.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace products::technical_sheet::relation {

struct Row {
  std::string code;  // the intermediate's, trimmed
  std::string description;
  double ratio = 0;
  std::string key;  // pmbi_pkey
};
// The product's rows in the order of the intermediates' descriptions.
std::vector<Row> rows(db::Connection& conn, const std::string& product);

enum class AddOutcome { Added, AlreadyRelated, Self, Missing };
AddOutcome add(db::Connection& conn, const std::string& product, const std::string& intermediate,
               double ratio);
void remove(db::Connection& conn, const std::string& key);

}  // namespace products::technical_sheet::relation
