// Goods lent to customers for demonstration that have not come back in full: the work table
// `Report_Demonstracao_Pendente`, rebuilt from the shipments of the demonstration movement
// types ("010015", "010016") less what later non-cancelled return items brought back.
#pragma once

#include <string>

namespace Mod_Specific_Customer {

// Rebuilds the whole work table in one transaction, so a failure leaves it as it was.
void Gerar_Report_Demonstracao_Pendente();

}  // namespace Mod_Specific_Customer

namespace invoicing::workbench {

// The order's customer key, trimmed; "" for an unknown order.
std::string order_customer(const std::string& vivi_pkey);
// Rows of the work table whose shipment document is the customer's.
long pending_demonstrations_of(const std::string& cust_pkey);

}  // namespace invoicing::workbench
