#include "core/numbering/marn_generic_codes.h"

#include <fmt/format.h>

#include <cctype>

#include "core/data/marn_generic_error.h"
#include "core/session/session_context.h"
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

// What NextCode needs of the table, read in one statement: its row of `voq_tableinfo`, the
// current code recorded for the prefix and whether the table has the company and branch
// columns.
struct TableInfo {
  std::string alias;
  long code_size = 0;
  bool per_site = false;
  std::string recorded;  // `voq_TableActualCode.taac_code`, empty when none
  bool has_company = false;
  bool has_branch = false;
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

TableInfo table_info(db::Connection& conn, std::string_view table, std::string_view prefix) {
  db::Recordset rs = conn.open(
      "SELECT tabi_alia, tabi_code_size, tabi_site, "
      "(SELECT taac_code FROM voq_TableActualCode WHERE taac_tabl = $1 AND taac_prefix = $2), "
      "EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass($1::text) AND attnum > 0 "
      "AND NOT attisdropped AND attname = lower(tabi_alia::text) || '_ente'), "
      "EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass($1::text) AND attnum > 0 "
      "AND NOT attisdropped AND attname = lower(tabi_alia::text) || '_site') "
      "FROM voq_tableinfo WHERE tabi_pkey = $1",
      {table, prefix});
  TableInfo info;
  if (rs.EOF_()) return info;
  info.alias = vb::Trim(rs.Fields(0).Value().text_or_empty());
  info.code_size = static_cast<long>(vb::Val(rs.Fields(1).Value().text_or_empty()));
  info.per_site = flag_of(rs.Fields(2).Value());
  info.recorded = vb::Trim(rs.Fields(3).Value().text_or_empty());
  info.has_company = flag_of(rs.Fields(4).Value());
  info.has_branch = flag_of(rs.Fields(5).Value());
  return info;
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

// The highest code among the table's keys that begin with the prefix: the code being the
// key's last code-size characters (all after the prefix when the size is 0), when at most 18
// digits. The code is read through `voq_digit_number` with the size (or the prefix's length)
// written as a constant, so that an index over that expression serves the read from its end
// instead of a scan of the table. The company and the branch are compared as their lower-case
// text, as the key type compares them, so that an index may lead with them as text: a
// backward index scan checks its conditions on every entry of a page, and a text equality is
// a plain comparison of bytes where the key type lowers both sides each time.
std::int64_t highest_code(db::Connection& conn, std::string_view table, const TableInfo& info,
                          std::string_view prefix, std::string_view condition,
                          const CodeHolder& h) {
  const std::string key = info.alias + "_pkey";
  const bool sized = info.code_size > 0 && info.code_size <= 18;
  const std::string tail = info.code_size > 0
                               ? fmt::format("right({}::text, {})", key, info.code_size)
                               : fmt::format("substr({}::text, {})", key, vb::Len(prefix) + 1);
  const std::string number = fmt::format("voq_digit_number({})", tail);
  // The code comes back as the key's text, all digits by the condition on `number`.
  std::string sql = fmt::format(
      "SELECT {0} FROM {1} WHERE {2} IS NOT NULL AND lower(left({3}::text, "
      "length($1::text))) = lower($1::text)",
      tail, table, number, key);
  if (!sized) sql += fmt::format(" AND length({}) <= 18", tail);
  std::vector<db::Value> params{db::Value(prefix)};
  if (info.has_company) {
    params.emplace_back(h.company);
    sql += fmt::format(" AND lower({}_ente::text) = lower(${}::text)", info.alias, params.size());
  }
  if (info.per_site && info.has_branch) {
    params.emplace_back(h.branch);
    sql += fmt::format(" AND lower({}_site::text) = lower(${}::text)", info.alias, params.size());
  }
  if (!vb::Trim(condition).empty()) sql += fmt::format(" AND ({})", condition);
  sql += fmt::format(" ORDER BY {} DESC LIMIT 1", number);
  db::Recordset rs = conn.open(sql, std::span<const db::Value>(params));
  if (rs.EOF_()) return 0;
  const std::string code = rs.Fields(0).Value().text_or_empty();
  return all_digits(code) ? std::stoll(code) : 0;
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
  if (code.empty()) {
    return conn.execute(kDeleteHolderRows, {table, holder.user_key, holder.workstation}) > 0;
  }
  // The code's row and the holder's other rows in one statement (one commit, where the release
  // runs outside a transaction); the answer counts the holder's other rows, as when the code's
  // row went first.
  db::Recordset rs = conn.open(
      "WITH code AS (DELETE FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_code = $2),"
      " held AS (DELETE FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_cuse_fkey = $3"
      " AND coda_comp_name = $4 AND coda_code IS DISTINCT FROM $2 RETURNING 1)"
      " SELECT count(*) FROM held",
      {table, code, holder.user_key, holder.workstation});
  return rs.Fields(0).Value().as_integer() > 0;
}

std::string NextCode(std::string_view table, std::string_view key_prefix,
                     std::string_view condition, const CodeHolder& holder) {
  db::Connection& conn = holder.conn();
  const std::string name(table);
  const TableInfo info = table_info(conn, table, key_prefix);
  if (info.alias.empty() || !db::is_plain_identifier(name) ||
      !db::is_plain_identifier(info.alias) || info.alias.find('.') != std::string::npos) {
    throw vb::RuntimeError(
        vb::kInvalidProcedureCall,
        fmt::format("A tabela \"{}\" não está cadastrada em voq_tableinfo.", name),
        kNextCodeSource);
  }
  std::int64_t next = 1 + (all_digits(info.recorded)
                               ? std::stoll(info.recorded)
                               : highest_code(conn, table, info, key_prefix, condition, holder));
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

CodeClaim claim_code(std::string_view table, std::string_view code, int fresh_minutes,
                     const CodeHolder& holder) {
  db::Connection& conn = holder.conn();
  // A holder that released the code between the two statements leaves nothing to name: the
  // claim is tried again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    db::Recordset rs = conn.open(
        "INSERT INTO VOQ_CodeAllocation AS a (coda_tabl, coda_code, coda_comp_name, "
        "coda_cuse_fkey, coda_regi_date) VALUES ($1, $2, $3, $4, clock_timestamp()::timestamp) "
        "ON CONFLICT (coda_tabl, coda_code) DO UPDATE SET coda_comp_name = "
        "excluded.coda_comp_name, "
        "coda_cuse_fkey = excluded.coda_cuse_fkey, coda_regi_date = excluded.coda_regi_date "
        "WHERE a.coda_cuse_fkey = excluded.coda_cuse_fkey OR a.coda_regi_date <= "
        "clock_timestamp()::timestamp - make_interval(mins => $5::int) RETURNING 1",
        {table, code, holder.workstation, holder.user_key, db::Value(fresh_minutes)});
    if (!rs.EOF_()) return {true, {}};
    db::Recordset other = conn.open(
        "SELECT coda_cuse_fkey FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_code = $2",
        {table, code});
    if (!other.EOF_()) return {false, other.Fields(0).Value().text_or_empty()};
  }
  return {false, {}};
}

bool release_own_code(std::string_view table, std::string_view code, const CodeHolder& holder) {
  return holder.conn().execute(
             "DELETE FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_code = $2 AND "
             "coda_cuse_fkey = $3",
             {table, code, holder.user_key}) > 0;
}

std::int64_t release_holder_codes(std::string_view table, const std::vector<std::string>& keep,
                                  const CodeHolder& holder) {
  std::string kept;
  for (const std::string& code : keep) {
    if (!kept.empty()) kept += '\x1f';
    kept += code;
  }
  return holder.conn().execute(
      "DELETE FROM VOQ_CodeAllocation WHERE coda_tabl = $1 AND coda_cuse_fkey = $2 AND "
      "coda_comp_name = $3 AND NOT (coda_code = ANY(string_to_array($4, chr(31))::citext[]))",
      {table, holder.user_key, holder.workstation, db::Value(kept)});
}

std::int64_t release_code_reservations_at_startup(const CodeHolder& holder) {
  return holder.conn().execute(
      "DELETE FROM VOQ_CodeAllocation WHERE (coda_cuse_fkey = $1 AND coda_comp_name = $2) "
      "OR coda_regi_date < statement_timestamp()::timestamp - interval '1 day'",
      {holder.user_key, holder.workstation});
}

}  // namespace Marn_Generic
