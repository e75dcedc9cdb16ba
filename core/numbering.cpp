#include "core/numbering.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/db/literal.h"
#include "platform/vb/strings.h"

namespace core {
namespace {

// The class half of the advisory lock key, so our locks never meet another use of advisory
// locks on the same server; the other half is the table's name hashed.
constexpr int kNumberingLockClass = 0x564f51;  // "VOQ"

void check_identifier(std::string_view what, const std::string& name) {
  if (name.empty() || name.find('.') != std::string::npos || !db::is_plain_identifier(name)) {
    throw std::logic_error(
        fmt::format("core::next_number: the {} \"{}\" is not a plain name", what, name));
  }
}

// The value that counts and the filter on it, for a text column of digits.
struct DigitParts {
  std::string value;
  std::string filter;
};

DigitParts digit_parts(const NextNumberRequest& r, std::vector<db::Value>& params) {
  const std::string text = fmt::format("btrim({}::text)", r.column);
  if (r.key_prefix.empty()) return {text, text + " ~ '^[0-9]+$'"};
  params.emplace_back(r.key_prefix);
  const std::string p = fmt::format("${}::text", params.size());
  const std::string tail = fmt::format("substr({}::text, length({}) + 1)", r.column, p);
  return {tail, fmt::format("lower(left({}::text, length({}))) = lower({}) AND {} ~ '^[0-9]+$'",
                            r.column, p, p, tail)};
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

  // Held until the transaction ends; the read below takes its snapshot after the wait, so it
  // sees the number the previous holder saved.
  conn.open("SELECT pg_advisory_xact_lock($1, hashtext($2))",
            {kNumberingLockClass, vb::LCase(r.table)});

  std::vector<db::Value> params = r.params;
  std::string value = r.column;
  std::string where = r.condition.empty() ? "TRUE" : "(" + r.condition + ")";
  if (r.kind == NumberColumn::DigitText) {
    DigitParts parts = digit_parts(r, params);
    value = parts.value + "::numeric";
    where += " AND " + parts.filter;
  }
  const std::string sql =
      fmt::format("SELECT floor(MAX({}))::bigint AS n FROM {} WHERE {}", value, r.table, where);
  db::Recordset rs = conn.open(sql, std::span<const db::Value>(params));
  db::Value highest = rs.Fields(0).Value();
  if (highest.is_null() || highest.is_empty()) return r.first;
  return highest.as_integer() + 1;
}

}  // namespace core
