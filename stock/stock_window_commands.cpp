#include "stock/stock_window_commands.h"

#include "stock/lot_movements.h"

namespace stock {

void add_stock_window_commands(shell::CommandRegistry& /*registry*/) {
  // The kardex writer posts the lot part of a movement through the lot layer, which sits
  // beside it in this area; the main window's start installs it with the commands.
  install_lot_posting();
}

}  // namespace stock
