// The bank area's commands and services: the registers and movement forms opened from the main
// window, and the bank movement dialogs that the settlement screens ask through the finance
// engine's sources, installed by the program's start.
#pragma once

#include <string>

namespace shell {
class CommandRegistry;
}

namespace finance::banks {

void add_bank_commands(shell::CommandRegistry& registry);

// The bank movement dialogs behind finance::bank_parameters_source and batch_bank_source.
void install_bank_movement_sources();

}  // namespace finance::banks

namespace finance::banks {

// The move of one bank movement to another account, as the bank statement screen offers it:
// the dialog opens on the movement ("Não foi possível localizar o movimento na origem." when
// there is none); true when the movement was moved.
bool move_bank_movement(const std::string& bamo_pkey);

}  // namespace finance::banks
