#include "registers/customer_maintenance_commands.h"

namespace registers {

void add_customer_maintenance_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace registers
