#include "platform/db/start_ahead.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "platform/db/embedded_setup.h"

namespace db {

bool start_server_ahead(const std::filesystem::path& setup_file,
                        const std::filesystem::path& cluster_root) {
  ::unsetenv(kStartedAheadVariable);
  try {
    const LocalCluster cluster(cluster_root);
    if (!setup_wants_database(setup_file, cluster.params(kEmbeddedDatabaseName))) return false;
    if (!cluster.initialized()) return false;
    // Waits for a program that is stopping the server (the last copy's watcher).
    auto lock = std::make_unique<ClusterStartLock>(cluster.start_lock_file());
    cluster.clear_stale_lock_files();
    if (cluster.running()) return false;
    cluster.start_without_wait(ClusterSettings{});
    // From here the lock is the program's: it outlives this process's image.
    const int fd = lock->keep_across_exec();
    return ::setenv(kStartedAheadVariable, std::to_string(fd).c_str(), 1) == 0;
  } catch (const std::exception&) {
    return false;
  }
}

std::unique_ptr<ClusterStartLock> take_handed_start(const std::filesystem::path& lock_file) {
  const char* named = std::getenv(kStartedAheadVariable);
  if (named == nullptr) return nullptr;
  const std::string_view text(named);
  int fd = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
  ::unsetenv(kStartedAheadVariable);
  if (error != std::errc() || end != text.data() + text.size() || fd < 0) return nullptr;
  // The descriptor must be the lock file's, and the lock held through it: re-locking a lock
  // this descriptor holds succeeds at once; one that another process holds does not.
  struct stat handed {}, file {};
  if (::fstat(fd, &handed) != 0 || ::stat(lock_file.c_str(), &file) != 0 ||
      handed.st_dev != file.st_dev || handed.st_ino != file.st_ino) {
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags < 0 || ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC) != 0 ||
      ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return ClusterStartLock::adopt(fd);
}

}  // namespace db
