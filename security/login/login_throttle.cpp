#include "security/login/login_throttle.h"

#include <algorithm>

#include "platform/vb/clock.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "security/rights/security_events.h"

namespace security {
namespace {

constexpr std::chrono::milliseconds kWaitStep{100};

std::string folded(std::string_view login) { return vb::UCase(vb::Trim(login)); }

}  // namespace

std::chrono::milliseconds login_wait(int refusals) {
  if (refusals < kFreeLoginRefusals) return std::chrono::milliseconds(0);
  const int doublings = std::min(refusals - kFreeLoginRefusals + 1, 5);  // 2^5 s passes 30 s
  const std::chrono::milliseconds wait = std::chrono::seconds(1 << doublings);
  return std::min<std::chrono::milliseconds>(wait, kLongestLoginWait);
}

int refused_logins(db::Connection& conn, std::string_view login, std::string_view workstation) {
  db::Recordset rs = conn.open(
      "SELECT lore_count FROM VOQ_Login_Refusal WHERE lore_login = $1 AND lore_comp_name = $2",
      {db::Value(folded(login)), db::Value(workstation)});
  return rs.EOF_() ? 0 : static_cast<int>(rs.Fields(0).Value().to_long());
}

int record_refused_login(db::Connection& conn, std::string_view login, std::string_view user_key,
                         std::string_view workstation, std::string_view reason) {
  db::Recordset rs = conn.open(
      "INSERT INTO VOQ_Login_Refusal (lore_login, lore_comp_name, lore_count, lore_last)"
      " VALUES ($1, $2, 1, GETDATE()) ON CONFLICT (lore_login, lore_comp_name) DO UPDATE"
      " SET lore_count = VOQ_Login_Refusal.lore_count + 1, lore_last = GETDATE()"
      " RETURNING lore_count",
      {db::Value(folded(login)), db::Value(workstation)});
  const int count = static_cast<int>(rs.Fields(0).Value().to_long());
  record_security_notice(conn, {.document = "LOGIN " + folded(login),
                                .user_key = std::string(user_key),
                                .workstation = std::string(workstation),
                                .memo = "Login recusado (" + std::to_string(count) +
                                        "ª tentativa): " + std::string(reason)});
  return count;
}

void clear_refused_logins(db::Connection& conn, std::string_view login,
                          std::string_view workstation) {
  conn.execute("DELETE FROM VOQ_Login_Refusal WHERE lore_login = $1 AND lore_comp_name = $2",
               {db::Value(folded(login)), db::Value(workstation)});
}

void wait_responsive(std::chrono::milliseconds duration) {
  vb::Clock& clock = vb::clock();
  const auto deadline = clock.steady_now() + duration;
  for (auto now = clock.steady_now(); now < deadline; now = clock.steady_now()) {
    if (vb::current_interaction() != nullptr) vb::DoEvents();
    clock.sleep_for(
        std::min(kWaitStep, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now)));
  }
}

}  // namespace security
