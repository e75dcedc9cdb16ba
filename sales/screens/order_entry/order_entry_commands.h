// The menu commands that open the entry form: "Orçamentos" and "Pedidos de Venda" ask for the
// number of a document of the user's branch (blank for a new one) and show it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "shell/commands/command_registry.h"

namespace sales {

class frmPedVenda;

void add_order_entry_commands(shell::CommandRegistry& registry);

// A new entry form: the Quenda firm's own variant in its database (the first 13 characters of
// the name chosen at login, upper-cased, are "QUENDA_CAMBUI"), the standard form elsewhere.
std::unique_ptr<frmPedVenda> make_entry_form();

// Opens the document of that number (blank: a new one) of the type in the form, a window beside
// the menu; its number is told once it is saved and closed. False, after saying so, when no
// document has the number.
bool open_document(long type, const std::string& number);

// Shows a prepared entry form (type set, document new or loaded) modeless, as a window of its
// own beside the main window, so the menu stays at hand while it is open; `closed` runs once when
// it closes, saved or not, with its fields still readable.
frmPedVenda& open_entry_window(std::unique_ptr<frmPedVenda> form,
                               std::function<void(frmPedVenda&)> closed);

}  // namespace sales
