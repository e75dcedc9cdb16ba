// The rights of the routing and operation editors, asked when they write (not only by the menu
// command that opened them): the critical route's steps under its form's rights, the operations
// tree, its custom fields, default values and products under the operations register's. A
// refusal is shown and nothing is written.
#pragma once

#include "security/rights/record_rights.h"

namespace production::routings {

inline constexpr const char* kRouteRightsForm = "frmCritical_Process_Flow";
inline constexpr const char* kOperationRightsForm = "frmOperations_and_Activities";

inline bool may_change_routes(security::RecordChange change) {
  return security::record_right_or_refuse(kRouteRightsForm, change);
}
inline bool may_change_operations(security::RecordChange change) {
  return security::record_right_or_refuse(kOperationRightsForm, change);
}

}  // namespace production::routings
