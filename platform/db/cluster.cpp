#include "platform/db/cluster.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>

namespace db {
namespace fs = std::filesystem;

namespace {

bool running_as_root() { return geteuid() == 0; }

struct Account {
  uid_t uid;
  gid_t gid;
  std::string name;
};

Account lookup_account(const std::string& name) {
  passwd* pw = getpwnam(name.c_str());
  if (!pw) throw std::runtime_error(fmt::format("Usuário do sistema \"{}\" não encontrado.", name));
  return {pw->pw_uid, pw->pw_gid, name};
}

void chown_tree(const fs::path& root, const Account& a) {
  if (::chown(root.c_str(), a.uid, a.gid) != 0) {
    throw std::runtime_error(fmt::format("Não foi possível entregar {} a {}: {}", root.string(),
                                         a.name, std::strerror(errno)));
  }
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (::lchown(e.path().c_str(), a.uid, a.gid) != 0) {
      throw std::runtime_error(fmt::format("Não foi possível entregar {} a {}: {}",
                                           e.path().string(), a.name, std::strerror(errno)));
    }
  }
}

// The server account must be able to pass through every folder above ours.
void check_reachable(const fs::path& root, const Account& a) {
  for (fs::path p = root.parent_path(); !p.empty(); p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0) {
      bool ok = (st.st_mode & S_IXOTH) || (st.st_uid == a.uid && (st.st_mode & S_IXUSR)) ||
                (st.st_gid == a.gid && (st.st_mode & S_IXGRP));
      if (!ok) {
        throw std::runtime_error(
            fmt::format("O servidor do banco roda como \"{}\", que não tem acesso à pasta {}.",
                        a.name, p.string()));
      }
    }
    if (p == p.root_path()) break;
  }
}

std::string conf_quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += (c == '\'') ? std::string("''") : std::string(1, c);
  return out + "'";
}

// Where a tool's output and errors go: an open descriptor, or a file it appends to (opened by
// the tool's own account, so that a file it makes is that account's).
struct ToolOutput {
  int fd = -1;
  const char* file = nullptr;
};

// Starts a PostgreSQL tool with its output and errors to `out` and no input; as root, the child
// first becomes the server account. Returns its pid.
pid_t spawn_tool(const fs::path& exe, const std::vector<std::string>& args,
                 const std::string& account, ToolOutput out) {
  constexpr int kAppend = O_WRONLY | O_APPEND | O_CREAT;
  std::vector<std::string> argv_s{exe.string()};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argv_s) argv.push_back(s.data());
  argv.push_back(nullptr);
  if (account.empty()) {
    // Without an account to become, the tool is spawned without copying this process (a
    // large one, whose copy would cost more than the tool's own start).
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out.file != nullptr) {
      posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.file, kAppend, 0600);
    } else {
      posix_spawn_file_actions_adddup2(&actions, out.fd, STDOUT_FILENO);
    }
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
      throw std::runtime_error(
          fmt::format("Não foi possível executar {}: {}", exe.string(), std::strerror(failed)));
    }
    return pid;
  }
  // The account's groups are looked up before the fork: the program may start the server from
  // a worker thread, and after a fork of a threaded process the child makes system calls only.
  const Account acc = lookup_account(account);
  std::vector<gid_t> groups;
  int count = 32;
  groups.resize(static_cast<std::size_t>(count));
  while (getgrouplist(acc.name.c_str(), acc.gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count) + 32);
    count = static_cast<int>(groups.size());
  }
  groups.resize(static_cast<std::size_t>(count));
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork falhou");
  if (pid == 0) {
    if (out.fd >= 0) dup2(out.fd, STDOUT_FILENO);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, STDIN_FILENO);
    if (setgroups(groups.size(), groups.data()) != 0 || setgid(acc.gid) != 0 ||
        setuid(acc.uid) != 0) {
      _exit(126);
    }
    if (out.file != nullptr) {
      const int file = open(out.file, kAppend, 0600);
      if (file < 0) _exit(126);
      dup2(file, STDOUT_FILENO);
    }
    dup2(STDOUT_FILENO, STDERR_FILENO);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

