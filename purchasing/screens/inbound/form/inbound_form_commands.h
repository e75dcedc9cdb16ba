// The main window's command that opens the inbound document entry, and the openers other
// windows use to show a saved inbound document on it.
#pragma once

#include <string>

#include "shell/commands/command_registry.h"

namespace purchasing::inbound {

void add_inbound_form_commands(shell::CommandRegistry& registry);

// Shows the form's one instance with the saved document `key` loaded; an unknown key shows
// the form empty.
void show_inbound_document(const std::string& key);

// Installs show_inbound_document as the inbound viewer of the purchase analysis and of the
// supplier browser's document list.
void install_inbound_form_openers();

}  // namespace purchasing::inbound
