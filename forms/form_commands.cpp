#include "forms/form_commands.h"

namespace forms {

void add_commands(shell::CommandRegistry&) {}

}  // namespace forms
