// The main window's commands of the analytics area, the report selection forms, and the
// report dialogs it installs for the areas below it (the voucher screen's reports, the list
// print of the simple registers, the employee register's report).
#pragma once

#include "shell/commands/command_registry.h"

namespace analytics {

void add_analytics_commands(shell::CommandRegistry& registry);
// Installs the report dialogs that the lower areas open.
void install_report_selection_services();

}  // namespace analytics
