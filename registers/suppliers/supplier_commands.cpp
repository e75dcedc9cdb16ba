#include "registers/suppliers/supplier_commands.h"

namespace registers {

void add_supplier_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace registers
