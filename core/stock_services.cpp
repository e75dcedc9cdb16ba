#include "core/stock_services.h"

#include "core/installed_service.h"
#include "core/session_context.h"

namespace core {

std::string warehouse_open_to_user(int n) {
  const std::string p = "$" + std::to_string(n);
  return "(NOT EXISTS (SELECT 1 FROM Almoxarifados_Usuario WHERE almus_almx_fkey = almx_pkey)"
         " OR EXISTS (SELECT 1 FROM Almoxarifados_Usuario WHERE almus_almx_fkey = almx_pkey"
         " AND almus_cuse_fkey = " +
         p + "))";
}

StockServices& stock_services() { return Session().State<StockServices>(); }

void stock_service_missing(const char* what) {
  installed_service_missing(what, "o módulo de estoque não foi iniciado", "StockServices");
}

}  // namespace core
