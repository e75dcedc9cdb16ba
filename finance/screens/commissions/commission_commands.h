// The main window's commands of the sales commissions.
#pragma once

namespace shell {
class CommandRegistry;
}

namespace finance::commissions {

void add_commission_commands(shell::CommandRegistry& registry);

}  // namespace finance::commissions
