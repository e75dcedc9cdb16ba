// The password change dialog: its three checks, what it writes and what a failure leaves.
#include <gtest/gtest.h>

#include <string>

#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "security/login/login_check.h"
#include "security/screens/users/frm_ChangePass.h"
#include "security/tests/security_test_support.h"

namespace {

using security_test::SecurityTest;

class ChangePassTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    add_user({.key = "#000000001", .alia = "MARIA", .password = "Atual123456"});
  }
  std::string passwords() {
    return text(
        "SELECT cuse_pass || encode(cuse_pass_qix, 'hex') FROM VOQ_User"
        " WHERE cuse_pkey = '#000000001'");
  }
  bool accepted(const std::string& typed) {
    return security::check_login(global(), "maria", typed).accepted();
  }
  // One press of "&Alterar!" with the three fields typed, answering the question with Yes.
  static void press(frm_ChangePass& d, const std::string& current, const std::string& new_pass,
                    const std::string& confirmation) {
    d.txtActuPass.user_replace(current);
    d.txtNewPass.user_replace(new_pass);
    d.txtConfirmation.user_replace(confirmation);
    d.cmdOk.user_click();
  }

  ui_test::TestHost host;
};

TEST_F(ChangePassTest, RefusalsWarnAndWriteNothing) {
  struct Case {
    const char* current;
    const char* new_pass;
    const char* confirmation;
    const char* warning;
    const char* confirmation_after;  // what the confirmation box holds afterwards
  };
  const Case cases[] = {
      {"errada", "NovaSenha", "NovaSenha", security::kCurrentPasswordWrongText, "NovaSenha"},
      {"atual1234567", "NovaSenha", "NovaSenha", security::kCurrentPasswordWrongText, "NovaSenha"},
      {"", "NovaSenha", "NovaSenha", security::kCurrentPasswordWrongText, "NovaSenha"},
      {"atual123456", "NovaSenha", "novasenha", security::kNotConfirmedText, ""},
      {"atual123456", "atual123456", "atual123456", security::kSamePasswordText, ""},
      {"atual123456", "", "", security::kEmptyNewPasswordText, ""},
      {"atual123456", "   ", "   ", security::kEmptyNewPasswordText, ""},
      // Shorter than the installation's minimum (8 unless set), counted in characters.
      {"atual123456", "ação123", "ação123", "A senha deve ter no mínimo 8 caracteres.", ""},
  };
  const std::string before = passwords();
  host.on_modal<frm_ChangePass>([&](frm_ChangePass& d) {
    EXPECT_EQ(d.Caption(), " Alteração De Senha (MARIA)");
    for (const Case& c : cases) {
      host.answer(security::kChangeConfirmText, ui::vbYes);
      host.answer(c.warning, ui::vbOK);
      press(d, c.current, c.new_pass, c.confirmation);
      EXPECT_TRUE(d.Visible()) << c.warning;
      EXPECT_FALSE(d.Success());
      EXPECT_EQ(d.txtConfirmation.Text(), c.confirmation_after) << c.warning;
      EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);
    }
    // No to the question: nothing is read or written.
    host.answer(security::kChangeConfirmText, ui::vbNo);
    press(d, "atual123456", "OutraSenha", "OutraSenha");
    EXPECT_TRUE(d.Visible());
    d.cmdCancel.user_click();
  });
  EXPECT_FALSE(security::ShowChangePassword("#000000001"));
  EXPECT_EQ(passwords(), before);
}

TEST_F(ChangePassTest, AChangeKeepsTheNewPasswordInBothColumns) {
  host.on_modal<frm_ChangePass>([&](frm_ChangePass& d) {
    host.answer(security::kChangeConfirmText, ui::vbYes);
    host.answer(security::kPasswordChangedText, ui::vbOK);
    // The stored password counts by its first 11 characters, in any letter case; a new one
    // that differs only in letter case is new.
    press(d, " ATUAL123456 ", "Atual123456", "Atual123456");
    EXPECT_TRUE(d.Success());
    EXPECT_FALSE(d.Visible());
  });
  EXPECT_TRUE(security::ShowChangePassword("#000000001"));
  EXPECT_TRUE(accepted("atual123456"));
  EXPECT_EQ(security::check_user_password(global(), "#000000001", "ATUAL123456",
                                          security::PasswordColumn::Legacy),
            security::PasswordCheck::Match);
  // Nothing of the password is kept in clear.
  EXPECT_EQ(passwords().find("ATUAL"), std::string::npos);
  EXPECT_EQ(passwords().find("Atual"), std::string::npos);
}

TEST_F(ChangePassTest, EnterInTheConfirmationChangesThePasswordAndEscCloses) {
  host.on_modal<frm_ChangePass>([&](frm_ChangePass& d) {
    d.txtActuPass.user_replace("Atual123456");
    d.txtNewPass.user_replace("Nova98765");
    d.txtConfirmation.user_replace("Nova98765");
    host.answer(security::kChangeConfirmText, ui::vbYes);
    host.answer(security::kPasswordChangedText, ui::vbOK);
    d.user_key(ui::vbKeyReturn);
    EXPECT_FALSE(d.Visible());
  });
  EXPECT_TRUE(security::ShowChangePassword("#000000001"));
  EXPECT_TRUE(accepted("Nova98765"));
  host.on_modal<frm_ChangePass>([&](frm_ChangePass& d) { d.user_key(ui::vbKeyEscape); });
  EXPECT_FALSE(security::ShowChangePassword("#000000001"));
}

