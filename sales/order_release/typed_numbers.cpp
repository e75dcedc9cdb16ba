#include "sales/order_release/typed_numbers.h"

#include <algorithm>

#include "core/data/marn_generic_sql.h"

namespace sales::order_release {

std::string cut_two_decimals(const std::string& text) {
  std::string n = Marn_Generic::SqlNumber(db::Value(text), 2);
  const auto point = n.find('.');
  if (point == std::string::npos) return n + ".00";
  n.resize(std::min(n.size(), point + 3));
  return n + std::string(point + 3 - n.size(), '0');
}

vb::Currency cut_two_decimals_value(const std::string& text) {
  return vb::Currency::parse(cut_two_decimals(text)).value_or(vb::Currency{});
}

}  // namespace sales::order_release
