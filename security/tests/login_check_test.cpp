// The login's user check: who gets in, the refusal texts, and what a check writes.
#include "security/login/login_check.h"

#include <gtest/gtest.h>

#include <string>

#include "security/secrets/VoqCripto.h"
#include "security/tests/security_test_support.h"

namespace {

using security::LoginVerdict;
using security_test::SecurityTest;

class LoginCheckTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    add_user({.key = "#000000001", .alia = "ANA.SILVA", .password = "Segredo"});
    add_user({.key = "#000000002", .alia = "O'NEIL", .password = "a'b\"c;--"});
    add_user({.key = "#000000003", .alia = "INATIVO", .password = "Segredo", .stat = 1});
    add_user({.key = "#000000004", .alia = "OUTRO.SITE", .password = "Segredo", .site = "002"});
    add_user({.key = "#000000005", .alia = "LONGA", .password = "abcdefghijklmno"});
    add_user({.key = "#000000006", .alia = "SEM.SENHA"});
  }
  std::string columns_of(const std::string& key) {
    return text(
        "SELECT COALESCE(cuse_pass, '') || '|' || COALESCE(encode(cuse_pass_qix, 'hex'), '')"
        " FROM VOQ_User WHERE cuse_pkey = $1",
        {db::Value(key)});
  }
};

TEST_F(LoginCheckTest, AcceptsOnlyTheRightPasswordOfAnActiveUserOfTheCompany) {
  struct Case {
    const char* login;
    const char* password;
    LoginVerdict verdict;
    const char* user_key;
  };
  const std::string very_long(300, 'a');
  const Case cases[] = {
      {"ana.silva", "segredo", LoginVerdict::Accepted, "#000000001"},
      {"  Ana.Silva ", "  SEGREDO ", LoginVerdict::Accepted, "#000000001"},
      {"ana.silva", "segredo2", LoginVerdict::UnknownOrWrongPassword, ""},
      {"ana.silva", "", LoginVerdict::UnknownOrWrongPassword, ""},
      {"ana", "segredo", LoginVerdict::UnknownOrWrongPassword, ""},
      {"", "segredo", LoginVerdict::UnknownOrWrongPassword, ""},
      {"", "", LoginVerdict::UnknownOrWrongPassword, ""},
      {"o'neil", "A'B\"C;--", LoginVerdict::Accepted, "#000000002"},
      {"o'neil' OR '1'='1", "x' OR '1'='1", LoginVerdict::UnknownOrWrongPassword, ""},
      {"inativo", "segredo", LoginVerdict::Inactive, ""},
      {"inativo", "errada", LoginVerdict::Inactive, ""},
      {"outro.site", "segredo", LoginVerdict::UnknownOrWrongPassword, ""},
      {"longa", "abcdefghijklmno", LoginVerdict::Accepted, "#000000005"},
      {"longa", "abcdefghijk", LoginVerdict::UnknownOrWrongPassword, ""},
      {"longa", very_long.c_str(), LoginVerdict::UnknownOrWrongPassword, ""},
      {"sem.senha", "", LoginVerdict::UnknownOrWrongPassword, ""},
      {"sem.senha", "qualquer", LoginVerdict::UnknownOrWrongPassword, ""},
      // The internal user has no login name and no password.
      {"0000000000", "", LoginVerdict::UnknownOrWrongPassword, ""},
      {"sistema", "", LoginVerdict::UnknownOrWrongPassword, ""},
  };
  for (const Case& c : cases) {
    const security::LoginCheck check = security::check_login(global(), c.login, c.password);
    EXPECT_EQ(check.verdict, c.verdict) << c.login << " / " << c.password;
    EXPECT_EQ(check.user_key, c.user_key) << c.login;
  }
}

TEST_F(LoginCheckTest, RefusalsCarryTheDialogsTexts) {
  EXPECT_EQ(security::check_login(global(), "ana.silva", "x").refusal_text(),
            "Usuário não cadastrado ou senha incorreta.");
  EXPECT_EQ(security::check_login(global(), "ninguem", "x").refusal_text(),
            "Usuário não cadastrado ou senha incorreta.");
  EXPECT_EQ(security::check_login(global(), "inativo", "segredo").refusal_text(),
            "Este usuário está inativado ou impossibilitado de acessar o sistema.");
  EXPECT_EQ(security::check_login(global(), "ana.silva", "segredo").refusal_text(), "");
}

TEST_F(LoginCheckTest, AnAcceptedLoginGivesTheStoredLoginAndThePasswordAsKept) {
  const security::LoginCheck check = security::check_login(global(), "ana.silva", " segredo ");
  ASSERT_TRUE(check.accepted());
  EXPECT_EQ(check.alia, "ANA.SILVA");
  EXPECT_EQ(check.session_password, "SEGREDO");
}

TEST_F(LoginCheckTest, ARefusedLoginWritesNothing) {
  conn().execute(
      "UPDATE VOQ_User SET cuse_pass = NULL, cuse_pass_qix = ENCRYPTBYPASSPHRASE($1, 'Segredo')"
      " WHERE cuse_pkey = '#000000001'",
      {db::Value(security::kLegacyPassPhraseDefault)});
  const std::string before = columns_of("#000000001");
  EXPECT_FALSE(security::check_login(global(), "ana.silva", "errada").accepted());
  EXPECT_EQ(columns_of("#000000001"), before);
}

TEST_F(LoginCheckTest, AnAcceptedLoginTurnsOlderOrMissingColumnsIntoHashes) {
  // The server column in the pass-phrase form of the older installations, the legacy one empty.
  conn().execute(
      "UPDATE VOQ_User SET cuse_pass = NULL, cuse_pass_qix = ENCRYPTBYPASSPHRASE($1, 'Segredo')"
      " WHERE cuse_pkey = '#000000001'",
      {db::Value(security::kLegacyPassPhraseDefault)});
  ASSERT_TRUE(security::check_login(global(), "ana.silva", "segredo").accepted());
  EXPECT_TRUE(
      VoqCripto::is_hash(text("SELECT cuse_pass FROM VOQ_User WHERE cuse_pkey = '#000000001'")));
  EXPECT_TRUE(VoqCripto::is_hash(text(
      "SELECT convert_from(cuse_pass_qix, 'UTF8') FROM VOQ_User WHERE cuse_pkey = '#000000001'")));
  EXPECT_EQ(security::check_user_password(global(), "#000000001", "SEGREDO",
                                          security::PasswordColumn::Legacy),
            security::PasswordCheck::Match);

  // A server column never filled: the legacy column lets the user in and the server one is filled.
  conn().execute("UPDATE VOQ_User SET cuse_pass_qix = NULL WHERE cuse_pkey = '#000000002'");
  ASSERT_TRUE(security::check_login(global(), "o'neil", "a'b\"c;--").accepted());
  EXPECT_EQ(security::check_user_password(global(), "#000000002", "A'B\"C;--",
                                          security::PasswordColumn::Server),
            security::PasswordCheck::Match);
}

}  // namespace
