// The main window's commands of the manual stock adjustment and of the warehouse transfer, and
// the product browser's opening of the adjustment on one product; installed by the program's
// start.
#pragma once

#include <string>

#include "shell/commands/command_registry.h"

namespace stock {

void add_adjustment_commands(shell::CommandRegistry& registry);

// Unloads the adjustment form, loads it afresh with the product of that code resolved in its
// product field, and shows it.
void open_adjustment_on_product(const std::string& product_code);

}  // namespace stock
