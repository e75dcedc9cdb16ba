// The menu commands of the product's auxiliary records: "CALL_Cadastro_Fotos_Produto" shows
// the product photos form.
#pragma once

#include "shell/commands/command_registry.h"

namespace products {

void add_record_commands(shell::CommandRegistry& registry);

}  // namespace products