// The exit status of a child, as a shell tells it (128 and the signal for one killed); -1 when
// it is not this process's child (another part of the program waited for it).
int wait_child(pid_t pid) {
  int status = 0;
  pid_t got;
  while ((got = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (got != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs a PostgreSQL tool and collects what it prints; as root, the child first becomes the
// server account. Returns the exit status and the output.
std::pair<int, std::string> run_captured(const fs::path& exe, const std::vector<std::string>& args,
                                         const std::string& account) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe falhou");
  pid_t pid = -1;
  try {
    pid = spawn_tool(exe, args, account, ToolOutput{.fd = fds[1]});
  } catch (...) {
    close(fds[0]);
    close(fds[1]);
    throw;
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) out.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  // A tool another part of the program waited for is taken as done.
  return {std::max(wait_child(pid), 0), out};
}

std::string first_line(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The pid on the first line of a server lock file; 0 when the file holds no number.
pid_t lock_file_pid(const fs::path& file) {
  const std::string line = first_line(file.string());
  if (line.empty() || line.size() > 9 || line.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(line));
}

bool process_alive(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The NUL-separated arguments of a running process.
std::vector<std::string> process_arguments(pid_t pid) {
  std::ifstream in(fmt::format("/proc/{}/cmdline", pid), std::ios::binary);
  std::vector<std::string> out;
  for (std::string arg; std::getline(in, arg, '\0');) out.push_back(arg);
  return out;
}

bool same_folder(const fs::path& a, const fs::path& b) {
  std::error_code ec1, ec2;
  const bool equal = fs::equivalent(a, b, ec1);
  return !ec1 ? equal : fs::weakly_canonical(a, ec2) == fs::weakly_canonical(b, ec2);
}

// Whether the process is a PostgreSQL server of the data folder: its program is "postgres"
// (the executable, or its first argument when the executable cannot be read) and its data
// folder, given with -D, is this one.
bool is_server_of(pid_t pid, const fs::path& data_dir) {
  if (pid <= 0 || !process_alive(pid)) return false;
  std::error_code ec;
  const fs::path exe = fs::read_symlink(fmt::format("/proc/{}/exe", pid), ec);
  const std::vector<std::string> args = process_arguments(pid);
  const std::string program =
      !ec ? exe.filename().string() : (args.empty() ? "" : fs::path(args[0]).filename().string());
  if (program != "postgres") return false;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-D") return same_folder(args[i + 1], data_dir);
  }
  // Without -D the server runs in its data folder.
  const fs::path cwd = fs::read_symlink(fmt::format("/proc/{}/cwd", pid), ec);
  return !ec && same_folder(cwd, data_dir);
}

int open_lock_file(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    throw std::runtime_error(fmt::format("Não foi possível abrir o arquivo de trava {}: {}",
                                         file.string(), std::strerror(errno)));
  }
  return fd;
}

// Creates the folder, with a message the user can act on when that is refused.
void make_folder(const fs::path& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    throw std::runtime_error(
        fmt::format("Não foi possível criar a pasta {}: {}.", dir.string(), ec.message()));
  }
}

}  // namespace

ClusterStartLock::ClusterStartLock(const fs::path& lock_file) {
  make_folder(lock_file.parent_path());
  fd_ = open_lock_file(lock_file);
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const int error = errno;
    ::close(fd_);
    throw std::runtime_error(fmt::format("Não foi possível travar o arquivo {}: {}",
                                         lock_file.string(), std::strerror(error)));
  }
}

std::unique_ptr<ClusterStartLock> ClusterStartLock::try_take(const fs::path& lock_file) {
  const int fd = open_lock_file(lock_file);
  int locked;
  while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    ::close(fd);
    return nullptr;
  }
  return adopt(fd);
}

std::unique_ptr<ClusterStartLock> ClusterStartLock::adopt(int fd) {
  std::unique_ptr<ClusterStartLock> lock(new ClusterStartLock());
  lock->fd_ = fd;
  return lock;
}

