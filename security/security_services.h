// What security gives the start sequence (core::SecurityServices: the login and the login name
// of the session user).
#pragma once

#include <string>

#include "core/application_services.h"

namespace security {

class SecurityService : public core::SecurityServices {
 public:
  bool Login(bool cash_desk, const std::string& login, const std::string& password,
             const std::string& database) override;
  std::string UserAlia() const override { return user_alia_; }

 private:
  std::string user_alia_;
};

// Registers the session's SecurityService with the core; it lasts as long as the session
// (the program's one session, or a test's until the test unregisters it).
void register_security_services();

}  // namespace security
