/*
 * Resolves a typed port name to a byte stream: a device file, a plain file, or a temporary file
 * that `lp` prints when the stream is closed. Names go through one normalising step first, so
 * opening, path lookup and queue lookup agree on the spelling. A caller takes the current device,
 * opens a port on it, writes as often as needed and then closes; for a queue nothing is sent
 * before that close. The device in use lives in the application context behind a mutex, and the
 * system's device answers while none is installed.
 */
#include "platform/reports/port_device.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/vb/application_context.h"
#include "platform/vb/error.h"

namespace reports {
namespace {

constexpr long kPathAccessError = 75;

// Any case passes, but just one digit from 1 to 9: "com3" is a device, while "LPT0" and "COM10"
// are not and end up as file paths. The colon of "LPT1:" is not accepted here; port_name takes it
// off.
bool is_device_name(std::string_view name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "PRN") return true;
  return upper.size() == 4 && (upper.rfind("LPT", 0) == 0 || upper.rfind("COM", 0) == 0) &&
         upper[3] >= '1' && upper[3] <= '9';
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

[[noreturn]] void port_error(const std::string& port, const std::string& what) {
  throw vb::RuntimeError(kPathAccessError, "Path/File access error: " + port + " (" + what + ")");
}

class FileStream : public PortStream {
 public:
  FileStream(std::string port, std::FILE* file) : port_(std::move(port)), file_(file) {}
  // Closes a stream nobody closed, without reporting a failure; callers that must know whether the
  // last bytes arrived have to call close().
  ~FileStream() override {
    if (file_) std::fclose(file_);
  }
  void write(std::string_view bytes) override {
    if (!file_) port_error(port_, "closed");
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
      port_error(port_, std::strerror(errno));
  }
  void close() override {
    if (!file_) return;
    std::FILE* f = file_;
    // Cleared before fclose, which ends the stream even when it fails, so the destructor cannot
    // close it a second time.
    file_ = nullptr;
    if (std::fclose(f) != 0) port_error(port_, std::strerror(errno));
  }

 private:
  std::string port_;
  std::FILE* file_;
};

// A job for a print queue: kept in a file of its own until the port is closed, then handed to
// `lp` as raw bytes (its arguments a list, never a shell command line).
class QueueStream : public FileStream {
 public:
  QueueStream(std::string port, std::string queue, std::filesystem::path file, std::FILE* out)
      : FileStream(port, out),
        port_(std::move(port)),
        queue_(std::move(queue)),
        file_(std::move(file)) {}
  // A job that was never closed is dropped: its file is removed unsent, and the base destructor
  // then closes the handle.
  ~QueueStream() override {
    std::error_code ec;
    std::filesystem::remove(file_, ec);
  }
  void close() override {
    // Flushes the buffered bytes first, so that `lp` finds the whole job in the file.
    FileStream::close();
    if (sent_) return;
    // Set before `lp` starts, so a second close() does not print the job twice.
    sent_ = true;
    std::vector<std::string> args = {"lp", "-s", "-d", queue_, "-o", "raw", file_.string()};
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn;
    // the list has to end with a null.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lp", nullptr, nullptr, argv.data(), environ) != 0)
      port_error(port_, "lp not started");
    int status = 0;
    // Waiting also keeps the file in place until `lp` has ended, since the destructor deletes it.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      port_error(port_, "the print queue refused the job");
  }

 private:
  std::string port_, queue_;
  std::filesystem::path file_;
  bool sent_ = false;
};

class RecordingStream : public PortStream {
 public:
  // Holds an index, not a reference to the job, because opening another port may reallocate
  // `jobs`. The device must outlive the stream.
  RecordingStream(RecordingPortDevice& device, std::size_t job) : device_(device), job_(job) {}
  void write(std::string_view bytes) override {
    RecordingPortDevice::Job& job = device_.jobs[job_];
    if (job.closed) port_error(job.port, "closed");
    const long limit = device_.fail_after_bytes;
    if (limit >= 0 && static_cast<long>(job.bytes.size() + bytes.size()) > limit) {
      // With a limit of 10 and 8 bytes kept, a write of 5 appends 2 and then fails.
      job.bytes.append(bytes.substr(0, static_cast<std::size_t>(limit) - job.bytes.size()));
      port_error(job.port, "write failed");
    }
    job.bytes.append(bytes);
  }
  void close() override { device_.jobs[job_].closed = true; }

