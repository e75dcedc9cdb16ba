// The approval sheet of a purchase order: its two work tables rebuilt for the order (per item
// the product's stock, quantity on order, the sales order it serves and the production order
// made for it; the product's latest purchases from the order's supplier and from the others)
// and the sheet's preview. A rebuild is one transaction under a lock on the order's row, so two
// rebuilds of one order never mix their rows and a failure leaves the earlier rows in place.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace purchasing::buy_orders::approval_sheet {

inline constexpr const char* kTemplate = "Buy_Order_Approval.rpt";

// `database_upper` the installation's database name, upper-cased: one installation reads the
// sales orders its branches place from the branches' own databases.
void rebuild(db::Connection& conn, const std::string& order_key, const std::string& database_upper);

// The branch database of a customer of that installation; empty for any other customer.
std::string branch_database(const std::string& customer_key);

}  // namespace purchasing::buy_orders::approval_sheet
