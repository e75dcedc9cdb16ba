// The embedded server started ahead of the program. The voqmarn program users run is a small
// launcher: on the desktop it starts the embedded database's server, then runs the program
// proper in its place (exec), which loads its libraries while the server starts. The launcher
// starts the server under the cluster's start lock and hands the lock over across exec; the
// program takes it up and carries on under it (EmbeddedDatabase::hand_start).
#pragma once

#include <filesystem>
#include <memory>

#include "platform/db/cluster.h"

namespace db {

// The environment variable that names the start lock's descriptor for the program.
inline constexpr const char* kStartedAheadVariable = "VOQ_SERVER_STARTED_AHEAD";

// In the launcher: when a program started with `setup_file` uses the embedded cluster at
// `cluster_root`, and the cluster is made but its server is not running, takes the start lock,
// clears lock files left by a server that is gone, starts the server's start command without
// waiting for it, and names the lock (kept open across exec) and the command in the
// environment. Returns whether it did; on
// anything else (the first start, which makes the cluster with its progress shown; a server
// already running; the lock held by a copy that is starting or stopping the server; a failure)
// it hands nothing and the program starts the server itself.
bool start_server_ahead(const std::filesystem::path& setup_file,
                        const std::filesystem::path& cluster_root);

// The start a launcher handed over: the start lock, and the start command it left running
// (pg_ctl, now this program's child, which EmbeddedDatabase waits for).
struct HandedStart {
  std::unique_ptr<ClusterStartLock> lock;
  int starter = 0;
  explicit operator bool() const { return lock != nullptr; }
};

// In the program, at its entry: the start the launcher handed over, its lock held on the lock
// file at `lock_file`, or none. The variable is removed and the descriptor closed on exec, so
// that no program this one runs takes the lock for its own.
HandedStart take_handed_start(const std::filesystem::path& lock_file);

}  // namespace db
