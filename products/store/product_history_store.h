// The product card's history listings: the last documents that carry the product and its
// pending purchase order balance. The product is always a bound parameter.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace products {

// The last 20 inbound invoice items of the product, only those of purchase movements when
// `purchases_only`.
db::Recordset read_inbound_history(db::Connection& conn, const std::string& product_key,
                                   bool purchases_only);
// The last 20 issued sales invoice items of the product.
db::Recordset read_sales_invoice_history(db::Connection& conn, const std::string& product_key);
// The last 20 sales order items of the product.
db::Recordset read_sales_order_history(db::Connection& conn, const std::string& product_key);
// The last 20 budget items of the product.
db::Recordset read_budget_history(db::Connection& conn, const std::string& product_key);
// The purchase order items of the product still pending delivery, by delivery date.
db::Recordset read_ordered_balance(db::Connection& conn, const std::string& product_key);

}  // namespace products
