// Small readers shared by the service order's files: the session's connection and a single
// value read as text.
#pragma once

#include <initializer_list>
#include <string>

#include "core/session_context.h"
#include "platform/db/connection.h"

namespace services::os_sql {

inline db::Connection& conn() { return Session().Connection(); }

// The first field of the first row as text; "" for NULL or no row.
inline std::string scalar_text(db::Connection& c, const std::string& statement,
                               std::initializer_list<db::Value> params) {
  db::Recordset rs = c.open(statement, params);
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

}  // namespace services::os_sql
