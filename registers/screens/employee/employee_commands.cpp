/*
 * Adds the command that opens the employee card; the form is fetched from the form registry when
 * the command runs.
 */
#include "registers/screens/employee/employee_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/employee/frmEmployee.h"

namespace registers {

void add_employee_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Cadastro_Funcionarios", [] { Forms().get<frmEmployee>().Show(); });
}

}  // namespace registers
