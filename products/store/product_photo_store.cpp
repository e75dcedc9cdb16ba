#include "products/store/product_photo_store.h"

#include "core/data/recordset_fields.h"

namespace products::photos {

namespace {

std::optional<Found> first(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  return Found{core::trimmed(rs, 0), core::trimmed(rs, 1), core::trimmed(rs, 2)};
}

}  // namespace

std::optional<Found> by_key(db::Connection& conn, const std::string& key) {
  return first(
      conn.open("SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE prod_pkey = $1",
                {db::Value(key)}));
}

std::optional<Found> by_code(db::Connection& conn, const std::string& code) {
  return first(conn.open(
      "SELECT prod_pkey, prod_bar__code, prod_desc FROM Product WHERE rtrim(prod_bar__code::text)"
      "::citext = rtrim($1)::citext ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)}));
}

}  // namespace products::photos
