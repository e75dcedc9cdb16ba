// Entry points of the order checking and release screens for the other screens and areas: the
// read-only view of a sales order that the checking, request and schedule screens share, the
// dispatch data dialog of an order (installed by the invoicing area, which owns it), the
// release request detail and the installment due-date dialog the invoicing screen opens, and
// the menu commands of the screens. What the screens ask of other areas is in
// order_release_hooks.h.
#pragma once

#include <functional>
#include <string>

#include "platform/vb/datetime.h"
#include "sales/order_release/order_release_hooks.h"
#include "shell/commands/command_registry.h"

namespace sales::order_release {

// The order entry form on a sales order, read-only and modal.
void show_order_read_only(const std::string& vivi_pkey);
// The dispatch data dialog of the order, through the installed hook.
void show_order_dispatch(const std::string& vivi_pkey);

// The detail of an invoicing release request, modal and read-only.
void show_release_request(long request_id);
// The due-date dialog of an order installment, modal, starting at `due`.
void edit_installment_due_date(const std::string& seto_pkey, const vb::DateTime& due);

// The change of an open order's balances, modal (needs its right; tells the user otherwise).
void change_order_balances(const std::string& vivi_pkey);

// The move of an order's untouched items to another reservation warehouse, modal (needs its
// right; tells the user otherwise).
void change_order_warehouse(const std::string& vivi_pkey);

// The check list (critical analysis) of an order, modal.
void open_check_list(const std::string& vivi_pkey);

// The confirmation of the delivery dates of a newly generated order (by key) or of the orders
// of one number, modal.
void confirm_order_delivery_dates(const std::string& number, const std::string& vivi_pkey);
// Puts the confirmation in the budget conversion's follow-ups.
void install_delivery_date_confirmation();

// `CALL_Vendas_Conferencia`: the checking screen as a child window of its one instance.
void add_order_release_commands(shell::CommandRegistry& registry);

}  // namespace sales::order_release
