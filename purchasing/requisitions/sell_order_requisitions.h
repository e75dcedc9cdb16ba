// What the sales order asks of purchase requisitions: a requisition for the missing quantity
// of a short order line, and the removal of a dropped line's requisitions (the first one
// handed back for the note its replacement carries). Installed in the session at start-up.
#pragma once

namespace purchasing {

void install_sell_order_requisitions();

}  // namespace purchasing
