// db::LocalCluster: a private PostgreSQL cluster in a folder of our own, reached only through a
// Unix socket inside that folder (no TCP port). The test harness makes a throwaway one per run;
// the program makes a lasting one in the user's data folder when no database is configured.
// Run as root, the server runs as an unprivileged system user, since PostgreSQL refuses root.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace db {

struct ClusterSettings {
  bool durable = true;  // false: fsync and full-page writes off, for throwaway test clusters
  int max_connections = 100;
};

class LocalCluster {
 public:
  // `root` holds the data folder ("data"), the socket and the server log.
  explicit LocalCluster(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path data_dir() const { return root_ / "data"; }
  std::filesystem::path socket_dir() const { return root_; }
  std::filesystem::path log_file() const { return root_ / "server.log"; }

  bool initialized() const;
  bool running() const;
  // initdb with the superuser "voq", UTF-8, trust on the socket only. Raises std::runtime_error
  // with the tool's output when it fails.
  void init();
  void start(const ClusterSettings& settings);
  // Fast shutdown by default; `immediate` skips the checkpoint (throwaway clusters).
  void stop(bool immediate = false);
  // Stops the server when it runs and deletes the folder.
  void destroy();
  // Leaves behind a small watcher process that stops the server (fast) once this process has
  // ended, however it ends: killed, logged out, crashed. A normal stop before that is fine.
  void stop_when_process_ends() const;

  ConnectionParams params(const std::string& database) const;
  // The account the server runs as when we are root ("postgres", else "nobody"); empty when
  // we are not root and the server runs as ourselves.
  static std::string server_account();
  static std::filesystem::path bin_dir();

 private:
  void run_tool(const std::string& tool, const std::vector<std::string>& args) const;

  std::filesystem::path root_;
};

}  // namespace db
