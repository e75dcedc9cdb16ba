#include "core/movement_type_services.h"

#include "core/session_context.h"
#include "platform/vb/error.h"

namespace core {

MovementTypeServices& movement_type_services() { return Session().State<MovementTypeServices>(); }

void movement_type_service_missing(const char* what) {
  throw vb::RuntimeError(vb::kInvalidProcedureCall,
                         std::string(what) +
                             " não está disponível: o cadastro de tipos de movimento não foi"
                             " iniciado.",
                         "MovementTypeServices");
}

}  // namespace core
