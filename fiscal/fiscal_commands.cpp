#include "fiscal/fiscal_commands.h"

#include "core/session_context.h"
#include "fiscal/formula/fiscal_procedure_runner.h"
#include "fiscal/transparency/frmLei_Transparencia.h"
#include "platform/ui/form_registry.h"

namespace fiscal {

void add_fiscal_commands(shell::CommandRegistry& registry) {
  // The transparency-law table window's one shared instance, modeless.
  registry.add("CALL_Lei_Transp", [] { Forms().get<frmLei_Transparencia>().Show(); });
  // The item tax model hands taxes named by a fiscal formula to its procedure.
  install_fiscal_procedure_runner();
}

}  // namespace fiscal
