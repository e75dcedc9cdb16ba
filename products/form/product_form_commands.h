// The main window's commands that open the product registration form.
#pragma once

#include "shell/command_registry.h"

namespace products {

void add_product_form_commands(shell::CommandRegistry& registry);

}  // namespace products
