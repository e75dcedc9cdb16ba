// The row readers the counter-sale store's files share; internal to the store.
#pragma once

#include <string>
#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "sales/counter_sale/counter_sale_store.h"

namespace sales::counter_sale::store_rows {

inline db::Connection& conn() { return Session().Connection(); }

inline std::vector<Entry> entries(const std::string& sql) {
  std::vector<Entry> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::trimmed(rs, 1)});
  return out;
}

inline double number_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

// The number in a column given by its position; NULL or empty reads 0.
inline double number_at(const db::Recordset& rs, int column) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() || v.is_empty() ? 0 : v.to_double();
}

// The first row of a one-key query, or an empty recordset.
inline db::Recordset row_of(const std::string& sql, const std::string& key) {
  return conn().open(sql, {db::Value(key)});
}

}  // namespace sales::counter_sale::store_rows
