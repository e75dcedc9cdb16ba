// How the inbound document's stores read a stored value back as the screen shows it: a number
// through SqlNumber with a count of decimals (cut, not rounded, on a "." workstation), money,
// and a date that may be missing.
#pragma once

#include <optional>

#include "core/marn_generic_sql.h"
#include "core/value_helpers.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"

namespace purchasing::inbound::store {

inline double read_number(const db::Value& v, int decimals) {
  return vb::Val(Marn_Generic::SqlNumber(v, decimals));
}
inline double read_number(const db::Recordset& rs, const char* field, int decimals) {
  return read_number(rs.Fields(field).Value(), decimals);
}
inline vb::Currency read_money(const db::Recordset& rs, const char* field, int decimals) {
  return vb::Currency::from_double(read_number(rs, field, decimals));
}
inline vb::Currency currency_of(const db::Recordset& rs, const char* field) {
  return core::currency_or_zero(rs.Fields(field).Value());
}
inline std::optional<vb::DateTime> date_or_none(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}

}  // namespace purchasing::inbound::store
