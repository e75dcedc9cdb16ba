#include "stock/stock_window_commands.h"

namespace stock {

void add_stock_window_commands(shell::CommandRegistry& /*registry*/) {}

}  // namespace stock
