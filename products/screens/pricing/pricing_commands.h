// What the cost and price core hangs on the main window: the control panel's item
// "FORMULAS_CR_PV" opens the price formula list; the commands "CALL_Estoque_Reajustes" and
// "CALL_Vendas_Reajuste_Precos" show the price and cost readjustment wizard.
#pragma once

#include "shell/commands/command_registry.h"

namespace products {

// Sets the control panel's action of the formula list; called once at start-up.
void register_pricing_actions();

// The main window's commands of the cost and price core.
void add_pricing_commands(shell::CommandRegistry& registry);

}  // namespace products
