#include "registers/screens/cost_centre/cost_centre_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/cost_centre/frmAccount.h"
#include "registers/screens/cost_centre/frmAccount_Hierarquico.h"

namespace registers {

void add_cost_centre_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_CC", [] { Forms().get<frmAccount>().Show(); });
  // "CALL_Cadastro_Grupo_CC" stays the retired command with its message: no command opens the
  // groups register.
  // The tree in editing mode, as a child window of the main window.
  registry.add("CALL_Cadastro_CC_Hierarq", [] {
    auto& tree = Forms().get<frmAccount_Hierarquico>();
    tree.SetShowModal(false);
    tree.Show();
  });
}

}  // namespace registers
