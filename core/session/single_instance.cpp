#include "core/session/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/vb/application_context.h"

namespace fs = std::filesystem;

namespace core {
namespace {

// The lock held for the process, in the application context.
struct InstanceLock {
  int fd = -1;
};

int& lock_fd() { return Application().State<InstanceLock>().fd; }

}  // namespace

fs::path single_instance_lock_file() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return fs::path(runtime) / "voqmarn.lock";
  // Without a runtime folder the name carries the user, so users never share the file.
  std::error_code ec;
  return fs::temp_directory_path(ec) / ("voqmarn-" + std::to_string(::getuid()) + ".lock");
}

bool holds_single_instance() { return lock_fd() >= 0; }

void release_single_instance() {
  if (lock_fd() < 0) return;
  ::close(lock_fd());
  lock_fd() = -1;
}

bool acquire_single_instance() {
  if (holds_single_instance()) return true;
  const fs::path file = single_instance_lock_file();
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A lock file that cannot be opened proves no other copy: the program runs.
  if (fd < 0) return true;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lock_fd() = fd;
  return true;
}

}  // namespace core
