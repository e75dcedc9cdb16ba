#include "security/users/user_password.h"

#include <optional>
#include <string>

#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"

namespace security {
namespace {

// A password in the pass-phrase form counted by its first 11 characters.
constexpr long kPassPhraseFormLength = 11;

struct StoredPasswords {
  std::string legacy;  // cuse_pass
  db::Bytes server;    // cuse_pass_qix
};

std::optional<StoredPasswords> read_stored(db::Connection& conn, std::string_view user_key) {
  db::Recordset rs = conn.open("SELECT cuse_pass, cuse_pass_qix FROM VOQ_User WHERE cuse_pkey = $1",
                               {db::Value(user_key)});
  if (rs.EOF_()) return std::nullopt;
  StoredPasswords s;
  s.legacy = rs.Fields("cuse_pass").Value().text_or_empty();
  const db::Value server = rs.Fields("cuse_pass_qix").Value();
  if (server.kind() == db::Value::Kind::Bytes) s.server = server.as_bytes();
  return s;
}

std::string as_text(const db::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

db::Bytes as_bytes(const std::string& text) { return db::Bytes(text.begin(), text.end()); }

// The server column in the older pass-phrase form, deciphered and compared on the server so
// that the password in clear never reaches the workstation.
PasswordCheck check_pass_phrase_form(db::Connection& conn, const db::Bytes& stored,
                                     std::string_view typed) {
  if (vb::Len(vb::Trim(typed)) > kPassPhraseFormLength) return PasswordCheck::Mismatch;
  const std::string candidate = VoqCripto::typed_form(typed);
  db::Recordset rs =
      conn.open("SELECT upper(btrim(left(DECRYPTBYPASSPHRASE($1, $2), $4), ' ')) = upper($3) AS ok",
                {db::Value(legacy_pass_phrase(conn)), db::Value(stored), db::Value(candidate),
                 db::Value(kPassPhraseFormLength)});
  const db::Value ok = rs.Fields(0).Value();
  return !ok.is_null() && ok.to_bool() ? PasswordCheck::Match : PasswordCheck::Mismatch;
}

}  // namespace

std::string legacy_pass_phrase(db::Connection& conn) {
  return Marn_Generic::GetSetting(kLegacyPassPhraseSetting, &conn, {}, kLegacyPassPhraseDefault);
}

int minimum_password_length(db::Connection& conn) {
  const std::string value =
      vb::Trim(Marn_Generic::GetSetting(kMinimumPasswordLengthSetting, &conn));
  if (value.empty() || value.size() > 3 ||
      value.find_first_not_of("0123456789") != std::string::npos)
    return kMinimumPasswordLengthDefault;
  const int length = std::stoi(value);
  return length > 0 ? length : kMinimumPasswordLengthDefault;
}

std::string short_password_refusal(db::Connection& conn, std::string_view password) {
  const int minimum = minimum_password_length(conn);
  if (vb::Len(password) >= minimum) return {};
  return "A senha deve ter no mínimo " + std::to_string(minimum) +
         (minimum == 1 ? " caractere." : " caracteres.");
}

PasswordCheck check_user_password(db::Connection& conn, std::string_view user_key,
                                  std::string_view typed, PasswordColumn column) {
  const std::optional<StoredPasswords> stored = read_stored(conn, user_key);
  if (!stored) return PasswordCheck::NothingStored;
  VoqCripto cripto(conn);
  if (column == PasswordColumn::Legacy) return cripto.Verify(stored->legacy, typed);

  const std::string server = as_text(stored->server);
  if (VoqCripto::is_blank(server)) return PasswordCheck::NothingStored;
  if (VoqCripto::is_hash(server)) return cripto.Verify(server, typed);
  return check_pass_phrase_form(conn, stored->server, typed);
}

bool set_user_password(db::Connection& conn, std::string_view user_key, std::string_view password) {
  VoqCripto cripto(conn);
  const std::string legacy = cripto.Encipher(password);
  const std::string server = cripto.Encipher(password);
  return conn.execute("UPDATE VOQ_User SET cuse_pass = $1, cuse_pass_qix = $2 WHERE cuse_pkey = $3",
                      {db::Value(legacy), db::Value(as_bytes(server)), db::Value(user_key)}) > 0;
}

void renew_password_columns(db::Connection& conn, std::string_view user_key,
                            std::string_view typed) {
  const std::optional<StoredPasswords> stored = read_stored(conn, user_key);
  if (!stored) return;
  VoqCripto cripto(conn);
  // The accepted typed form is the password as kept, whatever blanks surrounded it.
  const std::string password = VoqCripto::typed_form(typed);
  if (!VoqCripto::is_hash(stored->legacy)) {
    conn.execute("UPDATE VOQ_User SET cuse_pass = $1 WHERE cuse_pkey = $2",
                 {db::Value(cripto.Encipher(password)), db::Value(user_key)});
  }
  if (!VoqCripto::is_hash(as_text(stored->server))) {
    conn.execute("UPDATE VOQ_User SET cuse_pass_qix = $1 WHERE cuse_pkey = $2",
                 {db::Value(as_bytes(cripto.Encipher(password))), db::Value(user_key)});
  }
}

}  // namespace security