ClusterStartLock::~ClusterStartLock() {
  if (fd_ >= 0) ::close(fd_);
}

int ClusterStartLock::keep_across_exec() {
  const int fd = std::exchange(fd_, -1);
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, flags & ~FD_CLOEXEC);
  return fd;
}

ClusterUser::ClusterUser(const fs::path& users_dir) {
  make_folder(users_dir);
  // A name of its own, so that several users in one process and a pid reused after a reboot
  // never share a file.
  std::string name = (users_dir / "copia-XXXXXX").string();
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    throw std::runtime_error(fmt::format("Não foi possível criar um arquivo em {}: {}",
                                         users_dir.string(), std::strerror(errno)));
  }
  file_ = name;
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    throw std::runtime_error(fmt::format("Não foi possível travar o arquivo {}: {}", file_.string(),
                                         std::strerror(error)));
  }
}

ClusterUser::~ClusterUser() {
  if (fd_ >= 0) ::close(fd_);
}

void ClusterUser::release() {
  if (fd_ < 0) return;
  std::error_code ec;
  fs::remove(file_, ec);
  ::close(fd_);
  fd_ = -1;
}

LocalCluster::LocalCluster(fs::path root) : root_(fs::absolute(std::move(root))) {}

fs::path LocalCluster::bin_dir() {
  // The newest installed server; Debian keeps each major version in its own folder.
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) {
    if (fs::exists(e.path() / "bin" / "initdb")) found.push_back(e.path() / "bin");
  }
  if (!found.empty()) {
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
      return std::stoi(a.parent_path().filename().string()) <
             std::stoi(b.parent_path().filename().string());
    });
    return found.back();
  }
  for (const char* dir : {"/usr/local/bin", "/usr/bin"}) {
    if (fs::exists(fs::path(dir) / "initdb")) return dir;
  }
  throw std::runtime_error(
      "O servidor PostgreSQL não está instalado (initdb não encontrado). Execute scripts/setup.");
}

std::string LocalCluster::server_account() {
  if (!running_as_root()) return {};
  return getpwnam("postgres") ? "postgres" : "nobody";
}

bool LocalCluster::initialized() const { return fs::exists(data_dir() / "PG_VERSION"); }

void LocalCluster::run_tool(const std::string& tool, const std::vector<std::string>& args) const {
  auto [code, out] = run_captured(bin_dir() / tool, args, server_account());
  if (code != 0) {
    throw std::runtime_error(
        fmt::format("{} falhou (código {}) em {}:\n{}", tool, code, root_.string(), out));
  }
}

void LocalCluster::init() {
  make_folder(root_);
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::replace);
  std::string account = server_account();
  // The new cluster is made whole in a folder of its own and only then takes the data folder's
  // name: a start cut short leaves no data folder without its settings (which would listen
  // on TCP and put its socket elsewhere).
  const fs::path building = root_ / "data.new";
  std::error_code ec;
  fs::remove_all(building, ec);
  if (!account.empty()) {
    check_reachable(root_, lookup_account(account));
    chown_tree(root_, lookup_account(account));
  }
  // Portuguese collation, so that ORDER BY puts "Ávila" beside "Avila", not after "Zé".
  run_tool("initdb",
           {"-D", building.string(), "-U", "voq", "-E", "UTF8", "--locale=C.UTF-8",
            "--locale-provider=icu", "--icu-locale=pt-BR", "--auth=trust", "--no-instructions"});
  // Only the socket inside our folder; no TCP port is opened.
  std::ofstream conf(building / "postgresql.conf", std::ios::app);
  conf << "\n# VoqMarn private cluster\n"
       << "listen_addresses = ''\n"
       << "unix_socket_directories = " << conf_quote(socket_dir().string()) << "\n"
       << "unix_socket_permissions = 0700\n";
  conf.close();
  // pg_hba: trust only on the local socket, which the folder's mode already restricts to us.
  std::ofstream hba(building / "pg_hba.conf", std::ios::trunc);
  hba << "local all all trust\n";
  hba.close();
  if (!conf || !hba) {
    throw std::runtime_error(
        fmt::format("Não foi possível gravar a configuração do banco em {}.", building.string()));
  }
  fs::rename(building, data_dir(), ec);
  if (ec) {
    throw std::runtime_error(fmt::format(
        "A pasta {} já existe e não é um banco de dados completo; mova-a para outro lugar e "
        "inicie o programa novamente ({}).",
        data_dir().string(), ec.message()));
  }
  if (!account.empty()) chown_tree(root_, lookup_account(account));
}

