// The start of the program on an existing database, on the headless Host with the login
// answered by a fake: from the command line to the moment the login window would open (the
// list of databases read, the single-copy lock, the splash), and on to the main window (the
// session's connection opened as the login does, the periods, the session row, the start-up
// clean-up). Goal: the start to the login window under 1 s.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/services/application_services.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/mod_shared_start.h"
#include "core/session/session_context.h"
#include "core/tests/recording_main_window.h"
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

void run_start(benchmark::State& state, bool to_main_window) {
  Fixture& f = fixture();
  f.login.succeed = to_main_window;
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

void BM_StartToLoginWindow(benchmark::State& state) { run_start(state, false); }
void BM_StartToMainWindow(benchmark::State& state) { run_start(state, true); }

BENCHMARK(BM_StartToLoginWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
