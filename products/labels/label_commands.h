// The label printing form as the program reaches it: the main window's command
// "CALL_Estoque_Etiquetas", and the opening of the form on a list of products (the product
// browser's "Etiquetas").
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "shell/commands/command_registry.h"

namespace products::labels {

void add_label_commands(shell::CommandRegistry& registry);

// A fresh form with the products (key, number of labels) and the warehouse whose lots a lot
// template lists, shown modally when at least one product was given.
void show_labels_for(const std::vector<std::pair<std::string, double>>& products,
                     const std::string& warehouse);

}  // namespace products::labels
