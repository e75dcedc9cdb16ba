#include "core/stock_services.h"

#include "core/installed_service.h"
#include "core/session_context.h"

namespace core {

StockServices& stock_services() { return Session().State<StockServices>(); }

void stock_service_missing(const char* what) {
  installed_service_missing(what, "o módulo de estoque não foi iniciado", "StockServices");
}

}  // namespace core
