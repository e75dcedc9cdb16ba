#include "core/session/session_context.h"

#include <stdexcept>

#include "platform/vb/strings.h"

std::string SessionContext::DatabaseUpper() const { return vb::UCase(vb::Trim(Database)); }

db::Connection& SessionContext::Connection() const {
  if (!connection_) throw std::logic_error("Nenhuma conexão com o banco de dados está aberta.");
  return *connection_;
}

SessionContext& Session() {
  static SessionContext session;
  return session;
}
