#include "core/services/default_registers.h"

#include "core/services/installed_service.h"
#include "core/session/session_context.h"

namespace core {

DefaultRegisters& default_registers() { return Session().State<DefaultRegisters>(); }

void create_default_registers() {
  require_installed(default_registers().create_missing, "A criação dos cadastros padrão",
                    "o módulo de cadastros não foi iniciado", "DefaultRegisters")();
}

}  // namespace core
