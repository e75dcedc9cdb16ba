#include "core/services/stock_services.h"

#include "core/services/installed_service.h"
#include "core/session/session_context.h"

namespace core {

StockServices& stock_services() { return Session().State<StockServices>(); }

void stock_service_missing(const char* what) {
  installed_service_missing(what, "o módulo de estoque não foi iniciado", "StockServices");
}

}  // namespace core