bool LocalCluster::clear_stale_lock_files() const {
  bool removed = false;
  for (const fs::path& file :
       {data_dir() / "postmaster.pid", socket_dir() / ".s.PGSQL.5432.lock"}) {
    std::error_code ec;
    if (!fs::exists(file, ec)) continue;
    if (is_server_of(lock_file_pid(file), data_dir())) continue;
    removed = fs::remove(file, ec) || removed;
  }
  return removed;
}

bool LocalCluster::has_other_users(const fs::path& own_user_file) const {
  std::error_code ec;
  bool others = false;
  for (const auto& e : fs::directory_iterator(users_dir(), ec)) {
    if (e.path() == own_user_file) continue;
    const int fd = ::open(e.path().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fs::remove(e.path(), ec);  // its program ended without removing it
    } else {
      others = true;
    }
    ::close(fd);
  }
  return others;
}

// What pg_ctl status tells, without a program started for it: the server's lock file names a
// live server process of this data folder.
std::string LocalCluster::log_tail() const {
  std::vector<std::string> lines;
  std::ifstream in(log_file());
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
    if (lines.size() > 20) lines.erase(lines.begin());
  }
  std::string tail;
  for (const std::string& line : lines) tail += line + "\n";
  return tail;
}

LocalCluster::LockFileProcess LocalCluster::lock_file_process() const {
  const pid_t pid = lock_file_pid(data_dir() / "postmaster.pid");
  return {pid, pid > 0 && process_alive(pid)};
}

bool LocalCluster::running() const {
  if (!initialized()) return false;
  return is_server_of(lock_file_pid(data_dir() / "postmaster.pid"), data_dir());
}

std::vector<std::string> LocalCluster::start_command(const ClusterSettings& settings) const {
  std::string opts = fmt::format("-c max_connections={}", settings.max_connections);
  if (!settings.durable) {
    opts += " -c fsync=off -c full_page_writes=off -c synchronous_commit=off";
  }
  // pg_ctl's own wait looks at the server ten times a second, which made most of a start's time
  // (the server is ready some ten milliseconds after it begins): it starts the server without
  // waiting, and the server's socket is asked every millisecond instead. The server program is
  // named, the one of pg_ctl's own folder, which spares pg_ctl running it once to find it and
  // check its version.
  const fs::path bin = bin_dir();
  return {(bin / "pg_ctl").string(),
          "start",
          "-W",
          "-D",
          data_dir().string(),
          "-l",
          log_file().string(),
          "-p",
          (bin / "postgres").string(),
          "-o",
          opts};
}

int LocalCluster::spawn_start(const ClusterSettings& settings) const {
  std::vector<std::string> arguments = start_command(settings);
  arguments.erase(arguments.begin());
  const std::string log = log_file().string();
  return spawn_tool(bin_dir() / "pg_ctl", arguments, server_account(),
                    ToolOutput{.file = log.c_str()});
}

void LocalCluster::wait_for_start(int pid) const {
  const int code = wait_child(pid);
  if (code <= 0) return;  // done, or waited for elsewhere: the wait for the server tells
  throw std::runtime_error(
      fmt::format("pg_ctl falhou (código {}) em {}:\n{}", code, root_.string(), log_tail()));
}

void LocalCluster::stop(bool immediate) {
  run_tool("pg_ctl",
           {"stop", "-w", "-D", data_dir().string(), "-m", immediate ? "immediate" : "fast"});
}

