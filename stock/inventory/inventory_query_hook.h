// How the inventory console opens the comparison query, which is built above it (it hands its
// differences to the manual stock adjustment): the query installs the opener at the program's
// start; until then the console's command says the function is not available.
#pragma once

#include <functional>

namespace stock {

void open_inventory_query();
// Installed by the adjustment's commands; an empty function uninstalls it.
void set_inventory_query_opener(std::function<void()> opener);

}  // namespace stock
