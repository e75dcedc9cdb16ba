// The menu command of the technical sheet: "CALL_Estoque_Ficha_Tecnica" shows the form with no
// product chosen.
#pragma once

#include "shell/commands/command_registry.h"

namespace products::technical_sheet {

void add_technical_sheet_commands(shell::CommandRegistry& registry);

}  // namespace products::technical_sheet
