// The cash desk's start: the invoicing workbench's cash-desk services (control in use, the
// open shift, the opening and the cashier screens), the cash account the manual invoices post
// on, and the menu command of the cashier register.
#pragma once

#include <string>

#include "shell/commands/command_registry.h"

namespace sales::cash_desk {

void install_cash_desk_services();
void add_cash_desk_commands(shell::CommandRegistry& registry);

// The cashier screen of a workbench command ("Fechar_Caixa", "Sangria", "Suprimento",
// "Retirada"); the others say they are not available.
void show_cash_screen(const std::string& command);

}  // namespace sales::cash_desk
