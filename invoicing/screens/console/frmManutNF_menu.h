// The invoice console's menu command and the openers it installs for the browsers that show a
// customer's documents in it.
#pragma once

namespace shell {
class CommandRegistry;
}

namespace invoicing {

void add_console_commands(shell::CommandRegistry& registry);

}  // namespace invoicing
