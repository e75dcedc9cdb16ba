// The supervisor validation: who an entry names, when his password counts, who may confirm,
// and the dialog through the headless Host.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "security/rights/Cls_Security.h"
#include "security/rights/supervisor_check.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/tests/security_test_support.h"

namespace {

using security_test::SecurityTest;

class SupervisorTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    add_user({.key = "#000000001",
              .alia = "GERENTE",
              .password = "Chefe",
              .level = 99,
              .code = "00123",
              .site = "005",
              .filial_default = "001",
              .direct_sell = 1});
    add_user({.key = "#000000002",
              .alia = "VENDEDOR",
              .password = "Venda",
              .level = 50,
              .code = "00124",
              .reopen_card = 1});
    add_user({.key = "#000000003",
              .alia = "LOJA2",
              .password = "abcdefghijklmn",
              .level = 99,
              .site = "009",
              .filial_default = "002"});
    add_user({.key = "#000000004",
              .alia = "LIVRE",
              .password = "Livre",
              .level = 99,
              .site = "009",
              .filial_default = ""});
    add_user(
        {.key = "#000000005", .alia = "DEMITIDO", .password = "Chefe", .level = 99, .stat = 1});
  }
  security::SupervisorResult check(const std::string& user, const std::string& password,
                                   bool not_check_skill = false, const std::string& forced = {},
                                   const std::string& prefix = "F") {
    security::SupervisorRequest r;
    r.typed_user = user;
    r.typed_password = password;
    r.not_check_skill = not_check_skill;
    r.forced_branch = forced;
    r.company = "01";
    r.branch = "001";
    r.employee_prefix = prefix;
    return security::check_supervisor(global(), r);
  }
};

TEST_F(SupervisorTest, AManagerConfirmsAndAnyMatchingUserWhenSkillIsNotChecked) {
  struct Case {
    const char* user;
    const char* password;
    bool not_check_skill;
    bool matched;
    bool confirmed;
    const char* key;
  };
  const Case cases[] = {
      {"vendedor", "VENDA", false, true, false, ""},  // matched, but no manager
      {"vendedor", "venda", true, true, true, "#000000002"},
      {"VENDEDOR", "errada", true, false, false, ""},
      {"vendedor", "", true, false, false, ""},
      {"ninguem", "venda", true, false, false, ""},
      {"", "", true, false, false, ""},
      {"f123", "chefe", false, true, true, "#000000001"},  // employee code, any site or branch
      {"F 124 ", "venda", true, true, true, "#000000002"},
      {"F999", "chefe", false, false, false, ""},
      {"gerente", "chefe", false, false, false, ""},   // login outside the session's branch
      {"demitido", "chefe", false, false, false, ""},  // inactive: confirms nothing
      {"vendedor' OR '1'='1", "x' OR '1'='1", true, false, false, ""},
  };
  for (const Case& c : cases) {
    const security::SupervisorResult r = check(c.user, c.password, c.not_check_skill);
    EXPECT_EQ(r.password_matched, c.matched) << c.user << " / " << c.password;
    EXPECT_EQ(r.confirmed, c.confirmed) << c.user;
    EXPECT_EQ(r.user_key, c.key) << c.user;
  }
}

TEST_F(SupervisorTest, TheFlagsFollowAMatchedPasswordEvenWithoutConfirmation) {
  const security::SupervisorResult seller = check("vendedor", "venda");
  EXPECT_FALSE(seller.confirmed);
  EXPECT_FALSE(seller.allow_direct_sell);
  EXPECT_TRUE(seller.allow_reopen_card);
  const security::SupervisorResult manager = check("F123", "chefe");
  EXPECT_TRUE(manager.allow_direct_sell);
  EXPECT_FALSE(manager.allow_reopen_card);
  EXPECT_FALSE(check("vendedor", "errada").allow_reopen_card);
}

TEST_F(SupervisorTest, AForcedBranchTakesUsersOfThatBranchOrOfNone) {
  EXPECT_TRUE(check("loja2", "abcdefghijklmn", false, "002").confirmed);
  EXPECT_TRUE(check("livre", "livre", false, "002").confirmed);
  EXPECT_FALSE(check("gerente", "chefe", false, "002").password_matched);
  // The whole password counts, not its first characters.
  EXPECT_FALSE(check("loja2", "abcdefghijk", false, "002").password_matched);
}

