// The store of the links between inbound items and the purchase-order items they receive
// (`Fiscal_Document_In_Item_Buy_Order_Item`), the one place holding that table's SQL. While a
// link exists its quantity counts in the order item's received quantity, moved through the
// purchase-order store: writing a link adds exactly the quantity stored in it and taking it
// back subtracts the same, so a document saved again unchanged leaves every order as it was.
// The writers run inside the caller's saving transaction and trap no errors.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "purchasing/inbound/Cls_Fiin_Buyo.h"

namespace purchasing::inbound {

// The links of the inbound item, in the order they were written; empty without links.
Fiin_Buyo_Links Carrega_Pedidos_Item(db::Connection& conn, const std::string& item_key);

// Takes back and deletes every link of the document, before a saved document is saved again.
void Estorna_Pedidos_Documento(db::Connection& conn, const std::string& document_key);

// Writes the item's links and adds each quantity to its order item's received quantity,
// clearing that item's export date. No links: nothing is written.
void Grava_Pedidos_Item(db::Connection& conn, const Fiin_Buyo_Links& links,
                        const std::string& document_key, const std::string& item_key,
                        const std::string& product_key);

}  // namespace purchasing::inbound
