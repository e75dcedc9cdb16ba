// The service of security that the core's start calls: the login. Security registers its
// implementation at start-up (the program's entry wires it); a test registers a fake. Until one
// is registered the calls do nothing, or answer false.
#pragma once

#include <string>

namespace core {

// What the start sequence asks of security (`Cls_Security`).
class SecurityServices {
 public:
  virtual ~SecurityServices() = default;

  // `Cls_Security.Login`: the login dialog, or the automatic login when the three texts are
  // given; true when a user is logged in and every session value is set.
  virtual bool Login(bool cash_desk, const std::string& login, const std::string& password,
                     const std::string& database) = 0;
  // `Cls_Security.UserAlia`: the login name of the session user, for the status bar.
  virtual std::string UserAlia() const = 0;
  // Builds the login window ahead, while the start waits for the database, so that the next
  // Login shows it at once, filled again with what the start set meanwhile (the station, the
  // databases). Whoever prepares it lets it go with ReleasePreparedLogin before the desktop
  // goes, if no Login took it.
  virtual void PrepareLogin() {}
  virtual void ReleasePreparedLogin() {}
};

// The registered implementation; null when none is registered. The registering area keeps
// ownership and clears its registration before it goes.
SecurityServices* security();
void register_security(SecurityServices* services);

}  // namespace core
