#include "platform/db/embedded_database.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/db/embedded_start.h"
#include "platform/db/tests/temp_root.h"
#include "platform/testing/support.h"

namespace {
namespace fs = std::filesystem;
using voq::test::TempRoot;

std::vector<std::string> lines_of(const fs::path& file) {
  std::vector<std::string> out;
  std::ifstream in(file);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The whole first start of the program on a machine with nothing configured, then a second
// start: one cluster, one database, one line in the setup file, the schema in place.
TEST(EmbeddedDatabase, FirstStartCreatesEverythingAndSecondStartReusesIt) {
  std::string tmpl = (fs::temp_directory_path() / "voq-embedded-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  fs::path dir = tmpl;
  fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);  // server account passes
  fs::path setup = dir / "config" / "SETUP.VOQ";
  {
    db::EmbeddedDatabase first(dir / "cluster");
    EXPECT_TRUE(first.wanted_by(setup)) << "nothing configured yet";
    auto params = first.ensure(setup);
    EXPECT_TRUE(first.created_now());
    EXPECT_EQ(params.server, (dir / "cluster").string());
    db::Connection conn(params);
    EXPECT_GT(conn.open("SELECT count(*) FROM voq_schema_applied").Fields(0).Value().to_long(), 0);
  }
  EXPECT_FALSE(db::LocalCluster(dir / "cluster").running()) << "stopped with the program";
  {
    db::EmbeddedDatabase second(dir / "cluster");
    EXPECT_TRUE(second.wanted_by(setup)) << "the setup file names it: it must run again";
    second.ensure(setup);
    EXPECT_FALSE(second.created_now());
    EXPECT_TRUE(second.schema_report().applied.empty());
  }
  auto lines = lines_of(setup);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(
      lines[0].rfind("VoqMarn (banco local)|" + (dir / "cluster").string() + "|voqmarn|voq|", 0),
      0u);
  // A setup file naming only another server leaves the local database alone.
  fs::path other = dir / "other.voq";
  db::add_setup_line(other, "Matriz", db::ConnectionParams{"srv01:5432", "empresa", "u", "s"});
  EXPECT_FALSE(db::EmbeddedDatabase(dir / "cluster").wanted_by(other));
  db::LocalCluster(dir / "cluster").destroy();
  fs::remove_all(dir);
}

// A program killed outright (no destructor runs) still leaves no server behind.
TEST(EmbeddedDatabase, AKilledProgramLeavesNoServerRunning) {
  std::string tmpl = (fs::temp_directory_path() / "voq-embedded-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  fs::path dir = tmpl;
  fs::permissions(dir, fs::perms::others_exec, fs::perm_options::add);
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    try {
      db::EmbeddedDatabase embedded(dir / "cluster");
      embedded.ensure(dir / "SETUP.VOQ");
      kill(getpid(), SIGKILL);  // while the server runs: no destructor gets to stop it
    } catch (...) {
      _exit(1);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(program, &status, 0), program);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the program failed before it was killed";
  db::LocalCluster cluster(dir / "cluster");
  bool running = true;
  for (int i = 0; i < 200 && running; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    running = cluster.running();
  }
  EXPECT_FALSE(running);
  cluster.destroy();
  fs::remove_all(dir);
}

std::string text_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// A process that runs `body` and ends with its result (0 when it returns true); its failure
// text goes to the error output.
pid_t spawn(const std::function<bool()>& body) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  int code = 1;
  try {
    code = body() ? 0 : 1;
  } catch (const std::exception& e) {
    fprintf(stderr, "%s\n", e.what());
  }
  _exit(code);
}

int wait_exit(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool stopped_within(const db::LocalCluster& cluster, std::chrono::seconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (cluster.running()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

// Lines cut short or stray in the setup file name no database: they neither keep the local
// database from starting nor swallow the line it adds.
TEST(EmbeddedDatabaseSetupFile, IncompleteLinesNameNoDatabase) {
  TempRoot root;
  const db::ConnectionParams mine{root.cluster().string(), "voqmarn", "voq", ""};
  const std::string own = db::setup_line("Local", mine);
  struct Case {
    std::string text;
    bool wanted;
  };
  const Case cases[] = {
      {"", true},
      {"Matriz|srv01:5432|empresa|u|s\r\n", false},
      {"Matriz|srv01:5432|empresa\r\n", true},
      {"lixo\n\x01\x02\n", true},
      {"Matriz|srv01:5432|empresa|u|s\r\n" + own + "\r\n", true},
      {own.substr(0, own.size() - 8), true},  // the local line itself, cut short
  };
  for (const Case& c : cases) {
    std::ofstream(root.setup(), std::ios::binary | std::ios::trunc) << c.text;
    EXPECT_EQ(db::EmbeddedDatabase(root.cluster()).wanted_by(root.setup()), c.wanted) << c.text;
  }
  std::ofstream(root.setup(), std::ios::binary | std::ios::trunc) << "Matriz|srv01:5432|emp";
  db::add_setup_line(root.setup(), "Local", mine);
  EXPECT_EQ(text_of(root.setup()), "Matriz|srv01:5432|emp\r\n" + own + "\r\n");
  db::add_setup_line(root.setup(), "Local", mine);  // named now: not added twice
  EXPECT_EQ(text_of(root.setup()), "Matriz|srv01:5432|emp\r\n" + own + "\r\n");
}

// Two copies of the program on one local database: the server stays until the last one ends,
// and a copy that was killed does not keep it for ever.
TEST(EmbeddedDatabase, TheServerStopsWhenTheLastCopyUsingItEnds) {
  TempRoot root;
  db::LocalCluster cluster(root.cluster());
  auto first = std::make_unique<db::EmbeddedDatabase>(root.cluster());
  const db::ConnectionParams params = first->ensure(root.setup());
  auto second = std::make_unique<db::EmbeddedDatabase>(root.cluster());
  second->ensure(root.setup());
  first.reset();  // the copy that started the server ends first
  ASSERT_TRUE(cluster.running());
  EXPECT_NO_THROW(db::Connection{params});
  second.reset();
  EXPECT_FALSE(cluster.running());

  // A copy killed while another runs: the server stays for the one still running, and stops
  // when that one ends, whatever the killed copy left behind.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t killed = spawn([&] {
    db::EmbeddedDatabase copy(root.cluster());
    copy.ensure(root.setup());
    char c = 'x';
    if (write(ready[1], &c, 1) != 1) return false;
    pause();
    return false;
  });
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1) << "the other copy did not start";
  close(ready[0]);
  close(ready[1]);
  auto survivor = std::make_unique<db::EmbeddedDatabase>(root.cluster());
  survivor->ensure(root.setup());
  kill(killed, SIGKILL);
  EXPECT_EQ(wait_exit(killed), 128 + SIGKILL);
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the killed copy's watcher has run
  ASSERT_TRUE(cluster.running()) << "the killed copy's watcher stopped a server still in use";
  EXPECT_NO_THROW(db::Connection{params});
  survivor.reset();
  EXPECT_FALSE(cluster.running());
}

// After a reboot the server's pid file may name a live process that is something else: it is
// recognised as stale and cleared; the pid file of the running server is left alone.
TEST(EmbeddedDatabase, AStalePidFileNamingAnotherProcessIsCleared) {
  TempRoot root;
  db::LocalCluster cluster(root.cluster());
  const fs::path pid_file = cluster.data_dir() / "postmaster.pid";
  const fs::path socket_lock = cluster.socket_dir() / ".s.PGSQL.5432.lock";
  std::string pid_text, socket_text;
  {
    db::EmbeddedDatabase embedded(root.cluster());
    embedded.ensure(root.setup());
    pid_text = text_of(pid_file);
    socket_text = text_of(socket_lock);
    EXPECT_FALSE(cluster.clear_stale_lock_files()) << "the running server's files are kept";
    EXPECT_TRUE(fs::exists(pid_file));
  }
  ASSERT_FALSE(cluster.running());
  // A process of the account the server runs as, as a user's own program would be.
  const pid_t other = spawn([] {
    if (const std::string account = db::LocalCluster::server_account(); !account.empty()) {
      const passwd* pw = getpwnam(account.c_str());
      if (!pw || setgid(pw->pw_gid) != 0 || setuid(pw->pw_uid) != 0) return false;
    }
    pause();
    return true;
  });
  auto with_pid = [&](const std::string& text) {
    return std::to_string(other) + text.substr(text.find('\n'));
  };
  std::ofstream(pid_file, std::ios::binary) << with_pid(pid_text);
  std::ofstream(socket_lock, std::ios::binary) << with_pid(socket_text);
  {
    db::EmbeddedDatabase embedded(root.cluster());
    EXPECT_NO_THROW(db::Connection{embedded.ensure(root.setup())});
    EXPECT_NE(text_of(pid_file).rfind(std::to_string(other) + "\n", 0), 0u);
  }
  EXPECT_EQ(kill(other, 0), 0) << "the other process was signalled";
  kill(other, SIGKILL);
  wait_exit(other);
}

// Two copies started together on a machine with nothing yet: one creates the cluster, the
// other waits for it; both start, the setup file gets one line, and the preparing step (the
// first administrator: look, then create) runs for one copy at a time.
TEST(EmbeddedDatabase, TwoCopiesAtTheFirstStartCreateTheClusterOnce) {
  TempRoot root;
  const fs::path prepared = root.dir() / "prepared";
  auto copy = [&] {
    db::EmbeddedDatabase embedded(root.cluster());
    db::Connection conn(embedded.ensure(root.setup(), {}, [&](db::Connection&) {
      if (fs::exists(prepared)) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      std::ofstream(prepared, std::ios::app) << getpid() << "\n";
    }));
    return conn.open("SELECT count(*) FROM voq_schema_applied").Fields(0).Value().to_long() > 0;
  };
  const pid_t a = spawn(copy);
  const pid_t b = spawn(copy);
  EXPECT_EQ(wait_exit(a), 0);
  EXPECT_EQ(wait_exit(b), 0);
  EXPECT_EQ(lines_of(root.setup()).size(), 1u);
  EXPECT_EQ(lines_of(prepared).size(), 1u);
  EXPECT_TRUE(stopped_within(db::LocalCluster(root.cluster()), std::chrono::seconds(20)));
}

// A folder the program cannot create says so, in words the user can act on.
TEST(EmbeddedDatabase, AFolderThatCannotBeMadeRaisesAMessage) {
  TempRoot root;
  std::ofstream(root.dir() / "arquivo") << "x";
  db::EmbeddedDatabase embedded(root.dir() / "arquivo" / "cluster");
  const voq::test::Raised raised = voq::test::error_of([&] { embedded.ensure(root.setup()); });
  EXPECT_FALSE(raised.nothing()) << "no error raised";
  EXPECT_EQ(raised.description().rfind("Não foi possível criar a pasta", 0), 0u) << raised;
}

}  // namespace

// The start on a worker: the first start's progress texts and the preparing step reach the
// waiting thread, the step on the connection that upgraded the database; what ensure raises
// reaches the waiting thread as it is.
TEST(EmbeddedStart, HandsProgressAndThePreparingStepToTheWaitingThread) {
  TempRoot root;
  const std::thread::id waiting = std::this_thread::get_id();
  std::vector<std::string> said;
  bool prepared_here = false;
  long users_seen = -1;
  {
    db::EmbeddedDatabase embedded(root.cluster());
    db::EmbeddedStart start(embedded, root.setup(), [&](db::Connection& conn) {
      prepared_here = std::this_thread::get_id() == waiting;
      users_seen = conn.open("SELECT count(*) FROM voq_schema_applied").Fields(0).Value().to_long();
    });
    int idles = 0;
    const db::ConnectionParams params = start.wait(
        [&](const std::string& text) {
          EXPECT_EQ(std::this_thread::get_id(), waiting);
          said.push_back(text);
        },
        [&] { ++idles; });
    EXPECT_EQ(params.server, root.cluster().string());
    EXPECT_TRUE(embedded.created_now());
    EXPECT_GT(idles, 0) << "the caller's events run while the server starts";
  }
  EXPECT_TRUE(prepared_here);
  EXPECT_GT(users_seen, 0) << "the step sees the upgraded database";
  ASSERT_FALSE(said.empty());
  EXPECT_EQ(said.front().rfind("Criando o banco de dados local", 0), 0u) << said.front();

  std::ofstream(root.dir() / "arquivo") << "x";
  db::EmbeddedDatabase blocked(root.dir() / "arquivo" / "cluster");
  db::EmbeddedStart failing(blocked, root.setup(), {});
  const voq::test::Raised raised = voq::test::error_of([&] { failing.wait({}); });
  EXPECT_EQ(raised.description().rfind("Não foi possível criar a pasta", 0), 0u) << raised;
}
