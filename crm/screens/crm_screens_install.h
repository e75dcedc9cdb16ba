// What the CRM area's screens install at the program's start for the screens below them: the
// event form behind the other areas' CRM buttons, the contacts and profile of the customer and
// supplier cards, the main window's reminders with their pop-up and the events centre; and the
// CRM commands of the menu.
#pragma once

#include "shell/commands/command_registry.h"

namespace crm {

void install_crm_screens();
void add_crm_commands(shell::CommandRegistry& registry);

}  // namespace crm