void LocalCluster::stop_when_process_ends() const {
  // Everything the watcher needs is prepared here: after fork it only makes system calls.
  std::vector<std::string> argv_s{
      (bin_dir() / "pg_ctl").string(), "stop", "-w", "-D", data_dir().string(), "-m", "fast"};
  std::vector<char*> argv;
  for (auto& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string account = server_account();
  Account acc{0, 0, {}};
  if (!account.empty()) acc = lookup_account(account);
  const pid_t parent = getpid();
  const std::string pid_file = (data_dir() / "postmaster.pid").string();
  const std::string lock_file = start_lock_file().string();
  const std::string users = users_dir().string();
  std::error_code ec;
  const std::string server_exe = fs::canonical(bin_dir() / "postgres", ec).string();

  const pid_t watcher = fork();
  if (watcher < 0) throw std::runtime_error("fork falhou");
  if (watcher > 0) return;
  // Its own session, so that a Ctrl+C or a hang-up meant for the program does not take the
  // watcher with it; no descriptor of the program kept open (its locks, its sockets).
  setsid();
  close_range(0, ~0U, 0);
  const int devnull = open("/dev/null", O_RDWR);
  if (devnull >= 0) {
    dup2(devnull, STDIN_FILENO);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
  }
  while (getppid() == parent) {
    const timespec second{1, 0};
    nanosleep(&second, nullptr);
  }
  // Only async-signal-safe calls from here on. The start lock stays held through pg_ctl (the
  // descriptor survives exec), so no program starts using the server while it stops.
  const int lock = open(lock_file.c_str(), O_RDWR | O_CREAT, 0600);
  if (lock < 0) _exit(0);
  while (flock(lock, LOCK_EX) != 0) {
    if (errno != EINTR) _exit(0);
  }
  // Another program still holds its user file: it keeps the server. Files left by programs
  // that ended are removed on the way.
  const int dir = open(users.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    alignas(8) char buf[4096];
    long n;
    while ((n = syscall(SYS_getdents64, dir, buf, sizeof buf)) > 0) {
      for (long at = 0; at < n;) {
        struct Entry {
          ino64_t ino;
          off64_t off;
          unsigned short reclen;
          unsigned char type;
          char name[1];
        };
        const auto* e = reinterpret_cast<const Entry*>(buf + at);
        at += e->reclen;
        if (e->name[0] == '.') continue;
        const int fd = openat(dir, e->name, O_RDONLY | O_CLOEXEC);
        if (fd < 0) continue;
        if (flock(fd, LOCK_EX | LOCK_NB) != 0) _exit(0);
        unlinkat(dir, e->name, 0);
        close(fd);
      }
    }
    close(dir);
  }
  // The pid file must name a running server: pg_ctl signals whatever process it names.
  char line[32] = {};
  const int fd = open(pid_file.c_str(), O_RDONLY);
  if (fd < 0) _exit(0);  // already stopped
  const ssize_t got = read(fd, line, sizeof line - 1);
  close(fd);
  char proc[64] = "/proc/";
  std::size_t len = 6;
  for (ssize_t i = 0; i < got && line[i] >= '0' && line[i] <= '9' && len < 40; ++i) {
    proc[len++] = line[i];
  }
  if (len == 6) _exit(0);
  memcpy(proc + len, "/exe", 5);
  char exe[4096];
  const ssize_t exe_len = readlink(proc, exe, sizeof exe);
  if (exe_len <= 0 || static_cast<std::size_t>(exe_len) != server_exe.size() ||
      memcmp(exe, server_exe.data(), server_exe.size()) != 0) {
    _exit(0);
  }
  if (!account.empty() && (initgroups(acc.name.c_str(), acc.gid) != 0 || setgid(acc.gid) != 0 ||
                           setuid(acc.uid) != 0)) {
    _exit(126);
  }
  execv(argv[0], argv.data());
  _exit(127);
}

void LocalCluster::destroy() {
  if (running()) stop(/*immediate=*/true);
  std::error_code ec;
  fs::remove_all(root_, ec);
}

ConnectionParams LocalCluster::params(const std::string& database) const {
  return ConnectionParams{socket_dir().string(), database, "voq", ""};
}

}  // namespace db
