// Starting programs and waiting for them, the opener, the temporary folder and the folder
// browser.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/interop/mod_api.h"
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "platform/testing/support.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/clock.h"
#include "platform/vb/error.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using Args = std::vector<std::string>;
using voq::test::error_of;

long run(const Args& a) { return mod_API::ShellAndWait(a, true); }

// Restores an environment variable when the test ends.
class EnvScope {
 public:
  explicit EnvScope(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~EnvScope() {
    if (saved_)
      ::setenv(name_, saved_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(ShellAndWait, GivesTheExitCodeOrTheSignal) {
  struct Case {
    Args command;
    long code;
  };
  const std::vector<Case> cases = {
      {{"/bin/true"}, 0},
      {{"/bin/sh", "-c", "exit 3"}, 3},
      {{"/bin/sh", "-c", "kill -9 $$"}, 128 + 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command.back());
    EXPECT_EQ(mod_API::ShellAndWait(c.command, true), c.code);
    EXPECT_EQ(mod_API::ShellAndWait(c.command, false), c.code);
  }
}

TEST(ShellAndWait, ArgumentsArriveAsTheyAreNeverReadByAShell) {
  const std::string tricky = "a b; touch /tmp/never_$$ && echo \"$(id)\" & `x` '";
  EXPECT_EQ(run({"/bin/sh", "-c", "test \"$1\" = \"$2\"", "sh", tricky, tricky}), 0);
  EXPECT_EQ(run({"/bin/sh", "-c", "test $# -eq 1", "sh", tricky}), 0);
}

TEST(ShellAndWait, AProgramThatCannotStartRaisesWithTheReason) {
  const fs::path dir = fs::temp_directory_path() / ("proc_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  { std::ofstream(dir / "plain.txt") << "texto\n"; }
  ::chmod((dir / "plain.txt").c_str(), 0644);
  struct Case {
    std::string program;
    long number;
  };
  for (const Case& c : std::vector<Case>{{(dir / "missing").string(), vb::kFileNotFound},
                                         {(dir / "plain.txt").string(), 70},
                                         {"", vb::kFileNotFound}}) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(error_of([&] { run({c.program}); }), c.number);
  }
  fs::remove_all(dir);
}

TEST(ShellAndWait, ALimitEndsAProgramThatRunsOn) {
  EXPECT_EQ(error_of([&] {
              mod_API::ShellAndWait({"/bin/sleep", "30"}, true, mod_API::vbNormalFocus,
                                    milliseconds(100));
            }),
            vb::kInvalidProcedureCall);
}

TEST(ChildProcess, EndsWhatItStartedWhenItGoes) {
  pid_t pid = 0;
  {
    mod_API::ChildProcess p({"/bin/sleep", "30"});
    pid = p.pid();
    EXPECT_FALSE(p.wait_blocking(milliseconds(50)));
    EXPECT_FALSE(p.end().ended);
  }
  EXPECT_NE(::kill(pid, 0), 0);  // gone and collected
}

TEST(ChildProcess, GetsTheEnvironmentEntriesGiven) {
  mod_API::ChildProcess p({"/bin/sh", "-c", "test \"$VOQ_X\" = 'um valor' && test -n \"$PATH\""},
                          {.environment = {"VOQ_X=um valor"}, .search_path = false});
  ASSERT_TRUE(p.wait_blocking({}));
  EXPECT_EQ(p.end().exit_code, 0);
}

// The polling wait counts time on the program's clock and lets the desktop run meanwhile.
TEST(ChildProcess, PollingKeepsTheDesktopRunningAndStopsAtItsLimit) {
  struct CountingHost : ui_test::TestHost {
    void do_events() override { ++events; }
    int events = 0;
  } host;
  vb::ManualClock clock(vb::DateTime::from_parts(2024, 1, 1, 8, 0, 0));
  vb::ClockScope scope(clock);

  mod_API::ChildProcess p({"/bin/sleep", "30"});
  EXPECT_FALSE(p.wait_polling(milliseconds(1000), milliseconds(50)));
  EXPECT_EQ(host.events, 20);
  p.terminate();
  EXPECT_TRUE(p.end().ended);
  EXPECT_EQ(p.end().signal, SIGTERM);
}

TEST(GetTempFolder, EndsWithASlash) {
  EnvScope keep("TMPDIR");
  struct Case {
    const char* tmpdir;  // null: unset
    const char* folder;
  };
  for (const Case& c : std::vector<Case>{
           {nullptr, "/tmp/"}, {"", "/tmp/"}, {"/var/tmp", "/var/tmp/"}, {"/x/y/", "/x/y/"}}) {
    if (c.tmpdir)
      ::setenv("TMPDIR", c.tmpdir, 1);
    else
      ::unsetenv("TMPDIR");
    EXPECT_EQ(mod_API::GetTempFolder(), c.folder);
  }
}

TEST(ShellStart, AnOpenerThatIsNotThereIsIgnored) {
  EnvScope keep("PATH");
  ::setenv("PATH", "/nonexistent", 1);
  EXPECT_NO_THROW(mod_General_Trevandolio::ShellStart("https://example.com/?a=1&b=2"));
  EXPECT_NO_THROW(mod_General_Trevandolio::ShellStart(""));
}

TEST(IsWebAddress, OnlyPagesOnTheWebAreWebAddresses) {
  struct Case {
    const char* address;
    bool web;
  };
  for (const Case& c :
       {Case{"https://nfse.example.gov.br/?n=1&c=2", true}, Case{"HTTP://Example.com", true},
        Case{"https://", false}, Case{"file:///etc/passwd", false}, Case{"/usr/bin/xterm", false},
        Case{" https://example.com", false}, Case{"https://example.com/a b", false},
        Case{"https://example.com/\"x", false}, Case{"javascript:alert(1)", false}}) {
    EXPECT_EQ(mod_General_Trevandolio::IsWebAddress(c.address), c.web) << c.address;
  }
}

TEST(ClsDialog, ShowPathGivesTheFolderWithItsSlashOrNothing) {
  ui_test::TestHost host;
  Cls_Dialog dialog;
  host.answer_file("/home/ana/notas");
  EXPECT_TRUE(dialog.ShowPath());
  EXPECT_EQ(dialog.Path(), "/home/ana/notas/");
  host.answer_file("/");
  EXPECT_TRUE(dialog.ShowPath());
  EXPECT_EQ(dialog.Path(), "/");
  host.answer_file(std::nullopt);
  EXPECT_FALSE(dialog.ShowPath());
  EXPECT_EQ(dialog.Path(), "");
}

}  // namespace
