#include "registers/register_commands.h"

namespace registers {

void add_commands(shell::CommandRegistry&) {}

}  // namespace registers
