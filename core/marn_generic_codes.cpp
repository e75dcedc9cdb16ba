#include "core/marn_generic_codes.h"

#include <fmt/format.h>

#include <cctype>
#include <set>

#include "core/marn_generic_error.h"
#include "core/session_context.h"
#include "platform/db/literal.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace Marn_Generic {
namespace {

constexpr const char* kNextCodeSource = "Marn_Generic.NextCode";

// A holder's reservations are its user's at its workstation: the same login on a second
// workstation must not drop the code the first one holds.
constexpr const char* kDeleteHolderRows =
    "DELETE FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_cuse_fkey = $2 "
    "AND coda_comp_name = $3";

// The statements of ReserveCode; a code somebody else holds makes the insert do nothing, so
// the caller's transaction, when one is open, goes on.
bool reserve(const CodeHolder& h, std::string_view table, std::string_view code) {
  db::Connection& conn = h.conn();
  conn.execute(kDeleteHolderRows, {table, h.user_key, h.workstation});
  const auto stored = conn.execute(
      "INSERT INTO VOQ_CodeAllocation (coda_tabl, coda_code, coda_comp_name, coda_cuse_fkey) "
      "VALUES ($1, $2, $3, $4) ON CONFLICT (coda_tabl, coda_code) DO NOTHING",
      {table, code, h.workstation, h.user_key});
  return stored == 1;
}

struct TableInfo {
  std::string alias;
  long code_size = 0;
  bool per_site = false;
};

bool flag_of(const db::Value& v) {
  switch (v.kind()) {
    case db::Value::Kind::Boolean:
      return v.as_bool();
    case db::Value::Kind::Integer:
    case db::Value::Kind::Double:
    case db::Value::Kind::Currency:
      return v.to_double() != 0;
    default:
      return vb::Trim(v.text_or_empty()) == "1";
  }
}

TableInfo table_info(db::Connection& conn, std::string_view table) {
  db::Recordset rs = conn.open(
      "SELECT tabi_alia, tabi_code_size, tabi_site FROM voq_tableinfo WHERE tabi_pkey = $1",
      {table});
  TableInfo info;
  if (rs.EOF_()) return info;
  info.alias = vb::Trim(rs.Fields(0).Value().text_or_empty());
  info.code_size = static_cast<long>(vb::Val(rs.Fields(1).Value().text_or_empty()));
  info.per_site = flag_of(rs.Fields(2).Value());
  return info;
}

std::set<std::string> column_names(db::Connection& conn, std::string_view table) {
  db::Recordset rs = conn.open(
      "SELECT lower(attname::text) FROM pg_attribute WHERE attrelid = to_regclass($1) "
      "AND attnum > 0 AND NOT attisdropped",
      {table});
  std::set<std::string> names;
  for (; !rs.EOF_(); rs.MoveNext()) names.insert(rs.Fields(0).Value().text_or_empty());
  return names;
}

bool all_digits(std::string_view text) {
  if (text.empty() || text.size() > 18) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

std::string zero_filled(std::int64_t number, long width) {
  std::string text = std::to_string(number);
  if (static_cast<long>(text.size()) < width) text.insert(0, width - text.size(), '0');
  return text;
}

// The current code recorded for the table and prefix, when there is a usable one.
std::optional<std::int64_t> recorded_code(db::Connection& conn, std::string_view table,
                                          std::string_view prefix) {
  db::Recordset rs = conn.open(
      "SELECT taac_code FROM voq_TableActualCode WHERE taac_tabl = $1 AND taac_prefix = $2",
      {table, prefix});
  if (rs.EOF_()) return std::nullopt;
  const std::string code = vb::Trim(rs.Fields(0).Value().text_or_empty());
  if (!all_digits(code)) return std::nullopt;
  return std::stoll(code);
}

// The highest code among the table's keys that begin with the prefix: the code being the
// key's last code-size characters (all after the prefix when the size is 0), when digits.
std::int64_t highest_code(db::Connection& conn, std::string_view table, const TableInfo& info,
                          std::string_view prefix, std::string_view condition,
                          const CodeHolder& h) {
  const std::string key = info.alias + "_pkey";
  const std::string tail = info.code_size > 0
                               ? fmt::format("right({}::text, {})", key, info.code_size)
                               : fmt::format("substr({}::text, length($1::text) + 1)", key);
  std::string sql = fmt::format(
      "SELECT floor(MAX({}::numeric))::bigint FROM {} WHERE lower(left({}::text, "
      "length($1::text))) = lower($1::text) AND {} ~ '^[0-9]{{1,18}}$'",
      tail, table, key, tail);
  std::vector<db::Value> params{db::Value(prefix)};
  const auto columns = column_names(conn, table);
  if (columns.count(vb::LCase(info.alias + "_ente"))) {
    params.emplace_back(h.company);
    sql += fmt::format(" AND {}_ente = ${}", info.alias, params.size());
  }
  if (info.per_site && columns.count(vb::LCase(info.alias + "_site"))) {
    params.emplace_back(h.branch);
    sql += fmt::format(" AND {}_site = ${}", info.alias, params.size());
  }
  if (!vb::Trim(condition).empty()) sql += fmt::format(" AND ({})", condition);
  db::Recordset rs = conn.open(sql, std::span<const db::Value>(params));
  const db::Value v = rs.Fields(0).Value();
  return v.is_null() || v.is_empty() ? 0 : v.as_integer();
}

bool key_stored(db::Connection& conn, std::string_view table, const TableInfo& info,
                std::string_view key) {
  return !conn.open(fmt::format("SELECT 1 FROM {} WHERE {}_pkey = $1", table, info.alias), {key})
              .EOF_();
}

// Proposals checked before the search gives up: far more than concurrent workstations.
constexpr int kMaxCandidates = 100000;

}  // namespace

CodeHolder CodeHolder::of_session() {
  const SessionContext& s = Session();
  CodeHolder h;
  h.user_key = s.UserKey;
  h.workstation = s.Computer;
  h.company = s.CompanyCode;
  h.branch = s.BranchCode;
  return h;
}

db::Connection& CodeHolder::conn() const {
  return connection ? *connection : Session().Connection();
}

bool ReserveCode(std::string_view table, std::string_view code, const CodeHolder& holder) {
  for (;;) {
    try {
      return reserve(holder, table, code);
    } catch (const std::exception&) {
      if (HandleError(true, true, "Marn_Generic.ReserveCode()") != kErrorRetry) return false;
    }
  }
}

bool try_reserve_code(std::string_view table, std::string_view code, const CodeHolder& holder) {
  return reserve(holder, table, code);
}

bool ReleaseCode(std::string_view table, std::string_view code, const CodeHolder& holder) {
  db::Connection& conn = holder.conn();
  if (!code.empty()) {
    conn.execute("DELETE FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_code = $2",
                 {table, code});
  }
  return conn.execute(kDeleteHolderRows, {table, holder.user_key, holder.workstation}) > 0;
}

std::string NextCode(std::string_view table, std::string_view key_prefix,
                     std::string_view condition, const CodeHolder& holder) {
  db::Connection& conn = holder.conn();
  const std::string name(table);
  const TableInfo info = table_info(conn, table);
  if (info.alias.empty() || !db::is_plain_identifier(name) ||
      !db::is_plain_identifier(info.alias) || info.alias.find('.') != std::string::npos) {
    throw vb::RuntimeError(
        vb::kInvalidProcedureCall,
        fmt::format("A tabela \"{}\" não está cadastrada em voq_tableinfo.", name),
        kNextCodeSource);
  }
  const std::optional<std::int64_t> recorded = recorded_code(conn, table, key_prefix);
  std::int64_t next =
      1 + (recorded ? *recorded : highest_code(conn, table, info, key_prefix, condition, holder));
  for (int tries = 0; tries < kMaxCandidates; ++tries, ++next) {
    const std::string code = zero_filled(next, info.code_size);
    const std::string key = std::string(key_prefix) + code;
    if (!reserve(holder, table, key)) continue;  // somebody else holds it
    // Checked after reserving: a key saved by a workstation that has just released its
    // reservation is seen here even when the search above read the table before that save.
    if (key_stored(conn, table, info, key)) continue;
    return code;
  }
  throw vb::RuntimeError(
      vb::kOverflow, fmt::format("Nenhum código livre foi encontrado para a tabela \"{}\".", name),
      kNextCodeSource);
}

std::int64_t release_code_reservations_at_startup(const CodeHolder& holder) {
  return holder.conn().execute(
      "DELETE FROM VOQ_CodeAllocation WHERE (coda_cuse_fkey = $1 AND coda_comp_name = $2) "
      "OR coda_regi_date < statement_timestamp()::timestamp - interval '1 day'",
      {holder.user_key, holder.workstation});
}

}  // namespace Marn_Generic
