/*
 * Passes a login request to Cls_Security and keeps the resulting login name in session state,
 * while the service object itself sits in application state. A login form can be loaded ahead of
 * time, and the next attempt takes it over.
 */
#include "security/screens/security_services.h"

#include "core/session/session_context.h"
#include "platform/vb/application_context.h"
#include "security/rights/Cls_Security.h"

namespace security {
namespace {

// The login name of the signed-in user, in the session.
struct SignedInUser {
  std::string alia;
};

}  // namespace

bool SecurityService::Login(bool cash_desk, const std::string& login, const std::string& password,
                            const std::string& database) {
  Cls_Security security;
  // Moving the form out empties prepared_, so a prepared form serves one attempt, successful or
  // not.
  const std::unique_ptr<frm_Login> prepared = std::move(prepared_);
  const bool logged_in = security.Login(cash_desk, login, password, database, prepared.get());
  // A refused login also clears a name left by an earlier one.
  Session().State<SignedInUser>().alia = logged_in ? security.UserAlia() : std::string();
  return logged_in;
}

void SecurityService::PrepareLogin() {
  if (prepared_) return;
  auto dialog = std::make_unique<frm_Login>();
  dialog->Load();
  prepared_ = std::move(dialog);
}

std::string SecurityService::UserAlia() const { return Session().State<SignedInUser>().alia; }

void register_security_services() {
  core::register_security(&Application().State<SecurityService>());
}

}  // namespace security
