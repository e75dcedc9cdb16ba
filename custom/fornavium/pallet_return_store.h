// The reads of the Fornavium pallet return: the receivable with its customer, its sales order
// and the order's carrier, and a finance type of issue for the driver's credit.
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace custom::pallet_return_store {

struct Receivable {
  std::string cust_code, cust_alia, carrier_alia, order_number;
  double issued = 0, returned = 0, pending = 0;  // tore_valu, tore_paid_valu, tore_valu_liqu
};
// The receivable when it has its customer, its order and the order's carrier.
std::optional<Receivable> receivable(db::Connection& conn, const std::string& key);
// The receivable's pending value (`tore_valu_liqu`), its row locked until the transaction ends;
// nullopt when it is gone.
std::optional<double> locked_pending(db::Connection& conn, const std::string& key);
// A finance type of issue (the first by key); empty for none.
std::string issue_finance_type(db::Connection& conn);

}  // namespace custom::pallet_return_store
