#include "registers/screens/simple/simple_register_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/sales_position/frmCad_Budget_Position.h"
#include "registers/screens/sales_position/frmCad_SellOrder_Position.h"
#include "registers/screens/simple/frmCadDistributor_Type.h"
#include "registers/screens/simple/frmMonetary.h"
#include "registers/screens/simple/frmNationality.h"

namespace registers {

namespace {

// Each register is one shared instance, shown without modality.
template <class F>
void show_register() {
  Forms().get<F>().Show();
}

}  // namespace

// The marital state and job position registers have no command: no menu item opens them.
void add_simple_register_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Nacionalidade", show_register<frmNationality>);
  registry.add("CALL_Cadastro_Moedas", show_register<frmMonetary>);
  registry.add("CALL_Cadastro_Posicoes_Orcamento", show_register<frmCad_Budget_Position>);
  registry.add("CALL_Cadastro_Tipo_Pedido", show_register<frmCad_SellOrder_Position>);
  registry.add("CALL_Cadastro_Tipo_Fornecedor", show_register<frmCadDistributor_Type>);
}

}  // namespace registers
