#include "finance/banks/bank_commands.h"

#include "core/session/session_context.h"
#include "finance/banks/frmBank_Account.h"
#include "platform/ui/form_registry.h"
#include "shell/commands/command_registry.h"

namespace finance::banks {

namespace {

// Each register is one shared instance, shown without modality.
template <class F>
void show_single() {
  Forms().get<F>().Show();
}

}  // namespace

void add_bank_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Contas_Bancarias", show_single<frmBank_Account>);
  install_bank_movement_sources();
}

void install_bank_movement_sources() {}

}  // namespace finance::banks
