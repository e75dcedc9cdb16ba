// Refused logins: after five for one login name at one workstation each further try waits
// longer, up to 30 s, without freezing the window; every refusal is a security event that no
// release list shows, and an accepted login starts the count again.
#include "security/login/login_throttle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/vb/clock.h"
#include "security/login/login_check.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/security_events.h"
#include "security/screens/login/frm_Login.h"
#include "security/tests/login_dialog_fixture.h"

namespace {

using security_test::LoginFixture;
using std::chrono::duration_cast;
using std::chrono::seconds;

class LoginThrottleTest : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    add_user({.key = "#000000001", .alia = "MARIA", .password = "Segredo1"});
  }
  // Tries in one dialog, one a password, and the seconds each try took on the clock.
  std::vector<long> tries(const std::vector<std::string>& passwords) {
    std::vector<long> waits;
    host.on_modal<frm_Login>([&](frm_Login& f) {
      for (const std::string& password : passwords) {
        if (password != "Segredo1") host.answer(security::kLoginRefusedText, ui::vbOK);
        f.txtUser.user_replace(f.txtUser.Text().empty() ? "maria" : f.txtUser.Text());
        f.txtPass.user_replace(password);
        const auto start = clock.steady_now();
        f.cmdOk.user_click();
        waits.push_back(duration_cast<seconds>(clock.steady_now() - start).count());
      }
      if (f.Visible()) f.cmdCancel.user_click();
    });
    Cls_Security().Login(false);
    return waits;
  }

  vb::ManualClock clock{vb::DateTime::from_parts(2026, 12, 19, 8, 0, 0)};
  vb::ClockScope clock_scope{clock};
};

TEST_F(LoginThrottleTest, AfterFiveRefusalsEachTryWaitsLongerUpToThirtySeconds) {
  const std::vector<std::string> wrong(11, "errada");
  EXPECT_EQ(tries(wrong), (std::vector<long>{0, 0, 0, 0, 0, 2, 4, 8, 16, 30, 30}));
  EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events WHERE seev_access = $1"
                  " AND seev_comp_name = 'ESTACAO-01' AND seev_docu_numb = 'LOGIN MARIA'",
                  {db::Value(security::kEventRecordOnly)}),
            11);
  // The records wait for no release.
  EXPECT_TRUE(security::waiting_events(global()).empty());
  EXPECT_TRUE(security::released_events(global(), {}).empty());

  // Another workstation has its own count; so has another login name.
  Session().Computer = "ESTACAO-02";
  EXPECT_EQ(tries({"errada"}), std::vector<long>{0});
  Session().Computer = "ESTACAO-01";
  EXPECT_EQ(security::refused_logins(global(), " Maria ", "estacao-01"), 11);
  EXPECT_EQ(security::refused_logins(global(), "joao", "ESTACAO-01"), 0);

  // The right password still waits its turn, then gets in and clears the count.
  EXPECT_EQ(tries({"Segredo1"}), std::vector<long>{30});
  EXPECT_EQ(Session().UserKey, "#000000001");
  EXPECT_EQ(security::refused_logins(global(), "maria", "ESTACAO-01"), 0);
}

TEST(LoginWait, GrowsFromTheSixthTryAndStopsAtThirtySeconds) {
  const std::pair<int, long> cases[] = {{0, 0}, {4, 0}, {5, 2}, {6, 4}, {8, 16}, {9, 30}, {40, 30}};
  for (const auto& [refusals, wait] : cases)
    EXPECT_EQ(duration_cast<seconds>(security::login_wait(refusals)).count(), wait) << refusals;
}

}  // namespace
