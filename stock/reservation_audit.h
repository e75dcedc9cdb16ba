// Reservation audits: one reservation row checked against what its origin still needs and
// rewritten through the reservation operations. Runs on the session's connection in the
// caller's transaction, if any; each correction is stored as it is made.
#pragma once

#include <string>

namespace stock {

// A service's reservations are all set to 0; a sales-order item's reservation is set to what
// the item still has to deliver (released when nothing). Rows of other origins are left alone
// here: production lines are re-reserved by the production order core.
void Clear_Lost_Lock(const std::string& sStol_Pkey);

}  // namespace stock