TEST_F(ChangePassTest, TheSessionUsersOwnChangeBecomesTheSessionPassword) {
  // The database switch logs in again with the session password; another user's change
  // leaves it alone.
  add_user({.key = "#000000002", .alia = "JOSE", .password = "Outra"});
  for (const char* key : {"#000000002", "#000000001"}) {
    Session().UserKey = "#000000001";
    Session().UserPassword = "ATUAL123456";
    host.on_modal<frm_ChangePass>([&](frm_ChangePass& d) {
      host.answer(security::kChangeConfirmText, ui::vbYes);
      host.answer(security::kPasswordChangedText, ui::vbOK);
      press(d, std::string(key) == "#000000001" ? "atual123456" : "outra", " Nova Senha ",
            " Nova Senha ");
    });
    EXPECT_TRUE(security::ShowChangePassword(key));
    EXPECT_EQ(Session().UserPassword,
              std::string(key) == "#000000001" ? "NOVA SENHA" : "ATUAL123456")
        << key;
  }
  Session().UserPassword.clear();
}

TEST_F(ChangePassTest, QuotesAndLongPasswordsAreKeptAsTyped) {
  for (const std::string& new_pass : {std::string("a'b\"c;--x"), std::string(64, 'L')}) {
    host.on_modal<frm_ChangePass>([&](frm_ChangePass& d) {
      host.answer(security::kChangeConfirmText, ui::vbYes);
      host.answer(security::kPasswordChangedText, ui::vbOK);
      press(d, "atual123456", new_pass, new_pass);
    });
    ASSERT_TRUE(security::ShowChangePassword("#000000001")) << new_pass;
    EXPECT_TRUE(accepted(new_pass)) << new_pass;
    if (new_pass.size() > 11) EXPECT_FALSE(accepted(new_pass.substr(0, 11))) << new_pass;
    security::set_user_password(global(), "#000000001", "Atual123456");
  }
}

TEST_F(ChangePassTest, WithNothingStoredOnlyABlankCurrentPasswordPasses) {
  add_user({.key = "#000000002", .alia = "NOVO"});
  host.on_modal<frm_ChangePass>([&](frm_ChangePass& d) {
    host.answer(security::kChangeConfirmText, ui::vbYes);
    host.answer(security::kCurrentPasswordWrongText, ui::vbOK);
    press(d, "qualquer", "NovaSenha", "NovaSenha");
    host.answer(security::kChangeConfirmText, ui::vbYes);
    host.answer(security::kPasswordChangedText, ui::vbOK);
    press(d, "  ", "NovaSenha", "NovaSenha");
  });
  EXPECT_TRUE(security::ShowChangePassword("#000000002"));
  EXPECT_EQ(security::check_login(global(), "novo", "novasenha").verdict,
            security::LoginVerdict::Accepted);
}

TEST_F(ChangePassTest, AUserWhoseRowIsGoneGetsNothingWritten) {
  host.on_modal<frm_ChangePass>([&](frm_ChangePass& d) {
    EXPECT_EQ(d.Caption(), " Alteração De Senha");
    host.answer(security::kChangeConfirmText, ui::vbYes);
    press(d, "", "NovaSenha", "NovaSenha");  // passes the checks, finds no row: stays, says nothing
    EXPECT_TRUE(d.Visible());
    d.user_close();
  });
  EXPECT_FALSE(security::ShowChangePassword("#999999999"));
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User WHERE cuse_pkey = '#999999999'"), 0);
}

TEST_F(ChangePassTest, AFailingStatementReportsNoChange) {
  // The server refuses every write of the user's row.
  conn().execute(
      "CREATE FUNCTION refuse_user_write() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'gravação recusada'; END $$");
  conn().execute(
      "CREATE TRIGGER refuse_user_write BEFORE UPDATE ON VOQ_User"
      " FOR EACH ROW EXECUTE FUNCTION refuse_user_write()");
  const std::string before = passwords();
  host.on_modal<frm_ChangePass>([&](frm_ChangePass& d) {
    host.answer(security::kChangeConfirmText, ui::vbYes);
    host.answer(ui::vbOK);  // the error handler shows the failure; it would fail again
    press(d, "atual123456", "NovaSenha", "NovaSenha");
    EXPECT_TRUE(d.Visible());
    EXPECT_FALSE(d.Success());
    d.cmdCancel.user_click();
  });
  EXPECT_FALSE(security::ShowChangePassword("#000000001"));
  EXPECT_EQ(passwords(), before);
  EXPECT_EQ(count("SELECT COUNT(0) FROM voq_ErrorLOG"), 1);
}

}  // namespace
