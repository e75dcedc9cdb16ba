#include "registers/finance_register_commands.h"

namespace registers {

void add_finance_register_commands(shell::CommandRegistry&) {}

}  // namespace registers
