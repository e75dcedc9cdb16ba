#include "platform/db/embedded_database.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace db {
namespace fs = std::filesystem;

namespace {

fs::path home() {
  const char* h = std::getenv("HOME");
  return (h && *h) ? fs::path(h) : fs::path("/tmp");
}

fs::path xdg(const char* var, const char* fallback) {
  const char* v = std::getenv(var);
  if (v && *v && fs::path(v).is_absolute()) return fs::path(v) / "voqmarn";
  return home() / fallback / "voqmarn";
}

// A Unix socket path may not exceed 107 bytes on Linux.
void check_socket_path(const fs::path& dir) {
  if ((dir / ".s.PGSQL.5432").string().size() > 107) {
    throw std::runtime_error(
        fmt::format("O caminho da pasta de dados é longo demais para o banco local: {}. Defina "
                    "XDG_DATA_HOME com um caminho mais curto.",
                    dir.string()));
  }
}

std::vector<std::string> split_fields(const std::string& line) {
  std::vector<std::string> out;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '|')) out.push_back(field);
  if (!line.empty() && line.back() == '|') out.emplace_back();
  return out;
}

// The database lines of a setup file, split into their fields. A line with fewer than the five
// fields (a truncated file, a stray line) names no database: the login skips it too.
std::vector<std::vector<std::string>> setup_lines(const fs::path& setup_file) {
  std::vector<std::vector<std::string>> out;
  std::ifstream in(setup_file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields = split_fields(line);
    if (fields.size() >= 5) out.push_back(std::move(fields));
  }
  return out;
}

// Whether the file's last byte ends a line; true for an empty or missing file.
bool ends_with_line_break(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in || in.tellg() <= 0) return true;
  in.seekg(-1, std::ios::end);
  char last = 0;
  in.get(last);
  return last == '\n';
}

bool names_database(const std::vector<std::string>& f, const ConnectionParams& p) {
  return f.size() >= 3 && f[1] == p.server && f[2] == p.database;
}

}  // namespace

fs::path user_data_folder() {
  if (geteuid() == 0) return "/var/lib/voqmarn";
  return xdg("XDG_DATA_HOME", ".local/share");
}

fs::path user_config_folder() { return xdg("XDG_CONFIG_HOME", ".config"); }

fs::path user_setup_file() { return user_config_folder() / "SETUP.VOQ"; }

EmbeddedDatabase::EmbeddedDatabase(fs::path root) : cluster_(std::move(root)) {}

EmbeddedDatabase::~EmbeddedDatabase() {
  if (!user_) return;
  try {
    ClusterStartLock lock(cluster_.start_lock_file());
    user_->release();
    user_.reset();
    if (!cluster_.has_other_users({}) && cluster_.running()) cluster_.stop();
  } catch (const std::exception&) {
    // The watcher stops the server once this process is gone; nothing is lost.
  }
}

ConnectionParams EmbeddedDatabase::ensure(const fs::path& setup_file, const Message& message,
                                          const Prepare& prepare) {
  auto say = [&](const std::string& s) {
    if (message) message(s);
  };
  check_socket_path(cluster_.socket_dir());
  // Held to the end: another copy starting now waits, then finds everything made.
  ClusterStartLock lock(cluster_.start_lock_file());
  if (!cluster_.initialized()) {
    say(fmt::format("Criando o banco de dados local em {} ...", cluster_.root().string()));
    cluster_.init();
    created_now_ = true;
  }
  if (!user_) {
    user_ = std::make_unique<ClusterUser>(cluster_.users_dir());
    cluster_.stop_when_process_ends();
  }
  cluster_.clear_stale_lock_files();
  if (!cluster_.running()) cluster_.start(ClusterSettings{}, kEmbeddedDatabaseName);
  ConnectionParams params = cluster_.params(kEmbeddedDatabaseName);
  Connection conn = open_or_create(params);
  report_ = install_schema(conn, schema_bundle(),
                           [&](std::size_t i, std::size_t n, const std::string& name) {
                             say(fmt::format("Atualizando o esquema ({}/{}): {}", i, n, name));
                           });
  add_setup_line(setup_file, kEmbeddedDescription, params);
  if (prepare) prepare(conn);
  return params;
}

// The database's connection. When it cannot be made (libpq tells no reason a program can
// read: the database may not be there yet) the database is looked for through the server's own
// "postgres" database and created when missing, then connected again, which raises what still
// fails. Every start but the first connects once.
Connection EmbeddedDatabase::open_or_create(const ConnectionParams& params) {
  try {
    return Connection(params);
  } catch (const Error&) {
  }
  {
    Connection admin(cluster_.params("postgres"));
    Recordset rs = admin.open("SELECT 1 FROM pg_database WHERE datname = $1",
                              std::vector<Value>{Value(kEmbeddedDatabaseName)});
    if (rs.RecordCount() == 0) {
      admin.execute(fmt::format("CREATE DATABASE {}", kEmbeddedDatabaseName));
      created_now_ = true;
    }
  }
  return Connection(params);
}

bool EmbeddedDatabase::wanted_by(const fs::path& setup_file) const {
  auto lines = setup_lines(setup_file);
  if (lines.empty()) return true;
  ConnectionParams mine = cluster_.params(kEmbeddedDatabaseName);
  for (const auto& f : lines) {
    if (names_database(f, mine)) return true;
  }
  return false;
}

std::string setup_line(const std::string& description, const ConnectionParams& p) {
  return fmt::format("{}|{}|{}|{}|{}", description, p.server, p.database, p.user, p.password);
}

void add_setup_line(const fs::path& setup_file, const std::string& description,
                    const ConnectionParams& p) {
  for (const auto& f : setup_lines(setup_file)) {
    if (names_database(f, p)) return;
  }
  fs::create_directories(setup_file.parent_path());
  // A file cut short mid-line must not swallow the new line into its last one.
  const bool fresh_line = ends_with_line_break(setup_file);
  std::ofstream out(setup_file, std::ios::app | std::ios::binary);
  if (!fresh_line) out << "\r\n";
  out << setup_line(description, p) << "\r\n";
  if (!out) {
    throw std::runtime_error(
        fmt::format("Não foi possível gravar o arquivo de configuração {}.", setup_file.string()));
  }
}

}  // namespace db
