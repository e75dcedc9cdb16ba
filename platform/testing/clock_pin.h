// ClockPin: both clocks of the program held at one instant for the life of the scope, the
// workstation's (vb::Now, vb::Date) and the server's (GETDATE() in every statement, and so
// Connection::server_now) on each connection given, so a test never depends on the hour, the
// day or the zone it runs in.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/clock.h"

namespace voq::test {

class ClockPin {
 public:
  ClockPin(vb::DateTime at, std::initializer_list<db::Connection*> servers);
  ~ClockPin();
  ClockPin(const ClockPin&) = delete;
  ClockPin& operator=(const ClockPin&) = delete;

  // Moves both clocks to `at`.
  void set(vb::DateTime at);
  vb::DateTime now() { return workstation_.now(); }

 private:
  vb::ManualClock workstation_;
  vb::ClockScope scope_{workstation_};
  std::vector<db::Connection*> servers_;
};

}  // namespace voq::test
