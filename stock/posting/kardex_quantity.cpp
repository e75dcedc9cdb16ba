/*
 * Adds a signed delta to one kardex row's quantity inside the UPDATE itself, and reports whether a
 * row matched the key.
 */
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

bool add_to_kardex_quantity(const std::string& kard_pkey, double delta) {
  return Session().Connection().execute(
             "UPDATE Kardex SET kard_qtde = kard_qtde + $2 WHERE kard_pkey::text = $1",
             {db::Value(kard_pkey), db::Value(delta)}) > 0;
}

}  // namespace stock
