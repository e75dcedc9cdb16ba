#include "security/login/login_check.h"

#include "platform/vb/strings.h"
#include "security/secrets/VoqCripto.h"
#include "security/users/user_password.h"

namespace security {

std::string LoginCheck::refusal_text() const {
  switch (verdict) {
    case LoginVerdict::Accepted:
      return {};
    case LoginVerdict::Inactive:
      return kLoginInactiveText;
    case LoginVerdict::UnknownOrWrongPassword:
      break;
  }
  return kLoginRefusedText;
}

LoginCheck check_login(db::Connection& conn, std::string_view login_name,
                       std::string_view typed_password) {
  LoginCheck result;
  LoginCheck refused;  // a refusal tells nothing of the user it found
  const std::string login = vb::UCase(vb::Trim(login_name));
  if (login.empty()) return refused;
  db::Recordset rs = conn.open(
      "SELECT cuse_pkey, cuse_alia, cuse_stat FROM VOQ_User"
      " WHERE cuse_ente = '01' AND cuse_site = '001' AND cuse_alia = $1 ORDER BY cuse_pkey",
      {db::Value(login)});
  if (rs.EOF_()) return refused;
  result.user_key = rs.Fields("cuse_pkey").Value().text_or_empty();
  result.alia = vb::Trim(rs.Fields("cuse_alia").Value().text_or_empty());
  const db::Value stat = rs.Fields("cuse_stat").Value();
  if (!stat.is_null() && stat.to_long() == 1) {
    refused.verdict = LoginVerdict::Inactive;
    return refused;
  }

  PasswordCheck check =
      check_user_password(conn, result.user_key, typed_password, PasswordColumn::Server);
  // A server column never filled: the legacy column may still hold the password.
  if (check == PasswordCheck::NothingStored)
    check = check_user_password(conn, result.user_key, typed_password, PasswordColumn::Legacy);
  if (check != PasswordCheck::Match) return refused;

  renew_password_columns(conn, result.user_key, typed_password);
  result.session_password = VoqCripto::typed_form(typed_password);
  result.verdict = LoginVerdict::Accepted;
  return result;
}

}  // namespace security
