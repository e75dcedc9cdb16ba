// What the advance window of a sales order reads: the order's number, reference, value and
// payment term, the advance rows of that term as shares of the order's value, and the advance
// receivables the order already has (title position "01022").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::titles {

struct AdvanceOrder {
  std::string number, reference;
  std::string value;  // "." number, two decimals
  std::string term;   // `vivi_tall_fkey`
};
std::optional<AdvanceOrder> advance_order(const std::string& order);

struct AdvanceRow {
  long long days = 0;
  vb::DateTime due;
  double percentage = 0;
  double value = 0;  // as the server computed it
};
// One row per advance of the term, by days: due the server's date plus the days.
std::vector<AdvanceRow> advance_rows(const std::string& term, const std::string& order_value);

struct GeneratedAdvance {
  std::string document;
  vb::DateTime issued, due;
  vb::Currency value, net;
};
std::vector<GeneratedAdvance> generated_advances(const std::string& order);

}  // namespace finance::titles
