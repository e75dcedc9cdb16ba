#include "platform/db/embedded_database.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace {
namespace fs = std::filesystem;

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

}  // namespace
