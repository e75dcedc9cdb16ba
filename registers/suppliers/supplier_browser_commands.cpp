/*
 * Adds no command: the registry passed in is left unchanged.
 */
#include "registers/suppliers/supplier_browser_commands.h"

namespace registers {

void add_supplier_browser_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace registers
