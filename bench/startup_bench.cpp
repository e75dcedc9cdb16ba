// The start of the program. Goals: start to the login window under 1 s and within 1.3x of the
// embedded server's own start.
// - BM_StartToLoginWindow: the voqmarn program itself, as a user starts it (the launcher, which
//   starts the server ahead and runs voqmarn-desktop in its place), on Qt's offscreen platform:
//   from its process start to its login window on screen (the program's window log,
//   VOQ_SHOWN_WINDOWS_LOG, names it once the window shows and the program waits on it), the
//   embedded server started (it is stopped between starts, as before the first start of the
//   day), the schema checked, the splash and the list of databases. The program's first start,
//   which makes the server's cluster and database, is untimed. Its baseline is the same server's
//   start alone, the part that is not the program's own: the very pg_ctl start the program runs
//   (without its wait, naming the server program), then the server's socket asked every
//   millisecond until it answers (as the program waits for it; pg_ctl's own wait looks ten
//   times a second and would add up to 100 ms to the baseline), then stopped the same way.
//   Each timed start begins with the cluster's start lock free (the previous program's
//   watcher done). The two run in turn, the order swapped every pair, and "ratio" is the
//   median start over the median server start ("start_ms", "server_ms").
// - BM_StartToMainWindow: the start sequence in this process on the headless Host with the
//   login answered by a fake, the database already running: the list of databases, the
//   single-copy lock, the splash, the session's connection opened as the login does, the
//   periods, the session row and the start-up clean-up, to the main window.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/session/mod_shared_start.h"
#include "core/services/application_services.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/session_context.h"
#include "core/tests/recording_main_window.h"
#include "platform/db/cluster.h"
#include "platform/testing/test_cluster.h"
#include "platform/ui/dispatch.h"
#include "platform/ui_test/test_host.h"
#include "registers/party/party_services_install.h"

namespace fs = std::filesystem;

namespace {

class FakeLogin : public core::SecurityServices {
 public:
  db::ConnectionParams params;
  bool succeed = false;
  bool Login(bool, const std::string&, const std::string&, const std::string&) override {
    if (!succeed) return false;
    Session().set_connection(std::make_unique<db::Connection>(params));
    Session().UserKey = "0000000001";
    Session().Server = params.server;
    Session().Database = params.database;
    return true;
  }
  std::string UserAlia() const override { return "ADMIN"; }
};

using FakeMain = voq::test::RecordingMainWindow;

struct Fixture {
  FakeLogin login;
  FakeMain main;
  fs::path root;

