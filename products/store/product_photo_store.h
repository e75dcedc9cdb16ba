// The look-ups of the product photos form: a product by its key or by its code. The pictures
// themselves are read and written through product_tab_store.h.
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace products::photos {

struct Found {
  std::string key, code, description;  // trimmed
};
std::optional<Found> by_key(db::Connection& conn, const std::string& key);
// The product whose code is `code` (blind to case and trailing blanks); the first by key.
std::optional<Found> by_code(db::Connection& conn, const std::string& code);

}  // namespace products::photos
