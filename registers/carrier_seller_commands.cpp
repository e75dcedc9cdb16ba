#include "registers/carrier_seller_commands.h"

namespace registers {

void add_carrier_seller_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace registers
