// The session user's rights over purchase orders, read from his rights on the purchase order
// console (form "frmProduct_Request_Maintenance"): deleting an order needs the delete right,
// recording or withdrawing the supplier's confirmation the edit right. Every path that deletes
// or confirms checks them; saving a new order needs the insert right, changing a stored one
// the edit right, not only the buttons that lead there.
#pragma once

namespace purchasing::buy_orders {

inline constexpr const char* kOrdersForm = "frmProduct_Request_Maintenance";
inline constexpr const char* kNoDeleteRightText =
    "Você não possui permissão para excluir pedidos de compra.";
inline constexpr const char* kNoConfirmRightText =
    "Você não possui permissão para alterar a confirmação de pedidos de compra.";

inline constexpr const char* kNoInsertRightText =
    "Você não possui permissão para incluir pedidos de compra.";
inline constexpr const char* kNoEditRightText =
    "Você não possui permissão para alterar pedidos de compra.";

// Insert: saving a new order; Edit: saving a stored one or removing its items.
enum class OrderRight { Delete, Confirm, Insert, Edit };

bool may_change_orders(OrderRight right);

// The same rights over quotation requests, from the user's rights on their console.
inline constexpr const char* kRequestsForm = "frmSC_Maintenance";
inline constexpr const char* kNoInsertRequestRightText =
    "Você não possui permissão para incluir solicitações de cotação.";
inline constexpr const char* kNoEditRequestRightText =
    "Você não possui permissão para alterar solicitações de cotação.";
bool may_change_requests(OrderRight right);

// The update of product costs and sale prices from an order: the edit right on the product
// card.
inline constexpr const char* kNoPriceRightText =
    "Você não possui permissão para alterar preços de produtos.";
bool may_update_product_prices();

}  // namespace purchasing::buy_orders