TEST_F(SupervisorTest, WithoutAPrefixEveryEntryIsALoginName) {
  add_user({.key = "#000000006", .alia = "F123", .password = "Outro", .level = 99});
  EXPECT_EQ(check("F123", "outro", false, {}, "").user_key, "#000000006");
  EXPECT_EQ(check("F123", "chefe", false, {}, "F").user_key, "#000000001");
}

class ValidateUserDialogTest : public SupervisorTest {
 protected:
  void SetUp() override {
    SupervisorTest::SetUp();
    set_setting("EMPL_PREFIX", " F ");
    Session().BranchCode = "001";
  }
  ui_test::TestHost host;
};

TEST_F(ValidateUserDialogTest, AWrongEntryKeepsTheDialogOpenAndARightOneConfirms) {
  host.answer("O usuário ou senha incorreta!", ui::vbOK);
  host.on_modal<frmValidateUser>([&](frmValidateUser& d) {
    EXPECT_EQ(d.Caption(), "Validação de Usuário");
    d.txtUser.user_type("f123");
    d.txtPass.user_type("errada");
    d.cmdOk.user_click();
    EXPECT_TRUE(d.Visible());
    d.txtPass.user_replace("chefe");
    d.user_key(ui::vbKeyReturn);  // Enter in the password box confirms
  });
  Cls_Security s;
  EXPECT_TRUE(s.ValidateUser(false));
  EXPECT_EQ(s.ValidateUserPkey(), "#000000001");
  EXPECT_TRUE(s.Allow_DirectSell());
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].icon, ui::vbExclamation);
  EXPECT_EQ(host.dialogs()[0].title, security::kMessageTitle);
}

TEST_F(ValidateUserDialogTest, AMatchingNonManagerClosesTheDialogUnconfirmedAndSilently) {
  host.on_modal<frmValidateUser>([&](frmValidateUser& d) {
    d.txtUser.user_type("F124");
    d.user_key(ui::vbKeyReturn);  // Enter in the user box moves on to the password
    EXPECT_EQ(d.ActiveControl(), &d.txtPass);
    d.txtPass.user_type("venda");
    d.cmdOk.user_click();
  });
  Cls_Security s;
  EXPECT_FALSE(s.ValidateUser(false));
  EXPECT_EQ(s.ValidateUserPkey(), "");
  EXPECT_TRUE(s.Allow_ReopenCard());
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(ValidateUserDialogTest, CancelEscapeAndTheCloseBoxConfirmNobody) {
  host.on_modal<frmValidateUser>([](frmValidateUser& d) { d.cmdCancel.user_click(); });
  host.on_modal<frmValidateUser>([](frmValidateUser& d) {
    d.txtUser.user_type("f123");
    d.user_key(ui::vbKeyEscape);
  });
  host.on_modal<frmValidateUser>([](frmValidateUser& d) { d.user_close(); });
  for (int i = 0; i < 3; ++i) {
    Cls_Security s;
    EXPECT_FALSE(s.ValidateUser(true)) << i;
    EXPECT_EQ(s.ValidateUserPkey(), "") << i;
  }
}

TEST_F(ValidateUserDialogTest, EscapeInThePasswordBoxGoesBackToTheUserBox) {
  host.on_modal<frmValidateUser>([](frmValidateUser& d) {
    d.txtUser.user_type("vendedor");
    d.txtPass.user_type("venda");
    d.user_key(ui::vbKeyEscape);
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.ActiveControl(), &d.txtUser);
    EXPECT_EQ(d.txtUser.SelLength(), 8);
    d.cmdCancel.user_click();
  });
  Cls_Security().ValidateUser(true);
}

TEST_F(ValidateUserDialogTest, TheForcedBranchReachesTheCheck) {
  host.on_modal<frmValidateUser>([](frmValidateUser& d) {
    d.txtUser.user_type("loja2");
    d.txtPass.user_type("abcdefghijklmn");
    d.cmdOk.user_click();
  });
  Cls_Security s;
  EXPECT_TRUE(s.ValidateUser(false, "002"));
  EXPECT_EQ(s.ValidateUserPkey(), "#000000003");
}

}  // namespace
