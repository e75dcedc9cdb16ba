// A PgBouncer of a test or bench of its own, in front of a cluster reached through its socket
// folder: started on a free loopback port with a configuration written in its own folder,
// stopped (its process alone) when the object goes. Pool mode transaction, as a company group
// runs it in front of one server; every database of the cluster is reachable by its name.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/db/connection.h"

namespace voq::test {

struct PoolerSettings {
  int pool_size = 20;          // server sessions per database and user
  int max_client_conn = 1000;  // clients the pooler accepts
  std::string pool_mode = "transaction";
};

class Pooler {
 public:
  // Whether the pgbouncer program is installed (a test without it is skipped).
  static bool available();
  // `cluster_socket_dir` is the folder of the server's socket; `folder` (made when missing)
  // holds the pooler's configuration, its user list and its log.
  Pooler(const std::filesystem::path& cluster_socket_dir, const std::filesystem::path& folder,
         const PoolerSettings& settings = {});
  ~Pooler();
  Pooler(const Pooler&) = delete;
  Pooler& operator=(const Pooler&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // A pooled connection's parameters for `database` through this pooler.
  db::ConnectionParams params(const std::string& database) const;
  // The pooler's own figures (SHOW POOLS, SHOW MEM, ...) from its admin console, as text rows.
  std::string show(const std::string& what) const;

 private:
  std::filesystem::path folder_;
  int port_ = 0;
  pid_t pid_ = -1;
};

}  // namespace voq::test
