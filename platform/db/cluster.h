// db::LocalCluster: a private PostgreSQL cluster in a folder of our own, reached only through a
// Unix socket inside that folder (no TCP port). The test harness makes a throwaway one per run;
// the program makes a lasting one in the user's data folder when no database is configured.
// Run as root, the server runs as an unprivileged system user, since PostgreSQL refuses root.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace db {

struct ClusterSettings {
  bool durable = true;  // false: fsync and full-page writes off, for throwaway test clusters
  int max_connections = 100;
};

// The exclusive lock on a cluster's start lock file, held while a program creates, starts or
// stops the server, so that two programs never both run initdb or stop a server the other is
// starting. Released on destruction; the kernel releases it when the process dies.
class ClusterStartLock {
 public:
  explicit ClusterStartLock(const std::filesystem::path& lock_file);
  // The lock held through `fd`, an open descriptor of the lock file on which this process holds
  // it already (a launcher handed it over across exec): the object owns the descriptor.
  static std::unique_ptr<ClusterStartLock> adopt(int fd);
  // The lock when no other process holds it now, else none (a program that is starting or
  // stopping the server holds it).
  static std::unique_ptr<ClusterStartLock> try_take(const std::filesystem::path& lock_file);
  ~ClusterStartLock();
  ClusterStartLock(const ClusterStartLock&) = delete;
  ClusterStartLock& operator=(const ClusterStartLock&) = delete;

  // Keeps the lock held past this process's exec of another program: the descriptor stays
  // open across exec and the object lets it go without closing it. Returns the descriptor.
  int keep_across_exec();

 private:
  ClusterStartLock() = default;
  int fd_ = -1;
};

// One running program's claim on the server: a file of its own in the users folder, locked
// for as long as the program runs. A file whose lock is free belongs to a program that ended.
// Made with the start lock held, as the users are counted under it.
class ClusterUser {
 public:
  explicit ClusterUser(const std::filesystem::path& users_dir);
  ~ClusterUser();  // only lets the lock go; release() also removes the file
  ClusterUser(const ClusterUser&) = delete;
  ClusterUser& operator=(const ClusterUser&) = delete;

  const std::filesystem::path& file() const { return file_; }
  void release();

 private:
  std::filesystem::path file_;
  int fd_ = -1;
};

class LocalCluster {
 public:
  // `root` holds the data folder ("data"), the socket and the server log.
  explicit LocalCluster(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path data_dir() const { return root_ / "data"; }
  std::filesystem::path socket_dir() const { return root_; }
  std::filesystem::path log_file() const { return root_ / "server.log"; }
  // Beside the data folder: the lock that serialises starting and stopping, and one lock file
  // per running program that uses the server.
  std::filesystem::path start_lock_file() const { return root_ / "cluster.lock"; }
  std::filesystem::path users_dir() const { return root_ / "users"; }

  bool initialized() const;
  bool running() const;
  // initdb with the superuser "voq", UTF-8, trust on the socket only. Raises std::runtime_error
  // with the tool's output when it fails.
  void init();
  // Starts the server and waits until it answers for `database`, the one the caller connects
  // to next (a missing database answers too: the server is up).
  void start(const ClusterSettings& settings, const std::string& database = "postgres");
  // The command start() runs to start the server without waiting for it: the program's name,
  // then its arguments.
  std::vector<std::string> start_command(const ClusterSettings& settings) const;
  // Starts start_command and returns at once with its pid; its words go to the server's log.
  int spawn_start(const ClusterSettings& settings) const;
  // Waits for a start command of spawn_start (this process's child, or the child of the
  // program this process replaced through exec): raises std::runtime_error with the end of the
  // server's log when it failed.
  void wait_for_start(int pid) const;
  // The last twenty lines of the server's log: its own words on what went wrong.
  std::string log_tail() const;
  // Waits until the server answers on its socket; raises std::runtime_error with the end of
  // its log when its process is gone or `limit` passed first.
  void wait_until_ready(std::chrono::milliseconds limit,
                        const std::string& database = "postgres") const;
  // How a server on its way answers an attempt to reach it.
  enum class Answer { ready, not_yet, refused };
  // Whether the server answers for `database` (a missing database answers too: the server is up).
  Answer ping(const std::string& database) const;
  // wait_until_ready with the caller's own attempt, made every millisecond until it answers
  // ready (the caller's connection, made as the server becomes ready): raises as
  // wait_until_ready does when it answers refused, the server's process is gone or `limit`
  // passed first.
  void wait_until(std::chrono::milliseconds limit, const std::function<Answer()>& attempt) const;
  // Fast shutdown by default; `immediate` skips the checkpoint (throwaway clusters).
  void stop(bool immediate = false);
  // Stops the server when it runs and deletes the folder.
  void destroy();
  // Leaves behind a small watcher process that, once this process has ended however it ends
  // (killed, logged out, crashed), stops the server (fast) unless another running program
  // still holds a user file (ClusterUser): the last program using the server stops it.
  void stop_when_process_ends() const;

  // Removes the server's lock files (postmaster.pid and the socket's lock) when the process they
  // name is not a server of this data folder: left by a crash, and after a reboot the pid may
  // be another program's. PostgreSQL and pg_ctl would take that program for the server. True
  // when a file was removed. Call it with the start lock held.
  bool clear_stale_lock_files() const;
  // Whether a running program other than the caller holds a user file; the files of programs
  // that ended without removing theirs are removed. Call it with the start lock held.
  bool has_other_users(const std::filesystem::path& own_user_file) const;

  // The process the server's lock file names (0 without a file or a number in it) and
  // whether it is alive.
  struct LockFileProcess {
    int pid = 0;
    bool alive = false;
  };
  LockFileProcess lock_file_process() const;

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
