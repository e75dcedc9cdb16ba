// How the program reaches the inbound documents browse: the main window's command, and the
// opener the purchase order console uses (the documents linked to one order, whatever their
// dates).
#pragma once

#include <string>

#include "shell/commands/command_registry.h"

namespace purchasing::inbound {

void add_inbound_browse_commands(shell::CommandRegistry& registry);

// A fresh browse listing the documents linked to the purchase order of that number, with no
// date condition, refreshed and shown.
void open_inbound_documents_of_order(const std::string& buyo_docu_numb);

}  // namespace purchasing::inbound
