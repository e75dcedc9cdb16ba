// What the title dialogs give the rest of the program: the apportionment dialog behind the
// shared cost-centre editors, and the menu commands and console keys that open the dialogs.
#pragma once

#include <string>
#include <vector>

#include "shell/commands/command_registry.h"

namespace finance::titles {

void install_title_dialogs(shell::CommandRegistry& registry);

// Runs the apportionment dialog over the lines (text, percentage "Standard", key) and the
// amount; true, with the lines replaced, when the user confirmed.
struct ApportionmentLine {
  std::string text;
  std::string percentage;
  std::string key;
};
bool edit_apportionment(std::vector<ApportionmentLine>& lines, double amount);

}  // namespace finance::titles
