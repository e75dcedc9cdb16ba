// mod_API: what the program asks of the operating system: starting a program and waiting for
// it (ChildProcess, ShellAndWait), the temporary folder and the program's own folder.
//
// A program is always started from an argument list, never through a shell: a path or an
// argument that comes from a setting or from data is passed as it is and can never be read
// as a command. Every wait can be bounded; a started program still running when its
// ChildProcess goes is ended, so no program is left behind unawaited.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace mod_API {

// The window styles callers pass to ShellAndWait; programs here open their own windows, so the
// style is accepted and not applied.
constexpr int vbHide = 0;
constexpr int vbNormalFocus = 1;

// How a started program ended.
struct ProcessEnd {
  bool ended = false;  // false while the program runs
  int exit_code = -1;  // what it returned, when it exited by itself
  int signal = 0;      // the signal that ended it, else 0
};

class ChildProcess {
 public:
  struct Options {
    // "NAME=value" entries added to this program's environment (replacing a same name).
    std::vector<std::string> environment;
    // Look a bare program name up in PATH (for system tools such as xdg-open).
    bool search_path = false;
  };

  // Starts argv[0] with `argv` as its arguments, in a process group of its own so that
  // ending it also ends what it started. Raises vb::RuntimeError when it cannot be started:
  // number 53 when the program is not there, 70 when it may not be run, 5 otherwise.
  explicit ChildProcess(const std::vector<std::string>& argv, const Options& options);
  explicit ChildProcess(const std::vector<std::string>& argv) : ChildProcess(argv, Options{}) {}
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Ends the program when it still runs, and collects it.
  ~ChildProcess();

  // Blocks until the program ends or `limit` has passed (zero: no limit). True when ended.
  bool wait_blocking(std::chrono::milliseconds limit);
  // Looks at the program every `interval` on the program's clock (vb::clock()), letting the
  // desktop process its events in between so that windows keep painting, until it ends or
  // `limit` on that clock has passed (zero: no limit). True when ended.
  bool wait_polling(std::chrono::milliseconds limit, std::chrono::milliseconds interval);
  // Ends the program and its group: a request to end, then a kill after a short grace.
  void terminate();

  const ProcessEnd& end() const { return end_; }
  pid_t pid() const { return pid_; }

 private:
  bool collect(bool block);

  pid_t pid_ = -1;
  int pidfd_ = -1;
  ProcessEnd end_;
};

// Starts `command` (program and arguments) and, with `bWait`, blocks until it ends; without,
// polls it while the desktop keeps painting. Returns its exit code (128 + the signal when a
// signal ended it). With a `limit` above zero a program still running then is ended and the
// call raises run-time error 5. `WindowStyle` is kept for the callers; programs open their own
// windows.
long ShellAndWait(const std::vector<std::string>& command, bool bWait = true,
                  int WindowStyle = vbNormalFocus, std::chrono::milliseconds limit = {});

// The user's temporary folder ($TMPDIR when set, else /tmp), ending with "/".
std::string GetTempFolder();

// A folder of the temporary folder that only this user may enter ("voqmarn-<uid>/", mode 0700),
// for files handed to other programs (mail attachments), ending with "/". A folder of that name
// that is not this user's own, or that others may read, is never used: a fresh one of a unique
// name takes its place. Files in it older than a day, left by earlier work, are removed.
std::string GetPrivateTempFolder();

// The running program's executable, and its folder.
std::filesystem::path program_path();
std::filesystem::path program_folder();
// The report templates installed with the program: ReportsNew/ beside the program's folder,
// ending with "/". An empty setting "Report_Directory" names this folder.
std::string program_report_folder();

}  // namespace mod_API
