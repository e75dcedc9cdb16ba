// The session user's rights over purchase orders, read from his rights on the purchase order
// console (form "frmProduct_Request_Maintenance"): deleting an order needs the delete right,
// recording or withdrawing the supplier's confirmation the edit right. Every path that deletes
// or confirms checks them, not only the buttons that lead there.
#pragma once

namespace purchasing::buy_orders {

inline constexpr const char* kOrdersForm = "frmProduct_Request_Maintenance";
inline constexpr const char* kNoDeleteRightText =
    "Você não possui permissão para excluir pedidos de compra.";
inline constexpr const char* kNoConfirmRightText =
    "Você não possui permissão para alterar a confirmação de pedidos de compra.";

enum class OrderRight { Delete, Confirm };

bool may_change_orders(OrderRight right);

}  // namespace purchasing::buy_orders
