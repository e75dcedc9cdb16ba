#include "platform/db/cluster.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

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

// Runs a PostgreSQL tool and collects what it prints; as root, the child first becomes the
// server account. Returns the exit status and the output.
std::pair<int, std::string> run_captured(const fs::path& exe, const std::vector<std::string>& args,
                                         const std::string& account) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe falhou");
  std::vector<std::string> argv_s{exe.string()};
  argv_s.insert(argv_s.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argv_s) argv.push_back(s.data());
  argv.push_back(nullptr);
  Account acc{0, 0, {}};
  if (!account.empty()) acc = lookup_account(account);

  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork falhou");
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0) dup2(devnull, STDIN_FILENO);
    if (!account.empty()) {
      if (initgroups(acc.name.c_str(), acc.gid) != 0 || setgid(acc.gid) != 0 ||
          setuid(acc.uid) != 0) {
        _exit(126);
      }
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR)) {
    if (n > 0) out.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return {code, out};
}

std::string first_line(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

}  // namespace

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
  fs::create_directories(root_);
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::replace);
  std::string account = server_account();
  if (!account.empty()) {
    check_reachable(root_, lookup_account(account));
    chown_tree(root_, lookup_account(account));
  }
  // Portuguese collation, so that ORDER BY puts "Ávila" beside "Avila", not after "Zé".
  run_tool("initdb",
           {"-D", data_dir().string(), "-U", "voq", "-E", "UTF8", "--locale=C.UTF-8",
            "--locale-provider=icu", "--icu-locale=pt-BR", "--auth=trust", "--no-instructions"});
  // Only the socket inside our folder; no TCP port is opened.
  std::ofstream conf(data_dir() / "postgresql.conf", std::ios::app);
  conf << "\n# VoqMarn private cluster\n"
       << "listen_addresses = ''\n"
       << "unix_socket_directories = " << conf_quote(socket_dir().string()) << "\n"
       << "unix_socket_permissions = 0700\n"
       << "timezone = 'America/Sao_Paulo'\n";
  conf.close();
  // pg_hba: trust only on the local socket, which the folder's mode already restricts to us.
  std::ofstream hba(data_dir() / "pg_hba.conf", std::ios::trunc);
  hba << "local all all trust\n";
  hba.close();
  if (!account.empty()) chown_tree(root_, lookup_account(account));
}

bool LocalCluster::running() const {
  if (!initialized()) return false;
  auto [code, out] =
      run_captured(bin_dir() / "pg_ctl", {"status", "-D", data_dir().string()}, server_account());
  return code == 0;
}

void LocalCluster::start(const ClusterSettings& settings) {
  std::string opts = fmt::format("-c max_connections={}", settings.max_connections);
  if (!settings.durable) {
    opts += " -c fsync=off -c full_page_writes=off -c synchronous_commit=off";
  }
  run_tool("pg_ctl", {"start", "-w", "-t", "60", "-D", data_dir().string(), "-l",
                      log_file().string(), "-o", opts});
}

void LocalCluster::stop(bool immediate) {
  run_tool("pg_ctl",
           {"stop", "-w", "-D", data_dir().string(), "-m", immediate ? "immediate" : "fast"});
}

void LocalCluster::stop_when_process_ends() const {
  // Everything the watcher needs is prepared here: after fork it only waits and execs.
  std::vector<std::string> argv_s{
      (bin_dir() / "pg_ctl").string(), "stop", "-w", "-D", data_dir().string(), "-m", "fast"};
  std::vector<char*> argv;
  for (auto& a : argv_s) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string account = server_account();
  Account acc{0, 0, {}};
  if (!account.empty()) acc = lookup_account(account);
  const pid_t parent = getpid();
  // The server this process started; a server started later by another copy is not ours.
  const std::string pid_file = (data_dir() / "postmaster.pid").string();
  const std::string server_pid = first_line(pid_file);
  if (server_pid.empty()) return;

  const pid_t watcher = fork();
  if (watcher < 0) throw std::runtime_error("fork falhou");
  if (watcher > 0) return;
  // Its own session, so that a Ctrl+C or a hang-up meant for the program does not take the
  // watcher with it; no descriptor of the program kept open (its locks, its sockets).
  setsid();
  const int devnull = open("/dev/null", O_RDWR);
  if (devnull >= 0) {
    dup2(devnull, STDIN_FILENO);
    dup2(devnull, STDOUT_FILENO);
    dup2(devnull, STDERR_FILENO);
  }
  close_range(3, ~0U, 0);
  while (getppid() == parent) {
    const timespec second{1, 0};
    nanosleep(&second, nullptr);
  }
  // Only async-signal-safe calls from here on: the first line of the pid file, read raw.
  char line[32] = {};
  const int fd = open(pid_file.c_str(), O_RDONLY);
  if (fd < 0) _exit(0);  // already stopped
  const ssize_t n = read(fd, line, sizeof line - 1);
  close(fd);
  const size_t len = server_pid.size();
  if (n <= static_cast<ssize_t>(len) || memcmp(line, server_pid.data(), len) != 0 ||
      line[len] != '\n') {
    _exit(0);  // stopped, or another server runs there now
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
