#include "registers/customer_quick_commands.h"

namespace registers {

void add_customer_quick_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace registers
