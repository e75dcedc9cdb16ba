#include "registers/screens/finance/finance_register_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/finance/frmAccount_PaymType.h"
#include "registers/screens/finance/frmBank.h"
#include "registers/screens/finance/frmCadHistoricos_Financeiros.h"
#include "registers/screens/finance/frmCad_Account_Position.h"
#include "registers/screens/finance/frmInstallmenting.h"

namespace registers {

namespace {

// Each register is one shared instance, shown without modality.
template <class F>
void show_register() {
  Forms().get<F>().Show();
}

}  // namespace

void add_finance_register_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Condicao_Pagto", show_register<frmInstallmenting>);
  registry.add("CALL_Cadastro_Tipo_Pagto", show_register<frmAccount_PaymType>);
  registry.add("CALL_Cadastro_Bancos", show_register<frmBank>);
  registry.add("CALL_Cadastro_Posicao_Titulos", show_register<frmCad_Account_Position>);
  registry.add("CALL_Cadastro_Historicos_Financeiros", show_register<frmCadHistoricos_Financeiros>);
}

}  // namespace registers
