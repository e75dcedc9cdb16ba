// The areas built above the shell add their commands to the main window through providers: each
// is called once when a main window registers its commands, after the shell's own, so a
// provider's handler replaces the "not available" one of the same name.
#pragma once

#include "shell/commands/command_registry.h"

namespace shell {

using CommandProvider = void (*)(CommandRegistry&);

// Adds a provider once; adding the same one again does nothing.
void add_command_provider(CommandProvider provider);
void run_command_providers(CommandRegistry& registry);

}  // namespace shell
