#include "core/services/movement_type_services.h"

#include "core/services/installed_service.h"
#include "core/session/session_context.h"

namespace core {

MovementTypeServices& movement_type_services() { return Session().State<MovementTypeServices>(); }

void movement_type_service_missing(const char* what) {
  installed_service_missing(what, "o cadastro de tipos de movimento não foi iniciado",
                            "MovementTypeServices");
}

}  // namespace core
