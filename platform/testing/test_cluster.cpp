/*
 * Builds PostgreSQL clusters for tests and hands out databases in them. Processes find a cluster
 * through a state file: set_up_run writes one with owner pid 0, and current() reads it, building a
 * private cluster when the file names none that runs. A cluster gets one template with the schema
 * installed, which create_database clones instead of installing the schema again. A private
 * cluster's folder holds a state file of its own, "owner", whose pid tells sweep_orphans whether
 * the folder is still in use.
 */
#include "platform/testing/test_cluster.h"

#include <fmt/format.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "platform/db/cluster.h"
#include "platform/db/schema_installer.h"

namespace voq::test {
namespace fs = std::filesystem;

namespace {

fs::path make_temp_root() {
  // mkdtemp overwrites the X's in place, so it needs a writable string and not the path itself.
  std::string tmpl = (fs::temp_directory_path() / "voq-test-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp falhou");
  return tmpl;
}

// What a run's state file records: the cluster folder, and the pid of the process that owns
// it when that is a test program on its own (0 for the CTest fixture).
struct State {
  fs::path root;
  long owner_pid = 0;
};

std::optional<State> read_state(const fs::path& file) {
  std::ifstream in(file);
  State s;
  std::string root;
  // A missing or empty file counts as no state; one with only the folder line leaves owner_pid at
  // 0.
  if (!std::getline(in, root) || root.empty()) return std::nullopt;
  s.root = root;
  in >> s.owner_pid;
  return s;
}

void write_state(const fs::path& file, const State& s) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::trunc);
  out << s.root.string() << "\n" << s.owner_pid << "\n";
}

// Signal 0 only tests whether the process can be signalled. The guard matters because kill takes 0
// and negative numbers as process groups.
bool process_alive(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

// Folders of private clusters whose owning program died without removing them.
void sweep_orphans() {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::temp_directory_path(), ec)) {
    if (e.path().filename().string().rfind("voq-test-", 0) != 0) continue;
    // The configuration folders made by the test main share the prefix but have no "owner" file,
    // so they are passed over.
    auto owner = read_state(e.path() / "owner");
    if (owner && owner->owner_pid > 0 && !process_alive(owner->owner_pid)) {
      try {
        db::LocalCluster(e.path()).destroy();
      } catch (const std::exception&) {
        fs::remove_all(e.path(), ec);
      }
    }
  }
}

fs::path build_cluster() {
  fs::path root = make_temp_root();
  db::LocalCluster cluster(root);
  cluster.init();
  cluster.start(db::ClusterSettings{.durable = false, .max_connections = 400});
  db::Connection admin(cluster.params("postgres"));
  admin.execute(fmt::format("CREATE DATABASE {}", kTemplateDatabase));
  {
    // The block closes this connection before any clone is made: ALLOW_CONNECTIONS false refuses
    // new connections but does not end open ones.
    db::Connection tpl(cluster.params(kTemplateDatabase));
    db::install_schema(tpl, db::schema_bundle());
  }
  // Nobody may connect to the template, or cloning it would fail for the other tests.
  admin.execute(fmt::format("ALTER DATABASE {} WITH IS_TEMPLATE true ALLOW_CONNECTIONS false",
                            kTemplateDatabase));
  return root;
}

std::unique_ptr<TestCluster>& current_ptr() {
  static std::unique_ptr<TestCluster> p;
  return p;
}

fs::path private_root;

void remove_private_cluster() {
  // Closes the admin connection while its server still runs.
  current_ptr().reset();
  if (!private_root.empty()) {
    // An exception leaving an exit handler would end the program through std::terminate.
    try {
      db::LocalCluster(private_root).destroy();
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

void TestCluster::set_up_run(const fs::path& state_file) {
  // Must come before write_state, which overwrites the record of the earlier run's cluster.
  tear_down_run(state_file);
  sweep_orphans();
  fs::path root = build_cluster();
  write_state(state_file, State{root, 0});
}

void TestCluster::tear_down_run(const fs::path& state_file) {
  if (auto s = read_state(state_file)) {
    try {
      db::LocalCluster(s->root).destroy();
    } catch (const std::exception&) {
      std::error_code ec;
      fs::remove_all(s->root, ec);
    }
  }
  std::error_code ec;
  fs::remove(state_file, ec);
}

TestCluster& TestCluster::current() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The state file can outlast its server, so the cluster it names is used only while it runs.
    if (auto s = read_state(VOQ_TEST_CLUSTER_STATE); s && db::LocalCluster(s->root).running()) {
      current_ptr().reset(new TestCluster(db::LocalCluster(s->root).socket_dir()));
      return;
    }
    // Started by hand, outside CTest: a cluster of our own, removed when the program ends.
    // The holder exists before the exit handler is registered, so it outlives the handler.
    current_ptr();
    sweep_orphans();
    private_root = build_cluster();
    write_state(private_root / "owner", State{private_root, static_cast<long>(getpid())});
    std::atexit(remove_private_cluster);
    current_ptr().reset(new TestCluster(db::LocalCluster(private_root).socket_dir()));
  });
  return *current_ptr();
}

db::ConnectionParams TestCluster::params(const std::string& database) const {
  return db::ConnectionParams{socket_dir_.string(), database, "voq", ""};
}

db::Connection& TestCluster::admin() {
  if (!admin_) admin_ = std::make_unique<db::Connection>(params("postgres"));
  return *admin_;
}

namespace {
std::string next_database_name() {
  // Test programs share the run's cluster: the pid keeps their names apart, and the counter those
  // within one program, as in t_4711_1 and t_4711_2.
  static std::atomic<int> counter{0};
  return fmt::format("t_{}_{}", getpid(), ++counter);
}
}  // namespace

std::string TestCluster::create_database() {
  std::string name = next_database_name();
  admin().execute(fmt::format("CREATE DATABASE {} TEMPLATE {}", name, kTemplateDatabase));
  return name;
}

std::string TestCluster::create_empty_database() {
  std::string name = next_database_name();
  admin().execute(fmt::format("CREATE DATABASE {} TEMPLATE template0", name));
  return name;
}

void TestCluster::drop_database(const std::string& name) {
  // FORCE ends sessions still open on the database, which would otherwise make the drop fail.
  admin().execute(fmt::format("DROP DATABASE IF EXISTS {} WITH (FORCE)", name));
}

}  // namespace voq::test
