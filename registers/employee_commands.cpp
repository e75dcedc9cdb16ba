#include "registers/employee_commands.h"

namespace registers {

void add_employee_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace registers
