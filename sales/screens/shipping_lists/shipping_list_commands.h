// The menu command of the shipping lists: `CALL_Vendas_Romaneios` opens the browser as a child
// window of its one instance.
#pragma once

#include "shell/commands/command_registry.h"

namespace sales::shipping {

void add_shipping_list_commands(shell::CommandRegistry& registry);

}  // namespace sales::shipping
