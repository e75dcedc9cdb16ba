#include "platform/testing/clock_pin.h"

namespace voq::test {
namespace {

void pin_server(db::Connection& conn, const std::string& at) {
  conn.execute("SELECT set_config('voq.now', $1, false)", {db::Value(at)});
}

}  // namespace

ClockPin::ClockPin(vb::DateTime at, std::initializer_list<db::Connection*> servers)
    : workstation_(at), servers_(servers) {
  set(at);
}

ClockPin::~ClockPin() {
  for (db::Connection* conn : servers_) {
    try {
      pin_server(*conn, "");
    } catch (...) {
      // A connection the test closed or broke keeps nothing to unpin.
    }
  }
}

void ClockPin::set(vb::DateTime at) {
  workstation_.set(at);
  for (db::Connection* conn : servers_) pin_server(*conn, at.to_sql_text());
}

}  // namespace voq::test
