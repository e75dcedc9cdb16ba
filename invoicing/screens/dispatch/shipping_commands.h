// What the fiscal series register, the dispatch form and the return item selection install in
// the rest of the program: the control panel's series list and the invoice console's return
// item choice.
#pragma once

namespace shell {
class CommandRegistry;
}

namespace invoicing {

void add_shipping_commands(shell::CommandRegistry& registry);

}  // namespace invoicing
