// Entry points of the delivery, return and order dialogs for their callers (the main window's
// commands, the sales flow screen): each opens its window as the caller needs it.
#pragma once

#include <optional>
#include <string>

namespace shell {
class CommandRegistry;
}

namespace sales::deliveries {

// CALL_Vendas_Entregas: the delivery schedule's one instance, as a child window.
void add_delivery_commands(shell::CommandRegistry& registry);

// The customer's acceptance of an order (or of a budget, which wins when both are given),
// modal.
void confirm_acceptance(const std::string& vivi_pkey, const std::string& sebu_pkey);

// The order type chosen for an order of `current` type: nullopt when cancelled, "" for none.
std::optional<std::string> choose_order_type(const std::string& current);

// The purchase orders of other branches to turn into sales orders, modal.
void open_branch_orders();

// The return of part of an order, modal.
void open_order_return(const std::string& vivi_pkey);

}  // namespace sales::deliveries
