// The pattern of the guarded operations on a stored order (change, release, cancellation,
// deletion): when the company's switch setting is "1", one releasable pending authorisation
// with its function right, shown with a text naming the attempt, the order and its customer.
#pragma once

#include <string>

namespace sales {

// The order's trimmed number, customer name and customer alias ("" when it is not found).
struct OrderIdentity {
  std::string number, customer, alias;
};
OrderIdentity order_identity(const std::string& vivi_pkey);

struct GuardedOperation {
  const char* setting;  // the switch ("EDIT_VIVI_VALIDATE" ...)
  const char* item;     // the pending item's text
  const char* right;    // the function right that releases it
  std::string memo;     // the text of the request
  bool not_check_skill = false;
};

// True when the switch is off or the authorisation was given.
bool guarded_operation_allowed(const GuardedOperation& op, const OrderIdentity& order,
                               const std::string& vivi_pkey);

}  // namespace sales
