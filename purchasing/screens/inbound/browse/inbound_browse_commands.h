// How the program reaches the inbound documents browse: the main window's command, and the
// openers the purchase order console and the supplier browser use (the documents linked to one
// order, or of one supplier, whatever their dates).
#pragma once

#include <string>

#include "shell/commands/command_registry.h"

namespace purchasing::inbound {

void add_inbound_browse_commands(shell::CommandRegistry& registry);

// A fresh browse listing the documents linked to the purchase order of that number, with no
// date condition, refreshed and shown.
void open_inbound_documents_of_order(const std::string& buyo_docu_numb);
// A fresh browse listing the documents of one supplier (its key and trade name), with no date
// condition, refreshed and shown: the supplier browser's opener.
void open_inbound_documents_of_supplier(const std::string& dist_pkey,
                                        const std::string& trade_name);

}  // namespace purchasing::inbound
