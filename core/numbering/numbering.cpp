#include "core/numbering/numbering.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "core/data/sql_arrays.h"
#include "platform/db/literal.h"
#include "platform/vb/strings.h"

namespace core {
namespace {

// The class half of the advisory lock key, so our locks never meet another use of advisory
// locks on the same server; the other half is the table's name hashed.
constexpr int kNumberingLockClass = 0x564f51;  // "VOQ"

constexpr const char* kLockStatement = "SELECT pg_advisory_xact_lock($1, hashtext($2))";

std::vector<db::Value> lock_params(std::string_view name) {
  return {db::Value(kNumberingLockClass), db::Value(vb::LCase(name))};
}

void check_identifier(std::string_view what, const std::string& name) {
  if (name.empty() || name.find('.') != std::string::npos || !db::is_plain_identifier(name)) {
    throw std::logic_error(
        fmt::format("core::next_number: the {} \"{}\" is not a plain name", what, name));
  }
}

// The number a row counts with: an expression an index over the same expression can serve
// (`voq_digit_number`, declared with the core's tables), so that the highest one is read from
// the end of the index instead of by a scan of the table. Prefixed keys add a filter on the
// prefix; the prefix's length is written into the expression, since an index holds constants.
struct NumberExpression {
  std::string value;
  std::string filter;
};

NumberExpression number_expression(const NextNumberRequest& r, std::vector<db::Value>& params) {
  if (r.kind == NumberColumn::Numeric) return {r.column, {}};
  if (r.key_prefix.empty()) return {fmt::format("voq_digit_number(btrim({}::text))", r.column), {}};
  params.emplace_back(r.key_prefix);
  const std::string p = fmt::format("${}::text", params.size());
  return {
      fmt::format("voq_digit_number(substr({}::text, {}))", r.column, vb::Len(r.key_prefix) + 1),
      fmt::format("lower(left({}::text, length({}))) = lower({})", r.column, p, p)};
}

}  // namespace

std::int64_t next_number(db::Connection& conn, const NextNumberRequest& r) {
  if (conn.transaction_depth() == 0) {
    throw std::logic_error(
        "core::next_number: a new number is taken inside the transaction that saves it, and "
        "no transaction is open");
  }
  check_identifier("table", r.table);
  check_identifier("column", r.column);
  if (r.kind == NumberColumn::Numeric && !r.key_prefix.empty()) {
    throw std::logic_error("core::next_number: a key prefix needs a text column of digits");
  }

  std::vector<db::Value> params = r.params;
  const NumberExpression number = number_expression(r, params);
  std::string where = r.condition.empty() ? "TRUE" : "(" + r.condition + ")";
  if (!number.filter.empty()) where += " AND " + number.filter;
  // ORDER BY ... LIMIT 1 rather than MAX, so that an index over the expression serves it even
  // where the planner would not take MAX from one.
  const std::string sql = fmt::format(
      "SELECT floor({0})::bigint AS n FROM {1} WHERE {2} AND {0} IS NOT NULL "
      "ORDER BY {0} DESC LIMIT 1",
      number.value, r.table, where);
  // The lock, held until the transaction ends, and the read go to the server together, one
  // round trip: the server runs the read when the lock is granted, as a statement of its own
  // whose snapshot is taken after the wait, so it sees the number the previous holder saved.
  const std::vector<db::Value> lock = lock_params(r.lock_name.empty() ? r.table : r.lock_name);
  std::optional<std::int64_t> highest;
  const db::Connection::Rows statements[] = {{kLockStatement, lock, [](const db::Recordset&) {}},
                                             {sql, params, [&](const db::Recordset& rs) {
                                                const db::Value v = rs.Fields(0).Value();
                                                if (!v.is_null() && !v.is_empty())
                                                  highest = v.as_integer();
                                              }}};
  conn.each_row_together(statements);
  return highest ? *highest + 1 : r.first;
}

void lock_numbering(db::Connection& conn, std::string_view name) {
  if (conn.transaction_depth() == 0) {
    throw std::logic_error(
        "core::lock_numbering: the numbering lock is held by a transaction, and none is open");
  }
  conn.open(kLockStatement, lock_params(name));
}

void lock_numberings(db::Connection& conn, const std::vector<std::string>& names) {
  if (conn.transaction_depth() == 0) {
    throw std::logic_error(
        "core::lock_numberings: the numbering lock is held by a transaction, and none is open");
  }
  std::vector<std::string> lower;
  for (const std::string& name : names) lower.push_back(vb::LCase(name));
  std::sort(lower.begin(), lower.end());
  lower.erase(std::unique(lower.begin(), lower.end()), lower.end());
  if (lower.empty()) return;
  if (lower.size() == 1) return lock_numbering(conn, lower.front());
  // The sorted subquery hands the names to the lock function in its order.
  conn.open(
      "SELECT count(pg_advisory_xact_lock($1, hashtext(n))) FROM (SELECT n FROM"
      " unnest($2::text[]) WITH ORDINALITY u(n, i) ORDER BY i) s",
      {kNumberingLockClass, db::Value(text_array(lower))});
}

}  // namespace core
