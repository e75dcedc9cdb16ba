// The readjustment wizard's preview: the products its filters choose, each with its current
// table price or foreign cost, discount or nationalization, cost, markups and prices of lists
// 1 to 4, and the new values that the chosen level, adjustment and value give. One query reads
// everything (the quotation joined in); nothing is written.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "products/store/price_readjust_store.h"

namespace products {

enum class Adjustment { Increase, Decrease, Value };

struct ReadjustSettings {
  ProductKind kind = ProductKind::National;
  int level = 0;  // 0 table price or foreign cost, 1 discount or nationalization, 2 cost, 3 markups
  Adjustment adjustment = Adjustment::Increase;
  std::string value;  // as typed; read with two decimals, cut
  int margin = 0;     // 0 all four markups, 1 to 4 one of them
  ReadjustFilter filter;
};

// The grid's columns (see the wizard).
constexpr int kPreviewColumns = 27;
using PreviewRow = std::array<std::string, kPreviewColumns>;

// The rows of the products chosen, ordered by description.
std::vector<PreviewRow> load_preview(db::Connection& conn, const ReadjustSettings& settings);

// A stored or typed value read with two decimals, further decimals cut; 0 for empty text or a
// text that is no number.
vb::Currency two_decimal_reading(std::string_view text);

}  // namespace products
