// The main window's commands of the replenishment screens.
#pragma once

namespace shell {
class CommandRegistry;
}

namespace purchasing::replenishment {

void add_replenishment_commands(shell::CommandRegistry& registry);

}  // namespace purchasing::replenishment
