// What security gives the start sequence (core::SecurityServices: the login and the login name
// of the session user).
#pragma once

#include <memory>
#include <string>

#include "core/services/application_services.h"
#include "security/screens/login/frm_Login.h"

namespace security {

class SecurityService : public core::SecurityServices {
 public:
  bool Login(bool cash_desk, const std::string& login, const std::string& password,
             const std::string& database) override;
  // The login name of the user the session signed in; empty in a session not signed in.
  std::string UserAlia() const override;
  void PrepareLogin() override;
  void ReleasePreparedLogin() override { prepared_.reset(); }

 private:
  std::unique_ptr<frm_Login> prepared_;
};

// Registers the program's SecurityService with the core. The service outlives a session (it
// lives in the application context); the user it signed in is the session's. Also installs
// the decryption of secret settings for the mail the core sends (core::MailServices).
void register_security_services();

}  // namespace security
