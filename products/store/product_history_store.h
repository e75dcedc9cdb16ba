// The product card's history listings: the last documents that carry the product and its
// pending purchase order balance. The product is always a bound parameter.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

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

// The product's last purchase entry up to `day_end`: its invoice code, the stored unit cost cut
// to cents and the unit cost recomputed from the item's values (ICMS deducted when asked);
// no row when there is none.
db::Recordset read_last_purchase_entry(db::Connection& conn, const std::string& product_key,
                                       vb::DateTime day_end, bool deduct_icms);
// The average inbound unit price of the product, rounded to cents (NULL when none), over the
// entries between `start` and `end` when `ranged`, else over all.
db::Recordset read_average_entry_price(db::Connection& conn, const std::string& product_key,
                                       bool ranged, vb::DateTime start, vb::DateTime end);
// The same over all entries for each of the products, in one statement: one row a product
// asked, `produto` (the key as asked) and `preco` (NULL when none).
db::Recordset read_average_entry_prices(db::Connection& conn,
                                        const std::vector<std::string>& product_keys);

}  // namespace products
