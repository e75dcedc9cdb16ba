// What a transfer run shows while it works, without knowing how: the position of its progress
// bar and the lines of its status list. The console passes its controls (transfer_controls.h);
// a run without a console passes none.
#pragma once

#include <string>

namespace shell::transfer {

class RunProgress {
 public:
  virtual ~RunProgress() = default;
  virtual void set_max(double max) = 0;
  virtual void set_value(double value) = 0;
};

class RunStatus {
 public:
  virtual ~RunStatus() = default;
  // A line after the server's date and time (Adicionar_Status).
  virtual void dated(const std::string& text) = 0;
  // A line as it stands.
  virtual void plain(const std::string& text) = 0;
};

}  // namespace shell::transfer
