#include "stock/commands/stock_commands.h"

namespace stock {

void add_stock_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace stock
