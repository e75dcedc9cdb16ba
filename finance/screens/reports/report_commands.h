// The main window's commands of the financial reports.
#pragma once

namespace shell {
class CommandRegistry;
}

namespace finance::reports {

void add_report_commands(shell::CommandRegistry& registry);

}  // namespace finance::reports
