#include "core/clock/marn_generic_server_date.h"

#include <fmt/format.h>

#include "core/session/session_context.h"
#include "platform/vb/clock.h"

namespace Marn_Generic {
namespace {

vb::DateTime ask_server() {
  SessionContext& session = Session();
  if (!session.has_connection()) return vb::clock().now();
  try {
    return session.Connection().server_now();
  } catch (const std::exception&) {
    // The server cannot be asked (lost connection, an aborted transaction): "now" still has
    // an answer, the workstation's.
  }
  return vb::clock().now();
}

}  // namespace

vb::DateTime GetServerDate(std::string* date_part, std::string* time_part) {
  vb::DateTime now = ask_server();
  if (date_part) *date_part = fmt::format("{:04}-{:02}-{:02}", now.year(), now.month(), now.day());
  if (time_part) {
    *time_part = fmt::format("{:02}:{:02}:{:02}", now.hour(), now.minute(), now.second());
  }
  return now;
}

}  // namespace Marn_Generic
