/*
 * Reads units of measure and stored unit conversions through the session's connection, and passes
 * the one request that may create a conversion on to the product store. Nothing is cached, so each
 * call sees the tables as they are. A missing row comes back as an empty text or nullopt, not as
 * an error.
 */
#include "products/codes/unit_mask_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "products/store/product_unit_store.h"

namespace products::codes {
namespace {

db::Connection& conn() { return Session().Connection(); }

// A Null quantity becomes 0, so a caller that divides by it has to check first.
double number(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0.0 : v.to_double();
}

}  // namespace

std::vector<Unit> units_except(const std::string& except) {
  std::vector<Unit> out;
  for (db::Recordset rs =
           conn().open("SELECT unme_pkey, COALESCE(unme_desc::text, '') FROM unit_measure"
                       " WHERE unme_pkey <> $1 ORDER BY unme_pkey",
                       {db::Value(except)});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1)});
  }
  return out;
}

std::string unit_description(const std::string& code) {
  db::Recordset rs =
      conn().open("SELECT unme_desc FROM unit_measure WHERE unme_pkey = $1", {db::Value(code)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::optional<UnitConversion> unit_conversion(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT pumc_orig_unme_fkey, pumc_dest_unme_fkey, pumc_orig_qtde, pumc_dest_qtde"
      " FROM Product_Unit_Conversion WHERE pumc_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  // Only a missing row gives nullopt; Null quantities still give a conversion, with 0 in their
  // place.
  return UnitConversion{core::trimmed(rs, 0), core::trimmed(rs, 1), number(rs, 2), number(rs, 3)};
}

std::string conversion_key(const std::string& origin_unit, double origin_qty,
                           const std::string& dest_unit, double dest_qty) {
  return products::unit_conversion_key(conn(), origin_unit, origin_qty, dest_unit, dest_qty);
}

}  // namespace products::codes
