// The closing of a sales order's service orders once the order is invoiced, in the installation
// that closes them on invoicing: each service order moves to status "019 - ENCERRADA" with a
// concluded CRM event that records the change.
#pragma once

#include <string>

namespace crm {

inline constexpr const char* kClosedStatus = "019";

// Closes every service order of the sales order, each with its event, in one transaction
// (nested in the caller's when one is open): nothing is left half-closed when a write fails.
void close_order_service_orders(const std::string& vivi_pkey);

}  // namespace crm
