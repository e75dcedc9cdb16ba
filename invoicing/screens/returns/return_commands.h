// The menu commands of the sales returns, the prescriptions and the look-ups on documents, and
// the openers they install for other areas' screens (the supplier purchase analysis' inbound
// document view, the workbench's series number dialog).
#pragma once

namespace shell {
class CommandRegistry;
}

namespace invoicing {

void add_return_commands(shell::CommandRegistry& registry);

}  // namespace invoicing
