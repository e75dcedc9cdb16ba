// Settings that hold a secret, such as the password of the mail server: the row of
// `VOQ_Setting` keeps the value encrypted with the installation's pass phrase (setting
// "SEGURANCA_FRASE_SENHA_LEGADA"), never in clear. The stored text is the marker "ENC1:"
// followed by the base-64 form of the pass-phrase cipher, so a program that reads the row
// itself deciphers it on the server with DECRYPTBYPASSPHRASE(phrase, decode(text, 'base64')).
// Encryption and decryption run on the server; the clear value only travels as a parameter.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace security {

inline constexpr const char* kSecretSettingMarker = "ENC1:";

// Writes the key's row for `branch` (empty: all branches) as Marn_Generic::SaveSetting does,
// with the value encrypted; an empty value is stored empty.
void SaveSecretSetting(db::Connection& conn, std::string_view key, std::string_view value,
                       std::string_view description, std::string_view module,
                       std::string_view branch = {});

// The clear value of the key's row for `branch`; empty when there is none. A value stored
// before it was encrypted is given as it stands; one that the pass phrase cannot decipher
// raises vb::RuntimeError with a Portuguese message.
std::string GetSecretSetting(db::Connection& conn, std::string_view key,
                             std::string_view branch = {});

// The same cipher for a secret kept in a column of its own: the stored text of `value` (empty
// for empty), and the clear value of a stored text (one stored before it was encrypted is given
// as it stands; one the pass phrase cannot decipher raises vb::RuntimeError naming `what`).
std::string EncryptSecret(db::Connection& conn, std::string_view value);
std::string DecryptSecret(db::Connection& conn, std::string_view stored, std::string_view what);

}  // namespace security
