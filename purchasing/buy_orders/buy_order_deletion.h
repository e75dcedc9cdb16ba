// Deleting a purchase order and measuring what is still on order. An order is deleted in one
// transaction with its items, cost-centre shares, approvals log, CRM events and attachments,
// unless one of its items was received by an inbound document or is bound to a requisition;
// the requisitions that name only the order lose that link. The quantity on order of a product
// sums the open quantity (ordered - received - cancelled, when above 0) of every order's items.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing::buy_orders {

inline constexpr const char* kItemInUseText =
    "Erro ao excluir um item do pedido. Operação cancelada!\r\n\r\nVerifique se o mesmo já não "
    "foi utilizado em alguma Nota Fiscal de Entrada ou amarrado a uma Requisição de Compra.";
inline constexpr const char* kOrderNotDeletedText = "Erro ao excluir o pedido. Operação cancelada!";

// Deletes one item row unless received or bound; true when a row was deleted.
bool delete_item(db::Connection& conn, const std::string& item_key);

enum class DeleteOutcome { Deleted, ItemInUse, OrderGone };
DeleteOutcome delete_order(db::Connection& conn, const std::string& order_key);

vb::Currency ordered_balance(db::Connection& conn, const std::string& product_key);

struct OpenOrder {
  std::string number;     // the order's document number, trimmed
  vb::Currency pending;   // its open quantity of the product
  vb::DateTime delivery;  // the latest delivery date of those items
};
// The product's open orders, oldest first.
std::vector<OpenOrder> open_orders(db::Connection& conn, const std::string& product_key);

// Ordered less received, over the order's items, and the same times the unit price.
vb::Currency quantity_remaining(db::Connection& conn, const std::string& order_key);
vb::Currency value_remaining(db::Connection& conn, const std::string& order_key);

}  // namespace purchasing::buy_orders