  Fixture() {
    auto& cluster = voq::test::TestCluster::current();
    login.params = cluster.params(cluster.create_database());
    root = fs::temp_directory_path() / ("voq_startup_bench_" + std::to_string(::getpid()));
    fs::create_directories(root / "voqmarn");
    fs::create_directories(root / "run");
    ::setenv("XDG_CONFIG_HOME", root.c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    std::ofstream(root / "voqmarn" / "SETUP.VOQ")
        << "Bench|" << login.params.server << "|" << login.params.database << "|"
        << login.params.user << "|" << login.params.password << "\r\n";
    core::register_security(&login);
    // The start's housekeeping creates the default customer and supplier through the registers.
    registers::install_party_services();
    Session().Computer = "BENCH";
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(root, ec);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

const char* const kArgs[] = {"voqmarn", "/PCNAME:[BENCH]"};

void BM_StartToMainWindow(benchmark::State& state) {
  Fixture& f = fixture();
  f.login.succeed = true;
  ui_test::TestHost host;
  for (auto _ : state) {
    const mod_Shared::CommandLine cmd = mod_Shared::ParseCommandLine(2, kArgs);
    try {
      benchmark::DoNotOptimize(mod_Shared::StartApplication(&f.main, mod_Shared::kModoNormal, "",
                                                            "", "", cmd.allow_multi_instance));
    } catch (const ui::EndProgram&) {
    }
    state.PauseTiming();
    mod_Shared::release_session_objects();
    Session().set_connection(nullptr);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond);

// --- the program itself -------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

// The account the program runs as: ours, or nobody's when we are root (an embedded server is
// never run as root, and root's data folder is the system's).
struct Account {
  uid_t uid = ::getuid();
  gid_t gid = ::getgid();
};
Account program_account() {
  Account a;
  if (::geteuid() != 0) return a;
  if (const passwd* pw = ::getpwnam("nobody")) {
    a.uid = pw->pw_uid;
    a.gid = pw->pw_gid;
  }
  return a;
}

// Runs `argv` as `account` with the bench's folders as its home, on Qt's offscreen platform
// with its window log at `shown`, output to `log`; its pid.
pid_t spawn(const std::vector<std::string>& argv, const fs::path& root, const Account& account,
            const fs::path& log, const fs::path& shown) {
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  ::setenv("HOME", root.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::setenv("VOQ_SHOWN_WINDOWS_LOG", shown.c_str(), 1);
  ::unsetenv("DISPLAY");
  ::unsetenv("WAYLAND_DISPLAY");
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
  }
  if (::getuid() != account.uid && (::setgid(account.gid) != 0 || ::setuid(account.uid) != 0))
    ::_exit(126);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  ::execv(args[0], args.data());
  ::_exit(127);
}

// The lines of the program's window log so far: each a kind, a tab and a title.
std::vector<std::string> shown_windows(const fs::path& shown) {
  std::vector<std::string> lines;
  std::ifstream in(shown);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

enum class Reached { Login, Notice, Ended, Late };

// Waits for the login window of `pid`; a message box shown first (the first administrator's
// password, a release warning) is a notice, since no one answers it on this platform.
Reached wait_login(pid_t pid, const fs::path& shown, std::chrono::seconds limit) {
  const auto until = Clock::now() + limit;
  while (Clock::now() < until) {
    for (const std::string& line : shown_windows(shown)) {
      if (line.find("Login de Entrada") != std::string::npos) return Reached::Login;
      if (line.rfind("message\t", 0) == 0) return Reached::Notice;
    }
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return Reached::Ended;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return Reached::Late;
}

int run_to_end(const std::vector<std::string>& argv, const fs::path& root, const Account& a,
               const fs::path& log) {
  int status = 0;
  ::waitpid(spawn(argv, root, a, log, root / "tools.shown"), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Ends the program; the server it started stops when its last program is gone. Waits for that,
// and stops a server still running after 20 seconds (the program's first start leaves it), so
// that every timed start starts it.
void end_program(pid_t pid, const fs::path& root, const Account& account, const fs::path& log) {
  const fs::path data_dir = root / "data" / "voqmarn" / "cluster" / "data";
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const auto until = Clock::now() + std::chrono::seconds(20);
  while (fs::exists(data_dir / "postmaster.pid") && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (fs::exists(data_dir / "postmaster.pid")) {
    run_to_end({(db::LocalCluster::bin_dir() / "pg_ctl").string(), "stop", "-w", "-m", "fast", "-D",
                data_dir.string()},
               root, account, log);
  }
  // The watcher holds the cluster's start lock until its pg_ctl stop has seen the server gone,
  // up to a tenth of a second after its lock file went: the next start would wait that out.
  const int lock = ::open((data_dir.parent_path() / "cluster.lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (lock >= 0) {
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
    ::close(lock);
  }
}

// Asks the server's socket every millisecond until it answers.
void wait_for_server(const fs::path& socket_dir) {
  const std::string host = socket_dir.string();
  const char* const keywords[] = {"host", "dbname", "user", nullptr};
  const char* const values[] = {host.c_str(), "postgres", "voq", nullptr};
  const auto until = Clock::now() + std::chrono::seconds(60);
  while (PQpingParams(keywords, values, 0) != PQPING_OK && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

double median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void BM_StartToLoginWindow(benchmark::State& state) {
  std::error_code ec;
  const fs::path program =
      fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "voqmarn";
  const fs::path root = fs::temp_directory_path() / ("voq_start_" + std::to_string(::getpid()));
  fs::remove_all(root, ec);
  for (const char* d : {"data", "config", "runtime"}) fs::create_directories(root / d);
  fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  const Account account = program_account();
  for (const auto& e : fs::recursive_directory_iterator(root))
    (void)::chown(e.path().c_str(), account.uid, account.gid);
  (void)::chown(root.c_str(), account.uid, account.gid);
  const fs::path log = root / "program.log";
  const fs::path shown = root / "shown.log";
  const fs::path data_dir = root / "data" / "voqmarn" / "cluster" / "data";
  const fs::path socket_dir = root / "data" / "voqmarn" / "cluster";

  // The first starts: the cluster, the database and its first administrator, and whatever
  // notice a start shows once; ended at the notice, until a start goes straight to the login.
  Reached reached = Reached::Notice;
  for (int attempt = 0; attempt < 4 && reached == Reached::Notice; ++attempt) {
    fs::remove(shown, ec);
    const pid_t first = spawn({program.string()}, root, account, log, shown);
    reached = wait_login(first, shown, std::chrono::seconds(600));
    end_program(first, root, account, log);
  }
  if (reached != Reached::Login) {
    state.SkipWithError("the first starts did not reach the login window (see program.log)");
    for (auto _ : state) {
    }
    return;
  }

  // The server started as the program starts it.
  const std::vector<std::string> server_start =
      db::LocalCluster(socket_dir).start_command(db::ClusterSettings{});
  const std::string pg_ctl = (db::LocalCluster::bin_dir() / "pg_ctl").string();
  std::vector<double> start_ms, server_ms;
  bench_support::Percentile p95;
  bool program_first = true;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == program_first) {
        fs::remove(shown, ec);
        p95.start();
        const auto t0 = Clock::now();
        const pid_t pid = spawn({program.string()}, root, account, log, shown);
        const Reached r = wait_login(pid, shown, std::chrono::seconds(60));
        start_ms.push_back(bench_support::ms_since(t0));
        p95.stop();
        state.PauseTiming();
        end_program(pid, root, account, log);
        if (r != Reached::Login) state.SkipWithError("no login window (see program.log)");
        state.ResumeTiming();
      } else {
        state.PauseTiming();
        const auto t0 = Clock::now();
        run_to_end(server_start, root, account, log);
        wait_for_server(socket_dir);
        server_ms.push_back(bench_support::ms_since(t0));
        run_to_end({pg_ctl, "stop", "-w", "-m", "fast", "-D", data_dir.string()}, root, account,
                   log);
        state.ResumeTiming();
      }
    }
    program_first = !program_first;
  }
  state.counters["start_ms"] = median(start_ms);
  state.counters["server_ms"] = median(server_ms);
  state.counters["ratio"] = median(start_ms) / median(server_ms);
  p95.report(state);
  fs::remove_all(root, ec);
}
BENCHMARK(BM_StartToLoginWindow)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
