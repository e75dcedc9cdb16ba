#include "registers/cost_centre_commands.h"

namespace registers {

void add_cost_centre_commands(shell::CommandRegistry&) {}

}  // namespace registers
