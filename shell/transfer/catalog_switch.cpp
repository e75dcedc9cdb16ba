#include "shell/transfer/catalog_switch.h"

#include <stdexcept>

namespace shell::transfer {

std::unique_ptr<db::Connection> open_catalog(const db::ConnectionParams& session,
                                             const std::string& database) {
  db::ConnectionParams p = session;
  p.database = database;
  auto c = std::make_unique<db::Connection>(p);
  c->execute("SELECT set_config('statement_timeout', $1, false)",
             {db::Value(std::to_string(kStatementTimeoutSeconds * 1000))});
  c->execute("SELECT set_config('DateStyle', 'ISO, YMD', false)");
  return c;
}

CatalogSwitch::CatalogSwitch(db::ConnectionParams session) : session_(std::move(session)) {}

bool CatalogSwitch::Conectar_Catalogo(const std::string& database) {
  current_.reset();
  current_ = open_catalog(session_, database);
  return true;
}

void CatalogSwitch::Desconectar() { current_.reset(); }

db::Connection& CatalogSwitch::connection() {
  if (!current_) throw std::logic_error("the transfer run has no database open");
  return *current_;
}

std::string CatalogSwitch::database() const {
  return current_ ? current_->params().database : std::string();
}

}  // namespace shell::transfer
