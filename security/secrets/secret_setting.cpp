#include "security/secrets/secret_setting.h"

#include <string>

#include "core/settings/marn_generic_settings.h"
#include "platform/vb/error.h"
#include "security/users/user_password.h"

namespace security {

std::string EncryptSecret(db::Connection& conn, std::string_view value) {
  if (value.empty()) return {};
  db::Recordset rs = conn.open(
      "SELECT $1::text || translate(encode(ENCRYPTBYPASSPHRASE($2, $3), 'base64'), E'\\n', '')",
      {db::Value(kSecretSettingMarker), db::Value(legacy_pass_phrase(conn)),
       db::Value(std::string(value))});
  return rs.Fields(0).Value().text_or_empty();
}

std::string DecryptSecret(db::Connection& conn, std::string_view stored, std::string_view what) {
  const std::string marker = kSecretSettingMarker;
  if (stored.compare(0, marker.size(), marker) != 0) return std::string(stored);
  db::Recordset rs = conn.open(
      "SELECT DECRYPTBYPASSPHRASE($1, decode($2, 'base64'))",
      {db::Value(legacy_pass_phrase(conn)), db::Value(std::string(stored.substr(marker.size())))});
  const db::Value clear = rs.Fields(0).Value();
  if (clear.is_null())
    throw vb::RuntimeError(-1,
                           "A senha guardada " + std::string(what) +
                               " não pôde ser decifrada com a frase-senha desta instalação.",
                           "security.DecryptSecret()");
  return clear.text_or_empty();
}

void SaveSecretSetting(db::Connection& conn, std::string_view key, std::string_view value,
                       std::string_view description, std::string_view module,
                       std::string_view branch) {
  Marn_Generic::SaveSetting(conn, key, "S", EncryptSecret(conn, value), description, module, {},
                            branch);
}

std::string GetSecretSetting(db::Connection& conn, std::string_view key, std::string_view branch) {
  return DecryptSecret(conn, Marn_Generic::GetSetting(key, &conn, branch),
                       "na configuração \"" + std::string(key) + "\"");
}

}  // namespace security