 private:
  RecordingPortDevice& device_;
  std::size_t job_;
};

struct PortDevices {
  std::mutex mutex;
  std::shared_ptr<PortDevice> installed;
  std::shared_ptr<PortDevice> system = std::make_shared<SystemPortDevice>();
};

}  // namespace

std::string port_name(std::string_view port) {
  std::string name = trimmed(port);
  // Only device names lose the colon: "COM2:" becomes "COM2", but "C:" stays as it is.
  if (!name.empty() && name.back() == ':' && is_device_name(name.substr(0, name.size() - 1)))
    name.pop_back();
  if (is_device_name(name))
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return name;
}

std::string SystemPortDevice::device_path(std::string_view port) {
  const std::string name = port_name(port);
  if (name == "PRN") return device_path("LPT1");
  if (is_device_name(name)) {
    const int n = name[3] - '1';
    if (name.rfind("COM", 0) == 0) return "/dev/ttyS" + std::to_string(n);
    const std::string usb = "/dev/usb/lp" + std::to_string(n);
    std::error_code ec;
    return std::filesystem::exists(usb, ec) ? usb : "/dev/lp" + std::to_string(n);
  }
  std::string path = name;
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// "//server/slip" is first turned into "\\server\slip"; the next separator is at 8, which leaves
// "slip". Without a host or a queue part the result is empty, and open() takes the name for a file
// path.
std::string SystemPortDevice::queue_name(std::string_view port) {
  std::string name = port_name(port);
  std::replace(name.begin(), name.end(), '/', '\\');
  if (name.rfind("\\\\", 0) != 0) return {};
  const auto slash = name.find('\\', 2);
  if (slash == std::string::npos || slash == 2) return {};
  return name.substr(slash + 1);
}

std::unique_ptr<PortStream> SystemPortDevice::open(const std::string& port) {
  const std::string name = port_name(port);
  if (name.empty()) port_error(port, "no port named");
  if (const std::string queue = queue_name(name); !queue.empty()) {
    const bool plain = std::all_of(queue.begin(), queue.end(), [](unsigned char c) {
      return std::isalnum(c) || c == '_' || c == '-' || c == '.';
    });
    if (!plain) port_error(name, "not a print queue name");
    char pattern[] = "/tmp/voq_port_XXXXXX";
    // mkstemp creates the file and writes its real name into `pattern`, which is then handed on as
    // the job's path.
    const int fd = mkstemp(pattern);
    if (fd < 0) port_error(name, std::strerror(errno));
    std::FILE* out = fdopen(fd, "wb");
    if (!out) {
      ::close(fd);
      port_error(name, std::strerror(errno));
    }
    return std::make_unique<QueueStream>(name, queue, pattern, out);
  }
  const std::string path = device_path(name);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) port_error(name, std::strerror(errno));
  return std::make_unique<FileStream>(name, file);
}

std::unique_ptr<PortStream> RecordingPortDevice::open(const std::string& port) {
  const std::string name = port_name(port);
  if (name.empty()) port_error(port, "no port named");
  for (const std::string& r : refused)
    if (port_name(r) == name) port_error(name, "refused");
  jobs.push_back({name, {}, false});
  return std::make_unique<RecordingStream>(*this, jobs.size() - 1);
}

// The lock covers only the choice of device. The reference owns nothing, so it is good only while
// the device stays installed or someone keeps the pointer that set_port_device returned.
PortDevice& port_device() {
  PortDevices& d = Application().State<PortDevices>();
  std::lock_guard lock(d.mutex);
  return d.installed ? *d.installed : *d.system;
}

std::shared_ptr<PortDevice> set_port_device(std::shared_ptr<PortDevice> device) {
  PortDevices& d = Application().State<PortDevices>();
  std::lock_guard lock(d.mutex);
  std::shared_ptr<PortDevice> previous = d.installed ? d.installed : d.system;
  d.installed = std::move(device);
  return previous;
}

}  // namespace reports
