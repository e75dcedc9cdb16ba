#include "core/stock_services.h"

#include "core/session_context.h"
#include "platform/vb/error.h"

namespace core {

StockServices& stock_services() { return Session().State<StockServices>(); }

void stock_service_missing(const char* what) {
  throw vb::RuntimeError(vb::kInvalidProcedureCall,
                         std::string(what) +
                             " não está disponível: o módulo de estoque não foi"
                             " iniciado.",
                         "StockServices");
}

}  // namespace core
