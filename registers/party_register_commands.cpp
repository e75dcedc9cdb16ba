#include "registers/party_register_commands.h"

namespace registers {

void add_party_register_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace registers
