#include "platform/db/start_ahead.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/embedded_database.h"
#include "platform/db/tests/temp_root.h"

namespace {
namespace fs = std::filesystem;

// A fresh folder with a made cluster whose server is stopped, as before a day's first start.
class MadeCluster : public voq::test::TempRoot {
 public:
  MadeCluster() { db::EmbeddedDatabase(cluster()).ensure(setup()); }  // made, then stopped
};

int exit_code(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Whether another process could take the cluster's start lock now.
bool lock_free(const db::LocalCluster& cluster) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = ::open(cluster.start_lock_file().c_str(), O_RDWR | O_CLOEXEC);
    _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
  }
  return exit_code(pid) == 0;
}

// The launcher starts the server and runs the program in its place: the program takes up the
// start lock and the start command, waits for the server it did not start itself and connects;
// when it ends the lock is free and the server stopped, as after any start.
TEST(StartAhead, TheProgramRunThroughExecTakesTheStartUp) {
  MadeCluster made;
  const db::LocalCluster cluster(made.cluster());
  ASSERT_FALSE(cluster.running());
  const std::string program = std::string(VOQ_BUILD_ROOT) + "/platform/db/db_start_ahead_program";
  const pid_t launcher = fork();
  ASSERT_GE(launcher, 0);
  if (launcher == 0) {
    if (!db::start_server_ahead(made.setup(), made.cluster())) _exit(10);
    ::execl(program.c_str(), program.c_str(), made.cluster().c_str(), made.setup().c_str(),
            static_cast<char*>(nullptr));
    _exit(11);
  }
  EXPECT_EQ(exit_code(launcher), 0) << "10: nothing started ahead; 11: no exec; see the output";
  EXPECT_FALSE(cluster.running());
  EXPECT_TRUE(lock_free(cluster));
}

// Eight copies started together on a stopped server, each through the launcher: one starts the
// server ahead, the others find its start under way and leave it to their programs, which wait
// for it; every program reaches the database, and the last one out stops the server.
TEST(StartAhead, EightCopiesStartedTogetherAllReachTheDatabase) {
  MadeCluster made;
  const db::LocalCluster cluster(made.cluster());
  const std::string program = std::string(VOQ_BUILD_ROOT) + "/platform/db/db_start_ahead_program";
  std::vector<pid_t> copies;
  for (int i = 0; i < 8; ++i) {
    const pid_t copy = fork();
    ASSERT_GE(copy, 0);
    if (copy == 0) {
      db::start_server_ahead(made.setup(), made.cluster());
      ::execl(program.c_str(), program.c_str(), made.cluster().c_str(), made.setup().c_str(), "any",
              static_cast<char*>(nullptr));
      _exit(11);
    }
    copies.push_back(copy);
  }
  for (const pid_t copy : copies) EXPECT_EQ(exit_code(copy), 0);
  bool running = true;
  for (int i = 0; i < 200 && running; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    running = cluster.running();
  }
  EXPECT_FALSE(running);
  EXPECT_TRUE(lock_free(cluster));
}

// Nothing is started ahead, and no lock kept, when the program would not take it up or would
// find the server there: the first start (no cluster yet), a setup file naming another server,
// a server already running.
TEST(StartAhead, NothingIsStartedAheadWhenTheProgramWouldNotTakeItUp) {
  MadeCluster made;
  const db::LocalCluster cluster(made.cluster());
  const fs::path other = made.dir() / "other.voq";
  db::add_setup_line(other, "Matriz", db::ConnectionParams{"srv01:5432", "empresa", "u", "s"});
  const fs::path unmade = made.dir() / "unmade";

  ::setenv(db::kStartedAheadVariable, "stale", 1);
  EXPECT_FALSE(db::start_server_ahead(made.setup(), unmade));
  EXPECT_FALSE(fs::exists(unmade)) << "the first start makes the cluster, with its progress";
  EXPECT_FALSE(db::start_server_ahead(other, made.cluster()));
  EXPECT_FALSE(cluster.running());
  {
    db::EmbeddedDatabase running(made.cluster());
    running.ensure(made.setup());
    EXPECT_FALSE(db::start_server_ahead(made.setup(), made.cluster()));
    EXPECT_TRUE(lock_free(cluster));
  }
  EXPECT_EQ(std::getenv(db::kStartedAheadVariable), nullptr);
}

// The program takes up only a lock the variable names rightly and that it holds: anything else
// is no start handed over, and the variable goes either way.
TEST(StartAhead, OnlyAHeldLockOfTheClusterIsTakenUp) {
  MadeCluster made;
  const db::LocalCluster cluster(made.cluster());
  const int other_file = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  // A lock file descriptor whose lock another process holds.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    db::ClusterStartLock lock(cluster.start_lock_file());
    char c = 'x';
    if (write(ready[1], &c, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  const int not_held = ::open(cluster.start_lock_file().c_str(), O_RDWR | O_CLOEXEC);
  const std::string cases[] = {"",
                               "7",
                               "7:",
                               "-1:100",
                               "abc:100",
                               std::to_string(not_held) + ":0",
                               std::to_string(other_file) + ":100",
                               std::to_string(not_held) + ":100"};
  for (const std::string& value : cases) {
    ::setenv(db::kStartedAheadVariable, value.c_str(), 1);
    EXPECT_FALSE(db::take_handed_start(cluster.start_lock_file())) << value;
    EXPECT_EQ(std::getenv(db::kStartedAheadVariable), nullptr) << value;
  }
  kill(holder, SIGKILL);
  exit_code(holder);
  ::close(other_file);
}

}  // namespace
