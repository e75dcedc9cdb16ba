#include "core/clock/marn_generic_server_date.h"

#include <fmt/format.h>

#include <optional>

#include "core/session/session_context.h"
#include "platform/vb/clock.h"

namespace Marn_Generic {
namespace {

struct HoldState {
  int depth = 0;
  std::optional<vb::DateTime> now;
};

HoldState& hold() { return Session().State<HoldState>(); }

vb::DateTime ask_server() {
  SessionContext& session = Session();
  if (!session.has_connection()) return vb::clock().now();
  try {
    return ServerNow(session.Connection());
  } catch (const std::exception&) {
    // The server cannot be asked (lost connection, an aborted transaction): "now" still has
    // an answer, the workstation's.
  }
  return vb::clock().now();
}

}  // namespace

vb::DateTime ServerNow(db::Connection& conn) {
  HoldState& h = hold();
  const bool held = h.depth > 0 && Session().has_connection() && &conn == &Session().Connection();
  if (held && h.now) return *h.now;
  const vb::DateTime now = conn.server_now();
  if (held) h.now = now;
  return now;
}

ServerDateHold::ServerDateHold() { ++hold().depth; }

ServerDateHold::~ServerDateHold() {
  HoldState& h = hold();
  if (--h.depth == 0) h.now.reset();
}

vb::DateTime GetServerDate(std::string* date_part, std::string* time_part) {
  vb::DateTime now = ask_server();
  if (date_part) *date_part = fmt::format("{:04}-{:02}-{:02}", now.year(), now.month(), now.day());
  if (time_part) {
    *time_part = fmt::format("{:02}:{:02}:{:02}", now.hour(), now.minute(), now.second());
  }
  return now;
}

}  // namespace Marn_Generic
