#include "stock/stock_commands.h"

#include "stock/stock_store.h"

namespace stock {

// The areas below the stock engine reach its stock rows and kardex through the services it
// installs when the main window starts.
void add_stock_commands(shell::CommandRegistry& /*registry*/) { install_stock_services(); }

}  // namespace stock
