/*
 * Turns exceptions into values that tests can compare, and runs test work on several threads or in
 * forked children. Raised copies what it needs out of an exception, so it outlives the handler.
 * Threads hand their failures back as exception pointers, looked at only after the join. Forked
 * children share no memory with the parent, so their results come back through a pipe or the exit
 * status, and which process holds which pipe end decides who waits for whom.
 */
#include "platform/testing/support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <latch>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/vb/strings.h"

namespace voq::test {

Raised::Raised(const vb::RuntimeError& e)
    : kind_(Kind::RuntimeError),
      number_(e.number()),
      description_(e.description()),
      source_(e.source()) {}

Raised::Raised(const db::Error& e)
    : kind_(Kind::DatabaseError), description_(e.server_message()), sqlstate_(e.sqlstate()) {}

Raised::Raised(const std::exception& e) : kind_(Kind::OtherError), description_(e.what()) {}

std::ostream& operator<<(std::ostream& os, const Raised& r) {
  switch (r.kind_) {
    case Raised::Kind::Nothing:
      return os << "nothing raised";
    case Raised::Kind::RuntimeError:
      os << "run-time error " << r.number_ << " \"" << r.description_ << "\"";
      if (!r.source_.empty()) os << " from " << r.source_;
      return os;
    case Raised::Kind::DatabaseError:
      return os << "database error " << r.sqlstate_ << " \"" << r.description_ << "\"";
    case Raised::Kind::OtherError:
      return os << "exception \"" << r.description_ << "\"";
  }
  return os;
}

namespace {

// Rethrowing is the way to reach the text behind an exception_ptr. The pointer must not be null;
// the caller skips empty entries.
std::string text_of(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception of unknown type";
  }
}

}  // namespace

void expect_quoted_briefly(std::initializer_list<QuotedInputCase> cases, int longest) {
  for (const QuotedInputCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = error_of(c.run).description();
    // A failed ASSERT returns from the whole function, so an empty message also skips the cases
    // after it, while the EXPECT checks let the loop go on.
    ASSERT_FALSE(message.empty());
    EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
    EXPECT_LE(vb::Len(message), longest) << message;
    EXPECT_NE(message.find("…"), std::string::npos) << message;
  }
}

void run_on_workstations(const db::ConnectionParams& params, int n,
                         const std::function<void(int, db::Connection&)>& fn) {
  if (n < 1) throw std::invalid_argument("run_on_workstations: at least one workstation");
  // Every connection is open before any thread starts, so a failed connect raises here and
  // no thread is left waiting for the others.
  std::vector<std::unique_ptr<db::Connection>> connections;
  for (int i = 0; i < n; ++i) connections.push_back(std::make_unique<db::Connection>(params));

  // Each thread writes only its own slot, and the slots are read after the join, so no lock is
  // needed.
  std::vector<std::exception_ptr> errors(n);
  std::latch start(n);
  {
    std::vector<std::jthread> threads;
    for (int i = 0; i < n; ++i) {
      threads.emplace_back([&, i] {
        start.arrive_and_wait();
        try {
          fn(i, *connections[i]);
        } catch (...) {
          // An exception that left the thread's function would end the whole program.
          errors[i] = std::current_exception();
        }
      });
    }
  }  // joined

  // If workstations 0 and 2 both failed, the error of 0 is raised again and that of 2 becomes a
  // test failure, even when 2 failed earlier in time.
  std::exception_ptr first;
  for (int i = 0; i < n; ++i) {
    if (!errors[i]) continue;
    if (!first) {
      first = errors[i];
    } else {
      ADD_FAILURE() << "workstation " << i << " raised: " << text_of(errors[i]);
    }
  }
  if (first) std::rethrow_exception(first);
}

namespace {

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in kilobytes.
long status_kb(const char* field) {
  std::ifstream in("/proc/self/status");
  // atol skips the blanks after the field name and stops at the unit: "VmRSS:   5120 kB" gives
  // 5120.
  for (std::string line; std::getline(in, line);)
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::strlen(field));
  return -1;
}

}  // namespace

long peak_memory_growth_kb(const std::function<void()>& work) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("peak_memory_growth_kb: no pipe");
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("peak_memory_growth_kb: no fork");
  if (pid == 0) {
    close(out[0]);
    // The peak is reset to what the child holds now, so only the work's own growth counts.
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    // Read after the reset: 50000 held here and a later peak of 62000 give a growth of 12000.
    const long before = status_kb("VmRSS:");
    try {
      work();
    } catch (...) {
    }
    const long growth = status_kb("VmHWM:") - before;
    const ssize_t written = write(out[1], &growth, sizeof growth);
    // _exit skips the exit handlers inherited from the parent, such as the one that removes a
    // private test cluster the parent still uses.
    _exit(written == sizeof growth ? 0 : 1);
  }
  // While the parent held a write end itself, the read below would block forever if the child died
  // before writing.
  close(out[1]);
  long growth = -1;
  if (read(out[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return growth;
}

std::vector<int> run_as_processes(
    int n, const std::function<int(int, const std::function<void()>& together)>& fn) {
  if (n < 1) throw std::invalid_argument("run_as_processes: at least one workstation");
  // start: closed by the parent once all are forked; ready: one byte per child at together();
  // met: closed by the parent once every child is ready.
  int start[2], ready[2], met[2];
  if (pipe(start) != 0 || pipe(ready) != 0 || pipe(met) != 0)
    throw std::runtime_error("run_as_processes: no pipe");
  // Nothing is written to start or met, so read blocks until the last copy of the write end is
  // closed; one close then releases all the children.
  const auto wait_closed = [](int fd) {
    char c = 0;
    while (read(fd, &c, 1) > 0) {
    }
  };
  std::vector<pid_t> children;
  for (int i = 0; i < n; ++i) {
    const pid_t pid = fork();
    // The children already forked must still be released and reaped, so the failure is raised only
    // at the end.
    if (pid < 0) break;
    if (pid == 0) {
      // A child that kept its inherited write end of start or met would wait on itself forever.
      close(start[1]);
      close(ready[0]);
      close(met[1]);
      wait_closed(start[0]);
      const std::function<void()> together = [&] {
        const char c = 1;
        if (write(ready[1], &c, 1) != 1) _exit(254);
        wait_closed(met[0]);
      };
      int status = 255;
      try {
        status = fn(i, together);
      } catch (...) {
      }
      // Only the low eight bits reach the parent: a result of 256 would arrive as 0.
      _exit(status);
    }
    children.push_back(pid);
  }
  close(start[0]);
  close(start[1]);
  close(ready[1]);
  close(met[0]);
  // Every child either calls together() or ends; both leave the ready pipe's read side free.
  std::thread gate([&] {
    char c = 0;
    // Runs beside the waitpid loop because children held in together() cannot end before met is
    // closed. The read returns 0 once no child holds ready[1], so children that end without
    // calling together() do not block the gate.
    for (int got = 0; got < static_cast<int>(children.size()) && read(ready[0], &c, 1) == 1;) ++got;
    close(met[1]);
  });
  std::vector<int> statuses;
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
  gate.join();
  close(ready[0]);
  if (static_cast<int>(children.size()) < n)
    throw std::runtime_error("run_as_processes: fork failed");
  return statuses;
}

std::string source_path(const std::string& relative) {
  // `relative` must not start with a slash: an absolute right-hand path replaces the root.
  return (std::filesystem::path(VOQ_SOURCE_ROOT) / relative).string();
}

}  // namespace voq::test
