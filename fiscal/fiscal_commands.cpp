#include "fiscal/fiscal_commands.h"

namespace fiscal {

void add_fiscal_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace fiscal
