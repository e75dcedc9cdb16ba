// The main window's commands that open the product registration form, and the ways other
// screens open it: empty, on one product, or for a new product whose key they read back.
#pragma once

#include <string>

#include "shell/commands/command_registry.h"

namespace products {

// "CALL_Cadastro_Produtos": the card opens empty, as a modal window.
void add_product_form_commands(shell::CommandRegistry& registry);

// Shows the shared card modally on the product of `key` (empty when no product has it).
void show_product_card(const std::string& key);
// Shows the shared card modally on a new product; the key saved, or empty when none was or
// the user may not insert products.
std::string show_new_product_card();

}  // namespace products
