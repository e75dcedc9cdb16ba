// How the program reaches the purchase order entry form: the main window's commands for a new
// order and a new quotation request, and the opener the service-order console hands a prepared
// order to.
#pragma once

#include <string>
#include <vector>

#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "shell/commands/command_registry.h"

namespace purchasing {

void add_buy_order_entry_commands(shell::CommandRegistry& registry);

// A new order in a fresh entry form, filled from `order` (branch and items), shown modally;
// true when the user saved it, `order.Pkey` then holding the stored key.
bool open_prepared_order(Cls_Buy_Order& order);

// A new order of the marked requisitions in a fresh entry form, shown modally; true when saved.
bool open_order_from_requisitions(const std::vector<std::string>& keys);

// The purchase orders of a sales order, one per supplier of its items' preferred quotations,
// each in a fresh entry form shown modally; refused when its items are served already.
void open_orders_from_sell_order(const std::string& vivi_pkey);

// A stored order in a fresh entry form, shown modally: read-only, or open to change with
// `change`; true when the user saved a change. A key of no order opens nothing.
bool open_stored_order(const std::string& buyo_pkey, bool change);

// Installs the openers of lower areas' screens on a stored order (the cash-flow analysis).
void install_buy_order_openers();

}  // namespace purchasing
