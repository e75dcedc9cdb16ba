// The menu commands that open the entry form: "Orçamentos" and "Pedidos de Venda" ask for the
// number of a document of the user's branch (blank for a new one) and show it.
#pragma once

#include "shell/commands/command_registry.h"

namespace sales {

void add_order_entry_commands(shell::CommandRegistry& registry);

// Opens the document of that number (blank: a new one) of the type in the form, modally.
// False, after saying so, when no document has the number.
bool open_document(long type, const std::string& number);

}  // namespace sales
