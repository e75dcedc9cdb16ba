#include "registers/simple_register_commands.h"

namespace registers {

void add_simple_register_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace registers
