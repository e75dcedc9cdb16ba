#include "registers/customer/customer_commands.h"

namespace registers {

void add_customer_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace registers
