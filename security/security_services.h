// What security gives the start sequence (core::SecurityServices: the login and the login name
// of the session user), and the session values the login sets beside the core's session
// context: the password the database switch logs in again with, the connection string and the
// statement trace flag.
#pragma once

#include <string>

#include "core/application_services.h"

namespace security {

struct LoginSessionValues {
  // The session user's password as accepted at login (trimmed, upper case, at most 11
  // characters); the database switch logs in again with it. Kept in memory only.
  std::string Password;
  // The connection string of the session connection (GetConnString_DB).
  std::string ConnectionString;
  // The key of the internal user, owner of what the system records by itself.
  std::string SystemUserKey = "0000000000";
  // Setting "ERP_TRACELOG_TSQL" is "1".
  bool StatementTrace = false;
};

// The values of this process's session; reset by each login.
LoginSessionValues& login_session();

class SecurityService : public core::SecurityServices {
 public:
  bool Login(bool cash_desk, const std::string& login, const std::string& password,
             const std::string& database) override;
  std::string UserAlia() const override { return user_alia_; }

 private:
  std::string user_alia_;
};

// Registers one SecurityService with the core for the life of the program.
void register_security_services();

}  // namespace security
