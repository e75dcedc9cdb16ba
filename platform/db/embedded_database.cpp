#include "platform/db/embedded_database.h"

#include <fmt/format.h>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace db {
namespace fs = std::filesystem;

namespace {

// A Unix socket path may not exceed 107 bytes on Linux.
void check_socket_path(const fs::path& dir) {
  if ((dir / ".s.PGSQL.5432").string().size() > 107) {
    throw std::runtime_error(
        fmt::format("O caminho da pasta de dados é longo demais para o banco local: {}. Defina "
                    "XDG_DATA_HOME com um caminho mais curto.",
                    dir.string()));
  }
}

}  // namespace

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
  // Held to the end: another copy starting now waits, then finds everything made. A launcher
  // that started the server ahead of this program handed over the lock it took for that.
  HandedStart handed = std::move(handed_);
  const bool started_ahead = static_cast<bool>(handed);
  const std::unique_ptr<ClusterStartLock> lock =
      started_ahead ? std::move(handed.lock)
                    : std::make_unique<ClusterStartLock>(cluster_.start_lock_file());
  if (!cluster_.initialized()) {
    say(fmt::format("Criando o banco de dados local em {} ...", cluster_.root().string()));
    cluster_.init();
    created_now_ = true;
  }
  if (!user_) {
    user_ = std::make_unique<ClusterUser>(cluster_.users_dir());
    cluster_.stop_when_process_ends();
  }
  // A launcher that started the server ahead cleared the stale lock files under the same lock.
  if (started_ahead) {
    cluster_.wait_for_start(handed.starter);
  } else {
    cluster_.clear_stale_lock_files();
    if (!cluster_.running()) cluster_.wait_for_start(cluster_.spawn_start(ClusterSettings{}));
  }
  ConnectionParams params = cluster_.params(kEmbeddedDatabaseName);
  Connection conn = open_when_ready(params);
  report_ = install_schema(conn, schema_bundle(),
                           [&](std::size_t i, std::size_t n, const std::string& name) {
                             say(fmt::format("Atualizando o esquema ({}/{}): {}", i, n, name));
                           });
  add_setup_line(setup_file, kEmbeddedDescription, params);
  if (prepare) prepare(conn);
  return params;
}

// The database's connection, made as soon as the server takes it: the attempts to connect are
// the wait for the server, which spares the server a session only asked whether it is up. Every
// tenth failed attempt asks the server whether it is up (a server that is starting is not asked
// twice a millisecond); once it is, open_or_create sees to the rest.
Connection EmbeddedDatabase::open_when_ready(const ConnectionParams& params) {
  std::optional<Connection> conn;
  int failed = 0;
  cluster_.wait_until(std::chrono::seconds(60), [&] {
    try {
      conn.emplace(params);
      return LocalCluster::Answer::ready;
    } catch (const Error&) {
      if (++failed % 10 != 0) return LocalCluster::Answer::not_yet;
      return cluster_.ping(params.database);
    }
  });
  return conn ? std::move(*conn) : open_or_create(params);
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
  return setup_wants_database(setup_file, cluster_.params(kEmbeddedDatabaseName));
}

}  // namespace db
