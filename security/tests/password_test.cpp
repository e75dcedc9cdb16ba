// Password hashing and the two password columns: what is kept, what matches, and the older
// pass-phrase form of the server column.
#include <gtest/gtest.h>

#include <string>

#include "platform/db/schema_bundle.h"
#include "security/secrets/VoqCripto.h"
#include "security/tests/security_test_support.h"
#include "security/users/user_password.h"

namespace {

using security::PasswordCheck;
using security::PasswordColumn;
using security_test::SecurityTest;

TEST(VoqCriptoForms, PasswordsOfUpTo64CharactersCountWholeTrimmedInUpperCase) {
  const std::string sixty_four(64, 'a');
  struct Case {
    std::string password;
    std::string kept;
  };
  const Case cases[] = {
      {"segredo", "SEGREDO"},
      {"  Segredo  ", "SEGREDO"},
      {"abcdefghijklmno", "ABCDEFGHIJKLMNO"},
      {"   " + sixty_four + "bc", std::string(64, 'A')},    // leading blanks eat no characters
      {std::string(63, 'a') + " b", std::string(63, 'A')},  // the cut leaves a blank: trimmed
      {"ação", "AÇÃO"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(VoqCripto::comparable(c.password), c.kept) << c.password;
  EXPECT_TRUE(VoqCripto::too_long(sixty_four + "a"));
  EXPECT_FALSE(VoqCripto::too_long("  " + sixty_four + "  "));
  std::string cedillas;
  for (int i = 0; i < 64; ++i) cedillas += "ç";
  EXPECT_FALSE(VoqCripto::too_long(cedillas));  // characters, not bytes
}

TEST(VoqCriptoForms, OnlyOurBcryptTextsCountAsHashes) {
  EXPECT_TRUE(VoqCripto::is_hash("$2a$10$" + std::string(53, 'a')));
  EXPECT_FALSE(VoqCripto::is_hash("$2a$10$" + std::string(52, 'a')));
  EXPECT_FALSE(VoqCripto::is_hash("$2a$1x$" + std::string(53, 'a')));
  EXPECT_FALSE(VoqCripto::is_hash("$2a$10$" + std::string(52, 'a') + "'"));
  EXPECT_FALSE(VoqCripto::is_hash("SEGREDO"));
  EXPECT_FALSE(VoqCripto::is_hash(""));
}

class VoqCriptoTest : public SecurityTest {};

TEST_F(VoqCriptoTest, EncipherGivesASaltedHashThatHoldsNoPassword) {
  VoqCripto cripto(global());
  const std::string a = cripto.Encipher("Segredo");
  const std::string b = cripto.Encipher("Segredo");
  EXPECT_TRUE(VoqCripto::is_hash(a)) << a;
  EXPECT_NE(a, b);  // a new salt every time
  EXPECT_EQ(a.find("SEGREDO"), std::string::npos);
  EXPECT_EQ(a.find("Segredo"), std::string::npos);
}

TEST_F(VoqCriptoTest, VerifyComparesTheWholePasswordTrimmedWithoutCase) {
  VoqCripto cripto(global());
  const std::string short_one = cripto.Encipher("Segredo");
  const std::string long_one = cripto.Encipher("abcdefghijklmno");
  const std::string longest = cripto.Encipher(std::string(64, 'x'));
  const std::string quoted = cripto.Encipher("a'b\"c;--");
  // A hash kept before passwords could pass 11 characters: made of the first 11, upper-cased.
  const std::string older = text("SELECT crypt('ABCDEFGHIJK', gen_salt('bf', 10))");
  struct Case {
    const std::string* stored;
    std::string typed;
    PasswordCheck expected;
  };
  const Case cases[] = {
      {&short_one, "Segredo", PasswordCheck::Match},
      {&short_one, "SEGREDO", PasswordCheck::Match},
      {&short_one, "  segredo ", PasswordCheck::Match},
      {&short_one, "segredo1", PasswordCheck::Mismatch},
      {&short_one, "", PasswordCheck::Mismatch},
      {&long_one, "abcdefghijklmno", PasswordCheck::Match},
      {&long_one, "abcdefghijk", PasswordCheck::Mismatch},  // no longer cut at 11
      {&longest, std::string(64, 'X'), PasswordCheck::Match},
      {&longest, std::string(65, 'x'), PasswordCheck::Mismatch},
      {&older, "abcdefghijk", PasswordCheck::Match},
      {&older, " ABCDEFGHIJK ", PasswordCheck::Match},
      {&older, "abcdefghijkl", PasswordCheck::Mismatch},
      {&quoted, "A'B\"C;--", PasswordCheck::Match},
      {&quoted, "a'b", PasswordCheck::Mismatch},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cripto.Verify(*c.stored, c.typed), c.expected) << *c.stored << " / " << c.typed;
}

TEST_F(VoqCriptoTest, NothingStoredAndForeignTextsNeverMatch) {
  VoqCripto cripto(global());
  EXPECT_EQ(cripto.Verify("", ""), PasswordCheck::NothingStored);
  EXPECT_EQ(cripto.Verify("   ", "   "), PasswordCheck::NothingStored);
  // A password kept in clear by some old tool is not taken for a hash.
  EXPECT_EQ(cripto.Verify("SEGREDO", "segredo"), PasswordCheck::Mismatch);
}

class UserPasswordTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    add_user({.key = "#000000001", .alia = "ANA"});
  }
  std::string legacy_column() {
    return text("SELECT cuse_pass FROM VOQ_User WHERE cuse_pkey = '#000000001'");
  }
  std::string server_column() {
    return text(
        "SELECT convert_from(cuse_pass_qix, 'UTF8') FROM VOQ_User WHERE cuse_pkey = '#000000001'");
  }
  void keep_in_pass_phrase_form(const std::string& phrase, const std::string& password) {
    conn().execute(
        "UPDATE VOQ_User SET cuse_pass_qix = ENCRYPTBYPASSPHRASE($1, $2)"
        " WHERE cuse_pkey = '#000000001'",
        {db::Value(phrase), db::Value(password)});
  }
};

TEST_F(UserPasswordTest, BothColumnsGetTheirOwnHashAndBothVerify) {
  ASSERT_TRUE(security::set_user_password(global(), "#000000001", "Segredo"));
  EXPECT_TRUE(VoqCripto::is_hash(legacy_column()));
  EXPECT_TRUE(VoqCripto::is_hash(server_column()));
  EXPECT_NE(legacy_column(), server_column());
  for (PasswordColumn column : {PasswordColumn::Legacy, PasswordColumn::Server}) {
    EXPECT_EQ(security::check_user_password(global(), "#000000001", "segredo", column),
              PasswordCheck::Match);
    EXPECT_EQ(security::check_user_password(global(), "#000000001", "outra", column),
              PasswordCheck::Mismatch);
  }
}

TEST_F(UserPasswordTest, AMissingUserGetsNothingWrittenAndHasNothingStored) {
  EXPECT_FALSE(security::set_user_password(global(), "#000000077", "Segredo"));
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User WHERE cuse_pkey = '#000000077'"), 0);
  EXPECT_EQ(security::check_user_password(global(), "#000000077", "", PasswordColumn::Legacy),
            PasswordCheck::NothingStored);
  EXPECT_EQ(security::check_user_password(global(), "#000000001", "", PasswordColumn::Server),
            PasswordCheck::NothingStored);
}

TEST_F(UserPasswordTest, TheOlderPassPhraseFormChecksWithTheInstallationsPhrase) {
  keep_in_pass_phrase_form(security::kLegacyPassPhraseDefault, "Segredo");
  EXPECT_EQ(
      security::check_user_password(global(), "#000000001", " SEGREDO", PasswordColumn::Server),
      PasswordCheck::Match);
  EXPECT_EQ(security::check_user_password(global(), "#000000001", "segred", PasswordColumn::Server),
            PasswordCheck::Mismatch);

  // Another installation's phrase, from its setting.
  keep_in_pass_phrase_form("outra frase", "Segredo");
  EXPECT_EQ(
      security::check_user_password(global(), "#000000001", "segredo", PasswordColumn::Server),
      PasswordCheck::Mismatch);
  set_setting(security::kLegacyPassPhraseSetting, "outra frase");
  EXPECT_EQ(
      security::check_user_password(global(), "#000000001", "segredo", PasswordColumn::Server),
      PasswordCheck::Match);
}

TEST_F(UserPasswordTest, RenewReplacesOnlyWhatIsNotAHashYet) {
  keep_in_pass_phrase_form(security::kLegacyPassPhraseDefault, "Segredo");
  security::renew_password_columns(global(), "#000000001", "  segredo ");
  const std::string legacy = legacy_column();
  const std::string server = server_column();
  EXPECT_TRUE(VoqCripto::is_hash(legacy));
  EXPECT_TRUE(VoqCripto::is_hash(server));
  EXPECT_EQ(
      security::check_user_password(global(), "#000000001", "SEGREDO", PasswordColumn::Legacy),
      PasswordCheck::Match);

  security::renew_password_columns(global(), "#000000001", "segredo");
  EXPECT_EQ(legacy_column(), legacy);
  EXPECT_EQ(server_column(), server);
}

// The schema upgrade rehashes, on the server, what the older pass-phrase form still keeps, so
// that no column can be deciphered back into a password; what it cannot decipher stays.
TEST_F(UserPasswordTest, TheUpgradeLeavesNoPasswordThatCanBeReadBack) {
  keep_in_pass_phrase_form(security::kLegacyPassPhraseDefault, " Segredo ");
  conn().execute("UPDATE VOQ_User SET cuse_pass = 'X9#QW' WHERE cuse_pkey = '#000000001'");
  add_user({.key = "#000000002", .alia = "BIA", .password = "Outra"});
  conn().execute("UPDATE VOQ_User SET cuse_pass = 'K.W.Z:1F2E' WHERE cuse_pkey = '#000000002'");
  add_user({.key = "#000000003", .alia = "CAIO"});
  conn().execute(
      "UPDATE VOQ_User SET cuse_pass_qix = ENCRYPTBYPASSPHRASE('frase de outra casa', 'Caio')"
      " WHERE cuse_pkey = '#000000003'");
  add_user({.key = "#000000004", .alia = "DANI", .password = "Dani"});
  const auto columns = [&](const char* key) {
    return text(
        "SELECT cuse_pass || encode(cuse_pass_qix, 'hex') FROM VOQ_User"
        " WHERE cuse_pkey = $1",
        {db::Value(key)});
  };
  const std::string untouched_caio = columns("#000000003");
  const std::string untouched_dani = columns("#000000004");

  const db::SchemaFile* upgrade = nullptr;
  for (const db::SchemaFile& f : db::schema_bundle())
    if (f.name.ends_with("security/schema/003_pass_phrase_rehash.sql")) upgrade = &f;
  ASSERT_NE(upgrade, nullptr);
  conn().execute_script(upgrade->sql);

  EXPECT_TRUE(VoqCripto::is_hash(legacy_column()));
  EXPECT_TRUE(VoqCripto::is_hash(server_column()));
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User WHERE DECRYPTBYPASSPHRASE($1, cuse_pass_qix)"
                  " IS NOT NULL",
                  {db::Value(security::kLegacyPassPhraseDefault)}),
            0);
  for (PasswordColumn column : {PasswordColumn::Legacy, PasswordColumn::Server}) {
    EXPECT_EQ(security::check_user_password(global(), "#000000001", "segredo", column),
              PasswordCheck::Match);
    EXPECT_EQ(security::check_user_password(global(), "#000000001", "segred", column),
              PasswordCheck::Mismatch);
    EXPECT_EQ(security::check_user_password(global(), "#000000002", "OUTRA", column),
              PasswordCheck::Match);
  }
  EXPECT_EQ(columns("#000000003"), untouched_caio);
  EXPECT_EQ(columns("#000000004"), untouched_dani);

  // Run again, it changes nothing more.
  const std::string after = columns("#000000001");
  conn().execute_script(upgrade->sql);
  EXPECT_EQ(columns("#000000001"), after);
}

}  // namespace
