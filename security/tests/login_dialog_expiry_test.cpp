// The two extra gates of the login: the monthly password renewal of one installation and the
// cash-desk operator check.
#include <gtest/gtest.h>

#include <string>

#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/dispatch.h"
#include "platform/vb/clock.h"
#include "platform/vb/dates.h"
#include "security/rights/Cls_Security.h"
#include "security/screens/login/frm_Login.h"
#include "security/screens/users/frm_ChangePass.h"
#include "security/tests/login_dialog_fixture.h"

namespace {

using security_test::LoginFixture;

class ExpiryTest : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    add_user({.key = "#000000001", .alia = "MARIA", .password = "Segredo1"});
    // The installation whose users renew their password: the list names it in capitals, and
    // the open connection (to the test database) is kept for it.
    Session().Database = security::kExpiryDatabase;
    write_setup(entry("Sovrena", security::kExpiryDatabase));
  }
  void last_change(const std::string& when) {
    if (when.empty()) {
      conn().execute("UPDATE VOQ_User SET cuse_expo_date = NULL WHERE cuse_pkey = '#000000001'");
    } else {
      conn().execute("UPDATE VOQ_User SET cuse_expo_date = $1 WHERE cuse_pkey = '#000000001'",
                     {db::Value(when)});
    }
  }
  bool login() {
    host.on_modal<frm_Login>([](frm_Login& f) {
      f.txtUser.user_replace("maria");
      f.txtPass.user_replace("segredo1");
      f.cmdOk.user_click();
    });
    Cls_Security security;
    return security.Login(false);
  }
};

TEST_F(ExpiryTest, OnlyTheLastDaysOfTheMonthAndOnlyAfterTwentyDays) {
  struct Case {
    int day;
    const char* last_change;  // "" for NULL
    bool asked;
  };
  const Case cases[] = {
      {26, "2026-03-06 09:00:00", false},  // 20 days
      {26, "2026-03-05 09:00:00", true},   // 21 days
      {31, "", true},                      // never changed: counts from 1900-01-01
      {25, "", false},                     // not yet the end of the month
  };
  for (const Case& c : cases) {
    vb::ManualClock clock(vb::DateTime::from_parts(2026, 3, c.day, 10));
    vb::ClockScope scope(clock);
    security::set_user_password(conn(), "#000000001", "Segredo1");
    last_change(c.last_change);
    if (c.asked) {
      host.answer(security::kExpiredText, ui::vbOK);
      host.on_modal<frm_ChangePass>([](frm_ChangePass& d) {
        d.txtActuPass.user_replace("segredo1");
        d.txtNewPass.user_replace("NovaSenha1");
        d.txtConfirmation.user_replace("NovaSenha1");
        d.cmdOk.user_click();
      });
      host.answer(security::kChangeConfirmText, ui::vbYes);
      host.answer(security::kPasswordChangedText, ui::vbOK);
    }
    EXPECT_TRUE(login()) << c.day << " " << c.last_change;
    // A change is stamped with the server's time; otherwise the date stays as it was.
    EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User WHERE cuse_pkey = '#000000001'"
                    " AND cuse_expo_date > now() - interval '1 minute'"),
              c.asked ? 1 : 0)
        << c.day << " " << c.last_change;
    // The database switch logs in again with the session password: it must be the new one.
    EXPECT_EQ(Session().UserPassword, c.asked ? "NOVASENHA1" : "SEGREDO1") << c.day;
  }
}

TEST_F(ExpiryTest, LeavingThePasswordChangeEndsTheProgram) {
  vb::ManualClock clock(vb::DateTime::from_parts(2026, 4, 30, 10));
  vb::ClockScope scope(clock);
  last_change("");
  host.answer(security::kExpiredText, ui::vbOK);
  host.on_modal<frm_ChangePass>([](frm_ChangePass& d) { d.cmdCancel.user_click(); });
  EXPECT_THROW(login(), ui::EndProgram);
  EXPECT_TRUE(host.ended());
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User WHERE cuse_expo_date IS NOT NULL"), 0);
}

class CashDeskTest : public LoginFixture {
 protected:
  void SetUp() override {
    LoginFixture::SetUp();
    // The cash desks and sellers are registers of later areas; the login only looks for the
    // user's employee among them.
    add_user({.key = "#000000001", .alia = "CAIXA", .password = "Caixa"});
    set_employee("#000000001", "E1");
  }
};

TEST_F(CashDeskTest, OnlyAnEmployeeWhoIsCashierAndSellerOpensTheCashDesk) {
  struct Case {
    bool cashier;
    bool seller;
  };
  for (const Case c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
    conn().execute("DELETE FROM cashier");
    conn().execute("DELETE FROM seller");
    if (c.cashier) conn().execute("INSERT INTO cashier VALUES ('E1')");
    if (c.seller) conn().execute("INSERT INTO seller VALUES ('E1')");
    const bool enabled = c.cashier && c.seller;
    if (!enabled) host.answer(security::kNotCashierText, ui::vbOK);
    host.on_modal<frm_Login>([&](frm_Login& f) {
      f.txtUser.user_replace("caixa");
      f.txtPass.user_replace("caixa");
      f.cmdOk.user_click();
      EXPECT_EQ(f.Visible(), !enabled);
      if (!enabled) {
        EXPECT_TRUE(f.cmdOk.Enabled());
        EXPECT_EQ(f.ActiveControl(), &f.txtUser);
        f.cmdCancel.user_click();
      }
    });
    Cls_Security security;
    EXPECT_EQ(security.Login(true), enabled) << c.cashier << c.seller;
  }
}

}  // namespace
