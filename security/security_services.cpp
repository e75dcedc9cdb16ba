#include "security/security_services.h"

#include "core/session_context.h"
#include "security/Cls_Security.h"

namespace security {

bool SecurityService::Login(bool cash_desk, const std::string& login, const std::string& password,
                            const std::string& database) {
  Cls_Security security;
  const bool logged_in = security.Login(cash_desk, login, password, database);
  user_alia_ = logged_in ? security.UserAlia() : std::string();
  return logged_in;
}

void register_security_services() {
  // The service lives in the session: a fresh session (a test's) starts without one.
  core::register_security(&Session().State<SecurityService>());
}

}  // namespace security
