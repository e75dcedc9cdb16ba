#include "platform/db/schema_installer.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace db {
namespace {

// A 64-bit FNV-1a digest: enough to notice that a file's text changed.
std::string digest(std::string_view text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return fmt::format("{:016x}", h);
}

constexpr std::int64_t kInstallLock = 0x766f716d61726e;  // "voqmarn"

// The row of `voq_schema_applied` that stamps the function files last applied: the digest of
// their names and texts, then the database's own digest of its functions as they stood then.
constexpr std::string_view kFunctionsStamp = "schema/functions";

// The database's own functions (every one outside the system's catalogs), each with the
// transaction that last wrote it, so that any change to one, through the installer or behind its
// back, dropped or added, changes its digest. The rows are digested here: a plain read costs a
// server just started (whose caches are cold) half of what digesting them there does.
// They are put in the order of their oids here, which spares the server's planner a sort.
constexpr std::string_view kFunctionsNow =
    "SELECT p.oid, p.xmin FROM pg_proc p WHERE p.oid >= 16384";

std::string functions_digest_now(Recordset& rs) {
  std::vector<std::pair<std::int64_t, std::string>> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.emplace_back(std::stoll(rs.Fields(0).Value().to_text()), rs.Fields(1).Value().to_text());
  }
  std::sort(rows.begin(), rows.end());
  std::string all;
  for (const auto& [oid, writer] : rows) {
    all.append(std::to_string(oid)).push_back(':');
    all.append(writer).push_back(',');
  }
  return digest(all);
}

struct AppliedState {
  std::map<std::string, std::string> files;  // name and checksum of each file applied
  std::string functions_now;                 // the database's digest of its functions
};

constexpr std::string_view kFilesApplied = "SELECT name, checksum FROM voq_schema_applied";

AppliedState applied_state(Recordset& files, Recordset& functions) {
  AppliedState out;
  for (; !files.EOF_(); files.MoveNext()) {
    out.files.emplace(files.Fields(0).Value().to_text(), files.Fields(1).Value().to_text());
  }
  out.functions_now = functions_digest_now(functions);
  return out;
}

// The files applied and, in the same round trip, the database's functions now.
AppliedState applied_state(Connection& conn) {
  const Connection::Read reads[] = {{std::string(kFilesApplied), {}},
                                    {std::string(kFunctionsNow), {}}};
  std::vector<Recordset> results = conn.open_together(reads);
  return applied_state(results[0], results[1]);
}

// The usual start, with no other installer at work on a database installed before: the lock and
// what applied_state reads, in one round trip. None when the lock is another installer's or the
// database has no table of files applied yet; the lock is not held then.
std::optional<AppliedState> locked_state_at_once(Connection& conn) {
  const Connection::Read reads[] = {
      {fmt::format("SELECT pg_try_advisory_lock({})", kInstallLock), {}},
      {std::string(kFilesApplied), {}},
      {std::string(kFunctionsNow), {}}};
  std::vector<Recordset> results;
  try {
    results = conn.open_together(reads);
  } catch (const Error&) {
    // A new database: nothing was read, and a lock the first read may have taken goes.
    conn.open(fmt::format("SELECT pg_advisory_unlock({})", kInstallLock));
    return std::nullopt;
  }
  if (!results[0].Fields(0).Value().to_bool()) return std::nullopt;
  return applied_state(results[1], results[2]);
}

// The digest of the function files' names and texts, in their order.
std::string functions_digest(const std::vector<const SchemaFile*>& files) {
  std::string all;
  for (const SchemaFile* file : files) {
    all.append(file->name).push_back('\0');
    all.append(file->sql).push_back('\0');
  }
  return digest(all);
}

void apply_file(Connection& conn, const SchemaFile& file, const std::string& sum) {
  conn.begin_transaction();
  try {
    conn.execute_script(file.sql);
    std::vector<Value> args{Value(std::string(file.name)), Value(sum)};
    conn.execute(
        "INSERT INTO voq_schema_applied (name, checksum) VALUES ($1, $2) "
        "ON CONFLICT (name) DO UPDATE SET checksum = EXCLUDED.checksum, applied_at = now()",
        args);
    conn.commit();
  } catch (const Error& e) {
    conn.rollback();
    // Whoever installs needs the file and the server's own words to mend it.
    throw Error(e.sqlstate(),
                fmt::format("O arquivo de esquema \"{}\" não pôde ser aplicado: {} (servidor: {})",
                            file.name, e.user_message(), e.server_message()),
                e.statement());
  } catch (...) {
    conn.rollback();
    throw;
  }
}

