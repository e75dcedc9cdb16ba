// Printer ports: raw bytes to a dot-matrix or slip printer, as the text prints send them. A port
// is named as the workstation's users type it ("LPT1", "LPT1:", "COM2", a file path); the bytes
// are written exactly as given (the caller has put them in the printer's code page) and nothing
// is added. The real device writes to the port's device file or to the file named; the stand-in
// keeps every job it was sent, so tests and the demo see what the printer would receive.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

// One port opened for writing; written jobs stay written when a later write fails.
class PortStream {
 public:
  virtual ~PortStream() = default;
  // Raises vb::RuntimeError when the bytes cannot be written.
  virtual void write(std::string_view bytes) = 0;
  // Ends the job; raises vb::RuntimeError when the port does not take its end.
  virtual void close() = 0;
};

class PortDevice {
 public:
  virtual ~PortDevice() = default;
  // The port opened for writing (a file is created or emptied); raises vb::RuntimeError when
  // it cannot be opened, an empty name included.
  virtual std::unique_ptr<PortStream> open(const std::string& port) = 0;
};

// One spelling for one port: device names without their colon and upper-cased ("lpt1:" and
// "LPT1" are both "LPT1"), blanks around any name trimmed; paths otherwise unchanged.
std::string port_name(std::string_view port);

// The machine's ports: LPTn is /dev/usb/lp(n-1) when that exists, else /dev/lp(n-1); COMn is
// /dev/ttyS(n-1); PRN is LPT1; a shared printer "\\host\printer" is the print queue of that
// name, sent the job raw through the system's `lp` when the port is closed (a name of other
// characters than letters, digits, "_", "-" and "." is refused); any other name is a file path
// ("\" read as "/").
class SystemPortDevice : public PortDevice {
 public:
  std::unique_ptr<PortStream> open(const std::string& port) override;
  // The file a port name is written to.
  static std::string device_path(std::string_view port);
  // The print queue a shared printer's name stands for; "" for any other port.
  static std::string queue_name(std::string_view port);
};

// The stand-in: every job closed on it, in order, with the port it was sent to (as
// port_name spells it). Ports listed in `refused` cannot be opened; with `fail_after_bytes`
// set, a write that would pass that many bytes of one job fails after writing up to it.
class RecordingPortDevice : public PortDevice {
 public:
  struct Job {
    std::string port;
    std::string bytes;
    bool closed = false;
  };
  std::unique_ptr<PortStream> open(const std::string& port) override;

  std::vector<std::string> refused;
  long fail_after_bytes = -1;
  std::vector<Job> jobs;
};

// The device the text prints write to: the system's until a caller installs another.
PortDevice& port_device();
// Installs `device` (null: the system's again) and gives back the one it replaces.
std::shared_ptr<PortDevice> set_port_device(std::shared_ptr<PortDevice> device);

}  // namespace reports
