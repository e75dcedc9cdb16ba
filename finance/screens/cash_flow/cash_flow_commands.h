// The cash flow's commands opened from the main window (the realised cash-flow screen and the
// cash-flow analysis) and the
// cost-centre cash flow it installs for the title console.
#pragma once

namespace shell {
class CommandRegistry;
}

namespace finance::cash_flow {

void add_cash_flow_commands(shell::CommandRegistry& registry);

}  // namespace finance::cash_flow
