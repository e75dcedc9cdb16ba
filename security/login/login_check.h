// The user check of the login: finds the user by the typed login name among the users of
// company "01" and site "001", refuses an inactive user, checks the typed password against the
// server column (or, when that holds nothing, the legacy column) and, once accepted, renews the
// password columns that hold nothing or an older format. The login dialog shows the refusal
// texts as they stand.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace security {

inline constexpr const char* kLoginRefusedText = "Usuário não cadastrado ou senha incorreta.";
inline constexpr const char* kLoginInactiveText =
    "Este usuário está inativado ou impossibilitado de acessar o sistema.";

enum class LoginVerdict {
  Accepted,
  UnknownOrWrongPassword,  // no such login, a wrong password or no password kept
  Inactive,                // cuse_stat is 1
};

struct LoginCheck {
  LoginVerdict verdict = LoginVerdict::UnknownOrWrongPassword;
  std::string user_key;          // cuse_pkey, when the login name was found
  std::string alia;              // cuse_alia as stored, trimmed
  std::string session_password;  // the accepted password as kept (for logging in again)

  bool accepted() const { return verdict == LoginVerdict::Accepted; }
  // The refusal text; empty when accepted.
  std::string refusal_text() const;
};

LoginCheck check_login(db::Connection& conn, std::string_view login_name,
                       std::string_view typed_password);

}  // namespace security
