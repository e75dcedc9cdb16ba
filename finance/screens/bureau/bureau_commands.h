// The main window's command of the credit-bureau Relato.
#pragma once

namespace shell {
class CommandRegistry;
}

namespace finance::bureau {

void add_bureau_commands(shell::CommandRegistry& registry);

}  // namespace finance::bureau
