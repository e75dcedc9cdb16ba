#include "core/interop/mod_api.h"

#include <fmt/format.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/vb/clock.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"

extern char** environ;

namespace mod_API {
namespace {

using std::chrono::milliseconds;

// How long a program asked to end may take before it is killed.
constexpr milliseconds kTerminateGrace{2000};
constexpr milliseconds kPollInterval{50};

std::string name_of(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// This program's environment with the given entries put in.
std::vector<std::string> environment_with(const std::vector<std::string>& extra) {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const std::string& x : extra) replaced = replaced || name_of(x) == name_of(entry);
    if (!replaced) out.push_back(std::move(entry));
  }
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

[[noreturn]] void raise_start_error(const std::string& program, int error) {
  long number = vb::kInvalidProcedureCall;
  std::string reason = std::strerror(error);
  if (error == ENOENT) {
    number = vb::kFileNotFound;
    reason = "o programa não foi encontrado";
  } else if (error == EACCES || error == EPERM || error == ENOEXEC) {
    number = 70;  // Permission denied
    reason = "o arquivo não pode ser executado";
  }
  throw vb::RuntimeError(number,
                         fmt::format("Não foi possível iniciar \"{}\": {}.", program, reason),
                         "mod_API.ShellAndWait");
}

// Spawn attributes: own process group, default signal handling and an empty signal mask,
// whatever this program set for itself.
struct SpawnSetup {
  posix_spawnattr_t attr;
  posix_spawn_file_actions_t actions;
  SpawnSetup() {
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(
        &attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawn_file_actions_init(&actions);
    // The program gets standard input and output only, not our database sockets or files.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
  }
};

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Options& options) {
  if (argv.empty() || argv.front().empty()) raise_start_error("", ENOENT);
  std::vector<std::string> args = argv;
  std::vector<std::string> env = environment_with(options.environment);
  std::vector<char*> arg_ptrs = pointers(args);
  std::vector<char*> env_ptrs = pointers(env);
  SpawnSetup setup;
  const int rc = options.search_path ? posix_spawnp(&pid_, args[0].c_str(), &setup.actions,
                                                    &setup.attr, arg_ptrs.data(), env_ptrs.data())
                                     : posix_spawn(&pid_, args[0].c_str(), &setup.actions,
                                                   &setup.attr, arg_ptrs.data(), env_ptrs.data());
  if (rc != 0) {
    pid_ = -1;
    raise_start_error(argv.front(), rc);
  }
  // A descriptor that becomes readable when the program ends, for a bounded blocking wait.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !end_.ended) terminate();
  if (pidfd_ >= 0) close(pidfd_);
}

bool ChildProcess::collect(bool block) {
  if (end_.ended) return true;
  int status = 0;
  pid_t r;
  do {
    r = waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  if (r == 0) return false;
  end_.ended = true;
  if (r < 0) return true;  // collected elsewhere (children ignored): the code is unknown
  if (WIFEXITED(status)) end_.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end_.signal = WTERMSIG(status);
  return true;
}

bool ChildProcess::wait_blocking(milliseconds limit) {
  if (end_.ended) return true;
  if (limit.count() <= 0) return collect(true);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (true) {
    const auto left =
        std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return collect(false);
    if (pidfd_ >= 0) {
      pollfd p{pidfd_, POLLIN, 0};
      const int r = poll(&p, 1, static_cast<int>(left.count()));
      if (r > 0) return collect(true);
      if (r == 0) return collect(false);
      if (errno != EINTR) return collect(true);
    } else {
      if (collect(false)) return true;
      std::this_thread::sleep_for(std::min(left, milliseconds(10)));
    }
  }
}

bool ChildProcess::wait_polling(milliseconds limit, milliseconds interval) {
  vb::Clock& clock = vb::clock();
  const auto start = clock.steady_now();
  while (!collect(false)) {
    if (limit.count() > 0 && clock.steady_now() - start >= limit) return false;
    if (vb::Interaction* desk = vb::current_interaction()) desk->let_events_run();
    clock.sleep_for(interval);
  }
  return true;
}

void ChildProcess::terminate() {
  if (pid_ <= 0 || end_.ended) return;
  kill(-pid_, SIGTERM);
  kill(pid_, SIGTERM);
  if (wait_blocking(kTerminateGrace)) return;
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  collect(true);
}

long ShellAndWait(const std::vector<std::string>& command, bool bWait, int /*WindowStyle*/,
                  milliseconds limit) {
  ChildProcess process(command);
  const bool ended =
      bWait ? process.wait_blocking(limit) : process.wait_polling(limit, kPollInterval);
  if (!ended) {
    process.terminate();
    throw vb::RuntimeError(
        vb::kInvalidProcedureCall,
        fmt::format("O programa \"{}\" não terminou em {} segundos e foi encerrado.",
                    command.front(),
                    std::chrono::duration_cast<std::chrono::seconds>(limit).count()),
        "mod_API.ShellAndWait");
  }
  const ProcessEnd& end = process.end();
  return end.signal != 0 ? 128 + end.signal : end.exit_code;
}

std::string GetTempFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string folder = tmpdir && *tmpdir ? tmpdir : "/tmp";
  if (folder.back() != '/') folder += '/';
  return folder;
}

namespace {

// True when `folder` is a directory of this user that no one else may read or enter.
bool private_folder(const std::string& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

void remove_old_files(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto limit = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    std::error_code inner;
    if (e.is_regular_file(inner) && e.last_write_time(inner) < limit) fs::remove(e.path(), inner);
  }
}

}  // namespace

std::string GetPrivateTempFolder() {
  std::string folder = GetTempFolder() + "voqmarn-" + std::to_string(::geteuid());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return GetTempFolder();
  if (!private_folder(folder)) {
    std::string pattern = folder + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return GetTempFolder();
    folder = pattern;
  }
  remove_old_files(folder);
  return folder + "/";
}

std::filesystem::path program_path() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() / "voqmarn" : exe;
}

std::filesystem::path program_folder() { return program_path().parent_path(); }

std::string program_report_folder() {
  return (program_folder().parent_path() / "ReportsNew").string() + "/";
}

}  // namespace mod_API