// Every function file again, all in one transaction with the stamp of what it leaves: a
// database never holds half of them new.
void apply_functions(Connection& conn, const std::vector<const SchemaFile*>& files,
                     const std::string& files_digest, SchemaInstallReport& report) {
  if (files.empty()) return;
  conn.begin_transaction();
  try {
    for (const SchemaFile* file : files) conn.execute_script(file->sql);
    // The functions' digest read inside the transaction is the one the next run reads: the
    // rows written here keep this transaction as their writer.
    Recordset now = conn.open(kFunctionsNow);
    conn.execute(
        "INSERT INTO voq_schema_applied (name, checksum) VALUES ($1, $2) "
        "ON CONFLICT (name) DO UPDATE SET checksum = EXCLUDED.checksum, applied_at = now()",
        std::vector<Value>{Value(std::string(kFunctionsStamp)),
                           Value(files_digest + " " + functions_digest_now(now))});
    conn.commit();
  } catch (...) {
    conn.rollback();
    throw;
  }
  for (const SchemaFile* file : files) report.functions.emplace_back(file->name);
}

}  // namespace

bool is_function_file(std::string_view name) {
  return name.find("/schema/functions/") != std::string_view::npos;
}

SchemaInstallReport install_schema(Connection& conn, const std::vector<SchemaFile>& files,
                                   const SchemaProgress& progress) {
  SchemaInstallReport report;
  // The files' digests are worked out beside the first round trips, which wait on the server:
  // hashing the whole schema takes as long as they do.
  std::future<std::vector<std::string>> sums = std::async(std::launch::async, [&files] {
    std::vector<std::string> out;
    out.reserve(files.size());
    for (const SchemaFile& file : files) {
      out.push_back(is_function_file(file.name) ? std::string() : digest(file.sql));
    }
    return out;
  });
  // A second installer waits for the first however long its upgrade takes, not only for the
  // session's usual lock wait.
  std::optional<AppliedState> at_once = locked_state_at_once(conn);
  if (!at_once) {
    const std::chrono::milliseconds usual_wait = conn.lock_timeout();
    conn.set_lock_timeout(std::chrono::milliseconds(0));
    try {
      conn.open(fmt::format("SELECT pg_advisory_lock({})", kInstallLock));
    } catch (...) {
      conn.set_lock_timeout(usual_wait);
      throw;
    }
    conn.set_lock_timeout(usual_wait);
  }
  try {
    if (!at_once) {
      conn.execute(
          "CREATE TABLE IF NOT EXISTS voq_schema_applied ("
          " name text PRIMARY KEY, checksum text NOT NULL,"
          " applied_at timestamp NOT NULL DEFAULT now())");
    }
    const AppliedState state = at_once ? std::move(*at_once) : applied_state(conn);
    const auto& done = state.files;
    const std::vector<std::string> file_sums = sums.get();
    std::vector<const SchemaFile*> functions;
    std::size_t index = 0;
    for (const SchemaFile& file : files) {
      ++index;
      if (is_function_file(file.name)) {
        functions.push_back(&file);
        continue;
      }
      std::string name(file.name);
      const std::string& sum = file_sums[index - 1];
      auto it = done.find(name);
      if (it != done.end() && it->second == sum) continue;
      if (it != done.end() && name != kPreludeFile) {
        report.changed.push_back(name);
        continue;
      }
      if (progress) progress(index, files.size(), name);
      apply_file(conn, file, sum);
      report.applied.push_back(name);
    }
    // The functions are applied again unless the stamp shows the database holds exactly what
    // the files last gave it: the same files, no function changed since, and no numbered file
    // run now (which may have changed what they build on).
    const std::string files_digest = functions_digest(functions);
    const auto stamp = done.find(std::string(kFunctionsStamp));
    const bool current = stamp != done.end() && report.applied.empty() &&
                         !state.functions_now.empty() &&
                         stamp->second == files_digest + " " + state.functions_now;
    if (!current) apply_functions(conn, functions, files_digest, report);
  } catch (...) {
    conn.open(fmt::format("SELECT pg_advisory_unlock({})", kInstallLock));
    throw;
  }
  conn.open(fmt::format("SELECT pg_advisory_unlock({})", kInstallLock));
  return report;
}

}  // namespace db
