#include "shell/transfer/transfer_commands.h"

namespace shell {

void add_transfer_commands(CommandRegistry&) {}

}  // namespace shell
