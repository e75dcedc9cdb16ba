#include "fiscal/fiscal_commands.h"

#include "fiscal/fiscal_procedure_runner.h"

namespace fiscal {

void add_fiscal_commands(shell::CommandRegistry& /*registry*/) {
  // The item tax model hands taxes named by a fiscal formula to its procedure.
  install_fiscal_procedure_runner();
}

}  // namespace fiscal
