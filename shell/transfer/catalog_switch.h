// The connections of a transfer run. A run works in several databases of the session's server
// (each source and destination) on connections of its own, opened with the session's login
// and another catalog; the session's connection, on which every open form works, stays on the
// session's database throughout, whatever a step of the run does or raises.
#pragma once

#include <memory>
#include <string>

#include "platform/db/connection.h"

namespace shell::transfer {

// Statements of the run's connections may take this long before the server ends them.
inline constexpr int kStatementTimeoutSeconds = 300;

class CatalogSwitch {
 public:
  // `session` gives the server and login; its database is the one the run switches back to.
  explicit CatalogSwitch(db::ConnectionParams session);

  // Closes the connection in use and opens one on `database`; a database that cannot be opened
  // raises db::Error and leaves none open. True when it is open.
  bool Conectar_Catalogo(const std::string& database);
  // Closes the connection in use, if any.
  void Desconectar();

  bool connected() const { return current_ != nullptr; }
  // The connection in use; raises std::logic_error when none is open.
  db::Connection& connection();
  // The database of the connection in use ("" when none).
  std::string database() const;
  const db::ConnectionParams& session() const { return session_; }

 private:
  db::ConnectionParams session_;
  std::unique_ptr<db::Connection> current_;
};

// Opens a connection of the run on `database` of the session's server, with the run's
// statement timeout and ISO dates (so the text of a date reads back the same everywhere).
std::unique_ptr<db::Connection> open_catalog(const db::ConnectionParams& session,
                                             const std::string& database);

}  // namespace shell::transfer
