// The main window's command that opens the product browser.
#pragma once

#include "shell/commands/command_registry.h"

namespace products {

// "CALL_Rpt_Central_Produtos": the one product browser, a child window of the main window,
// shown without waiting; a second use brings it back.
void add_product_browser_commands(shell::CommandRegistry& registry);

}  // namespace products
