#include "products/pricing/product_keys.h"

#include <fmt/format.h>

#include "core/numbering/numbering.h"

namespace products {

std::string next_generated_product_key(db::Connection& conn) {
  return next_generated_product_key(conn, "##");
}

std::string next_generated_product_key(db::Connection& conn, const std::string& prefix) {
  const std::int64_t n = core::next_number(conn, {.table = "Product",
                                                  .column = "prod_pkey",
                                                  .kind = core::NumberColumn::DigitText,
                                                  .key_prefix = prefix});
  return fmt::format("{}{:014d}", prefix, n);
}

}  // namespace products
