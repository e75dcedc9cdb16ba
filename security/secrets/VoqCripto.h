// VoqCripto: the cipher component of the user passwords. It turns a password into the text
// kept in a password column and tells whether a typed password is the one a stored text was
// made from. The stored text is a salted bcrypt hash made by the database server (pgcrypto),
// so nothing stored can be turned back into the password, and the same stored text verifies
// on every workstation.
//
// A password has up to 64 characters and counts trimmed, without regard to letter case: the
// hash is made of that form, and a typed password is compared trimmed and in upper case, so the
// hashes kept before (of passwords of at most 11 characters, in the same form) still match.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace security {

enum class PasswordCheck {
  Match,
  Mismatch,
  NothingStored,  // the stored text is empty: no password was ever kept
};

// The refusals of a new password, in the forms that set one.
inline constexpr const char* kEmptyNewPasswordText = "A nova senha não pode ficar em branco.";
inline constexpr const char* kPasswordTooLongText = "A senha deve ter no máximo 64 caracteres.";

}  // namespace security

class VoqCripto {
 public:
  static constexpr long kMaxPasswordLength = 64;
  static constexpr int kHashCost = 10;

  explicit VoqCripto(db::Connection& connection) : conn_(connection) {}

  // A new hash (a new salt every time) of the password's comparable form.
  std::string Encipher(std::string_view password);
  // Whether `typed` is the password `stored` was made from. A stored text that is not a hash
  // of ours (an older format) never matches here.
  security::PasswordCheck Verify(std::string_view stored, std::string_view typed);

  // The form a password is kept in: trimmed, its first kMaxPasswordLength characters, trimmed
  // again, in upper case.
  static std::string comparable(std::string_view password);
  // The form a typed password is compared in: trimmed, in upper case, never cut.
  static std::string typed_form(std::string_view typed);
  // A typed password of more than kMaxPasswordLength characters (trimmed) can equal no kept
  // password.
  static bool too_long(std::string_view typed);
  // Whether the text is a hash this component made (bcrypt "$2a$", cost and salt).
  static bool is_hash(std::string_view stored);
  // A blank stored text: nothing kept.
  static bool is_blank(std::string_view stored);

 private:
  db::Connection& conn_;
};
