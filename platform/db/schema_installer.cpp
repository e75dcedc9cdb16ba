#include "platform/db/schema_installer.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <map>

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

std::map<std::string, std::string> applied_files(Connection& conn) {
  std::map<std::string, std::string> out;
  Recordset rs = conn.open("SELECT name, checksum FROM voq_schema_applied");
  for (; !rs.EOF_(); rs.MoveNext()) {
    out.emplace(rs.Fields("name").Value().to_text(), rs.Fields("checksum").Value().to_text());
  }
  return out;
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

// Every function file again, all in one transaction: a database never holds half of them new.
void apply_functions(Connection& conn, const std::vector<const SchemaFile*>& files,
                     SchemaInstallReport& report) {
  if (files.empty()) return;
  conn.begin_transaction();
  try {
    for (const SchemaFile* file : files) conn.execute_script(file->sql);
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
  // A second installer waits for the first however long its upgrade takes, not only for the
  // session's usual lock wait.
  const std::chrono::milliseconds usual_wait = conn.lock_timeout();
  conn.set_lock_timeout(std::chrono::milliseconds(0));
  try {
    conn.open(fmt::format("SELECT pg_advisory_lock({})", kInstallLock));
  } catch (...) {
    conn.set_lock_timeout(usual_wait);
    throw;
  }
  conn.set_lock_timeout(usual_wait);
  try {
    conn.execute(
        "CREATE TABLE IF NOT EXISTS voq_schema_applied ("
        " name text PRIMARY KEY, checksum text NOT NULL,"
        " applied_at timestamp NOT NULL DEFAULT now())");
    auto done = applied_files(conn);
    std::vector<const SchemaFile*> functions;
    std::size_t index = 0;
    for (const SchemaFile& file : files) {
      ++index;
      if (is_function_file(file.name)) {
        functions.push_back(&file);
        continue;
      }
      std::string name(file.name);
      std::string sum = digest(file.sql);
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
    apply_functions(conn, functions, report);
  } catch (...) {
    conn.open(fmt::format("SELECT pg_advisory_unlock({})", kInstallLock));
    throw;
  }
  conn.open(fmt::format("SELECT pg_advisory_unlock({})", kInstallLock));
  return report;
}

}  // namespace db
