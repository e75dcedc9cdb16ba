// The two password columns of a `VOQ_User` row: `cuse_pass`, which the password change, the
// supervisor validation and the session lock compare with, and `cuse_pass_qix`, which the
// login compares with. Both hold a salted hash made by VoqCripto; the routines here check a
// typed password against one column and write both, so no caller ever reads a password back.
//
// A server column written by the older pass-phrase encryption is still checked, on the server,
// with the installation's pass phrase (setting "SEGURANCA_FRASE_SENHA_LEGADA", by default the
// one the existing installations used); the login then rewrites it as a hash.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/connection.h"
#include "security/secrets/VoqCripto.h"

namespace security {

enum class PasswordColumn {
  Legacy,  // cuse_pass
  Server,  // cuse_pass_qix
};

// Installation settings of the older stored formats, with the values the existing
// installations share.
inline constexpr const char* kLegacyCipherKeySetting = "SEGURANCA_CHAVE_CIFRA_LEGADA";
inline constexpr const char* kLegacyCipherKeyDefault = "K.W.Z";
inline constexpr const char* kLegacyPassPhraseSetting = "SEGURANCA_FRASE_SENHA_LEGADA";
inline constexpr const char* kLegacyPassPhraseDefault = "%kvq!Lomb947";

std::string legacy_pass_phrase(db::Connection& conn);

// The least number of characters of a new password: setting "SEGURANCA_SENHA_TAMANHO_MINIMO",
// 8 when it is not set or not a positive number.
inline constexpr const char* kMinimumPasswordLengthSetting = "SEGURANCA_SENHA_TAMANHO_MINIMO";
inline constexpr int kMinimumPasswordLengthDefault = 8;
int minimum_password_length(db::Connection& conn);
// The refusal of a new password shorter than that ("A senha deve ter no mínimo 8
// caracteres."), empty when it is long enough. Characters are counted, not bytes.
std::string short_password_refusal(db::Connection& conn, std::string_view password);

// The typed password against one column of the user. A user without a row, or whose column is
// blank, gives NothingStored.
PasswordCheck check_user_password(db::Connection& conn, std::string_view user_key,
                                  std::string_view typed, PasswordColumn column);

// Writes a fresh hash of the password into both columns in one statement. False when the user
// has no row (nothing written).
bool set_user_password(db::Connection& conn, std::string_view user_key, std::string_view password);

// After `typed` was accepted for the user: a column that holds nothing, or a format older than
// a hash, is written anew from it; a column that holds a hash is left as it is.
void renew_password_columns(db::Connection& conn, std::string_view user_key,
                            std::string_view typed);

}  // namespace security
