#include "platform/db/start_ahead.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/db/embedded_setup.h"

namespace db {

bool start_server_ahead(const std::filesystem::path& setup_file,
                        const std::filesystem::path& cluster_root) {
  ::unsetenv(kStartedAheadVariable);
  try {
    const LocalCluster cluster(cluster_root);
    if (!setup_wants_database(setup_file, cluster.params(kEmbeddedDatabaseName))) return false;
    if (!cluster.initialized()) return false;
    // Another copy starting the server, or the last copy's watcher stopping it: the program
    // waits for it on its own, while it loads.
    auto lock = ClusterStartLock::try_take(cluster.start_lock_file());
    if (!lock) return false;
    cluster.clear_stale_lock_files();
    if (cluster.running()) return false;
    const int starter = cluster.spawn_start(ClusterSettings{});
    // From here the lock is the program's: it outlives this process's image.
    const int fd = lock->keep_across_exec();
    const std::string named = std::to_string(fd) + ":" + std::to_string(starter);
    return ::setenv(kStartedAheadVariable, named.c_str(), 1) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

HandedStart take_handed_start(const std::filesystem::path& lock_file) {
  const char* named = std::getenv(kStartedAheadVariable);
  if (named == nullptr) return {};
  const std::string text(named);
  ::unsetenv(kStartedAheadVariable);
  // "descriptor:pid"
  int fd = -1, starter = 0;
  const char* const end = text.data() + text.size();
  const auto [colon, fd_error] = std::from_chars(text.data(), end, fd);
  if (fd_error != std::errc() || colon == end || *colon != ':' || fd < 0) return {};
  const auto [last, pid_error] = std::from_chars(colon + 1, end, starter);
  if (pid_error != std::errc() || last != end || starter <= 0) return {};
  // The descriptor must be the lock file's, and the lock held through it: re-locking a lock
  // this descriptor holds succeeds at once; one that another process holds does not.
  struct stat handed {
  }, file{};
  if (::fstat(fd, &handed) != 0 || ::stat(lock_file.c_str(), &file) != 0 ||
      handed.st_dev != file.st_dev || handed.st_ino != file.st_ino) {
    return {};
  }
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags < 0 || ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) != 0 ||
      ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return {};
  }
  return HandedStart{ClusterStartLock::adopt(fd), starter};
}

}  // namespace db
