// The embedded default database: with no database configured, the program keeps a private
// PostgreSQL cluster in the user's data folder ($XDG_DATA_HOME/voqmarn, or /var/lib/voqmarn
// for root, whose home the server account cannot enter), reached only through a socket in
// that folder. The first start creates the cluster and the database, installs the schema and
// writes the database's line into the user's "SETUP.VOQ". Later starts upgrade the schema.
// The cluster runs while a program uses it: every running copy holds a user file beside the
// data folder, and the last copy to end stops the server (a watcher does it for a copy that
// is killed). Creating, starting and stopping are serialised by a lock file, so two copies
// started together never both create the cluster.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/db/cluster.h"
#include "platform/db/embedded_setup.h"
#include "platform/db/schema_installer.h"
#include "platform/db/start_ahead.h"

namespace db {

class EmbeddedDatabase {
 public:
  using Message = std::function<void(const std::string&)>;

  explicit EmbeddedDatabase(std::filesystem::path root = embedded_cluster_root());
  ~EmbeddedDatabase();  // stops the server when no other running program uses it

  // Creates what is missing, starts the server, upgrades the schema and makes sure the
  // setup file names the database. `message` receives progress texts for the user. Lock
  // files left by a server that is gone (a crash, a reboot) are cleared first. Raises
  // std::runtime_error with a text for the user when it fails.
  // `prepare` runs on the ready database, on the connection that upgraded it, before the lock
  // is let go (the first administrator), so that two copies started together never both do it.
  using Prepare = std::function<void(Connection&)>;
  ConnectionParams ensure(const std::filesystem::path& setup_file, const Message& message = {},
                          const Prepare& prepare = {});
  // Whether the program must keep this database running: the setup file names no database at
  // all, or names this one.
  bool wanted_by(const std::filesystem::path& setup_file) const;
  // The start a launcher made ahead of this program (take_handed_start): ensure() carries on
  // under its start lock and waits for the server it started instead of starting one.
  void hand_start(HandedStart start) { handed_ = std::move(start); }
  bool created_now() const { return created_now_; }
  const SchemaInstallReport& schema_report() const { return report_; }

 private:
  Connection open_when_ready(const ConnectionParams& params);
  Connection open_or_create(const ConnectionParams& params);

  LocalCluster cluster_;
  std::unique_ptr<ClusterUser> user_;
  HandedStart handed_;
  bool created_now_ = false;
  SchemaInstallReport report_;
};

}  // namespace db
