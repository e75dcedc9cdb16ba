#include "registers/suppliers/supplier_commands.h"

#include "core/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/suppliers/frmDistributor.h"

namespace registers {

void add_supplier_commands(shell::CommandRegistry& registry) {
  // The menu opens the supplier record empty, as a modal window.
  registry.add("CALL_Cadastro_Fornecedores", [] { Forms().get<frmDistributor>().ShowModal(); });
}

}  // namespace registers
