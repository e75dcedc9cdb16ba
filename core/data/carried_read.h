// A read of another owner's tables that a store's statement carries along, saving a round trip
// to the server: the owner writes the subquery and reads its columns, the carrying store only
// joins it. The subquery gives one row and names its columns with a prefix of its own; it binds
// its own parameters, numbered from the `first` it is given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/variant.h"

namespace core {

struct CarriedRead {
  std::function<std::string(int first)> subquery;  // empty: nothing to carry
  std::vector<vb::Variant> params;
  // Takes the carrying statement's row (only called when it read one).
  std::function<void(const db::Recordset&)> take;

  explicit operator bool() const { return static_cast<bool>(subquery); }
};

// `sql`, written with its parameters numbered from $1, with them numbered from `first`.
inline std::string renumbered(const std::string& sql, int first) {
  std::string out;
  out.reserve(sql.size() + 8);
  for (std::size_t i = 0; i < sql.size(); ++i) {
    if (sql[i] != '$' || i + 1 == sql.size() || sql[i + 1] < '0' || sql[i + 1] > '9') {
      out += sql[i];
      continue;
    }
    int n = 0;
    for (++i; i < sql.size() && sql[i] >= '0' && sql[i] <= '9'; ++i) n = n * 10 + (sql[i] - '0');
    --i;
    out += '$' + std::to_string(n + first - 1);
  }
  return out;
}

// The select list's columns and the joins (LEFT JOIN LATERAL ... ON true) of the reads carried
// by a statement whose own parameters are in `params`; the reads' values are appended to it.
struct CarriedSql {
  std::string columns, joins;
};
inline CarriedSql carried_sql(const std::vector<CarriedRead>& reads,
                              std::vector<vb::Variant>& params) {
  CarriedSql sql;
  int n = 0;
  for (const CarriedRead& r : reads) {
    if (!r) continue;
    const std::string alias = "carried_" + std::to_string(++n);
    sql.columns += ", " + alias + ".*";
    sql.joins += " LEFT JOIN LATERAL (" + r.subquery(static_cast<int>(params.size()) + 1) + ") " +
                 alias + " ON true";
    params.insert(params.end(), r.params.begin(), r.params.end());
  }
  return sql;
}

// Hands the carrying statement's row to the reads.
inline void take_carried(const std::vector<CarriedRead>& reads, const db::Recordset& rs) {
  if (rs.EOF_()) return;
  for (const CarriedRead& r : reads)
    if (r && r.take) r.take(rs);
}

}  // namespace core
