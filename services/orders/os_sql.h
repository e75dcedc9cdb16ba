// Small readers shared by the service order's files: the session's connection, a single
// value read as text and an amount read exactly.
#pragma once

#include <initializer_list>
#include <string>

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/currency.h"

namespace services::os_sql {

inline db::Connection& conn() { return Session().Connection(); }

// The first field of the first row as text; "" for NULL or no row.
inline std::string scalar_text(db::Connection& c, const std::string& statement,
                               std::initializer_list<db::Value> params) {
  db::Recordset rs = c.open(statement, params);
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

// A numeric column's value as an exact amount; 0 for NULL.
// A number is taken as it is: its text follows the workstation's decimal separator, which
// would not read back under a regional ",".
inline vb::Currency money(const db::Value& v) {
  if (v.is_null() || v.is_empty()) return {};
  if (v.is_number()) return vb::CCur(v);
  return vb::Currency::parse(v.text_or_empty()).value_or(vb::Currency{});
}

}  // namespace services::os_sql
