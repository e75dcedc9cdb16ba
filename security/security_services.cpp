#include "security/security_services.h"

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
  static SecurityService service;
  core::register_security(&service);
}

}  // namespace security
