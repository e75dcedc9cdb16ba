// What the CRM area installs in the session for the areas below it: the event builder behind
// the events other areas write and copy, the event form behind their CRM buttons, and the main
// window's reminders with their pop-up; and the CRM commands of the menu.
#pragma once

#include "shell/commands/command_registry.h"

namespace crm {

void install_crm_services();
void add_crm_commands(shell::CommandRegistry& registry);

}  // namespace crm
