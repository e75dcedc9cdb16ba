#include "security/secrets/VoqCripto.h"

#include <cctype>

#include "platform/vb/strings.h"

using security::PasswordCheck;

std::string VoqCripto::comparable(std::string_view password) {
  return vb::UCase(vb::Trim(vb::Left(vb::Trim(password), kMaxPasswordLength)));
}

bool VoqCripto::too_long(std::string_view typed) {
  return vb::Len(vb::Trim(typed)) > kMaxPasswordLength;
}

std::string VoqCripto::typed_form(std::string_view typed) { return vb::UCase(vb::Trim(typed)); }

bool VoqCripto::is_hash(std::string_view stored) {
  // "$2a$" two digits "$" then 53 characters of bcrypt's alphabet: 60 in all.
  if (stored.size() != 60 || stored.substr(0, 4) != "$2a$" || stored[6] != '$') return false;
  if (!std::isdigit(static_cast<unsigned char>(stored[4])) ||
      !std::isdigit(static_cast<unsigned char>(stored[5])))
    return false;
  for (char c : stored.substr(7)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '/') return false;
  }
  return true;
}

bool VoqCripto::is_blank(std::string_view stored) { return vb::Trim(stored).empty(); }

std::string VoqCripto::Encipher(std::string_view password) {
  db::Recordset rs = conn_.open("SELECT crypt($1, gen_salt('bf', $2)) AS h",
                                {db::Value(comparable(password)), db::Value(kHashCost)});
  return rs.Fields(0).Value().text_or_empty();
}

PasswordCheck VoqCripto::Verify(std::string_view stored, std::string_view typed) {
  if (is_blank(stored)) return PasswordCheck::NothingStored;
  // Nothing longer than a kept password can equal one; the server need not be asked.
  if (too_long(typed) || !is_hash(stored)) return PasswordCheck::Mismatch;
  db::Recordset rs = conn_.open("SELECT crypt($1, $2) = $2 AS ok",
                                {db::Value(typed_form(typed)), db::Value(std::string(stored))});
  return rs.Fields(0).Value().to_bool() ? PasswordCheck::Match : PasswordCheck::Mismatch;
}
