// Keys of the products the system creates from other products (grades, service products,
// copies): "##" followed by 14 digits, the next after the highest such key. Taken through the
// core's numbering, so two workstations saving at once never get the same key.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace products {

// The next generated key ("##00000000000001" when there is none yet). Needs the transaction
// that inserts the product (std::logic_error outside one); insert it before asking again.
std::string next_generated_product_key(db::Connection& conn);
// The same under another two-character prefix (the direct-sale products' setting).
std::string next_generated_product_key(db::Connection& conn, const std::string& prefix);

}  // namespace products
