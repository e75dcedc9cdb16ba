// The summaries of a shipping list's marked lines: by product, by order and by unit, in the
// order their first line stands, and the list's net and gross weight totals. A row's first
// line enters with the value its cell shows (quantities with two decimals, weights with
// three); each later line adds its value to the row's, both cut to two decimals, which is how
// the printed list and the saved summaries have always added up. Rows are found through hash
// maps, so a list of many lines is summed in one pass.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace sales::shipping {

// A marked line of the picking grid, with the values its cells show.
struct SummaryLine {
  std::string prod_pkey, description, unit, vivi_pkey, order_number;
  vb::Currency quantity, net, gross;
};

struct ProductSummary {
  std::string prod_pkey, description, unit;
  vb::Currency quantity, net, gross;
};
struct OrderWeights {
  std::string vivi_pkey, order_number;
  vb::Currency net, gross;
};
struct UnitQuantity {
  std::string unit;
  vb::Currency quantity;
};

struct Summaries {
  std::vector<ProductSummary> products;
  std::vector<OrderWeights> orders;
  std::vector<UnitQuantity> units;
  vb::Currency total_net, total_gross;
};

Summaries summarize(const std::vector<SummaryLine>& marked);

}  // namespace sales::shipping
