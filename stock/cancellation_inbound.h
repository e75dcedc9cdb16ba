// The cancellation of an inbound fiscal document, whole or one item: the received stock goes
// out again through reversal kardex rows, purchase-order deliveries and lot balances are
// undone, and the items (and, when none is left, the document with its header rows) are
// deleted. All the writes are one nested transaction; a refusal writes nothing.
#pragma once

#include <string>

namespace stock {

// True when the items were deleted (and the document when none was left); false when refused
// (the user saw why) or when the document has no such item (nothing written, no message).
bool Document_In_Cancel(std::string& sFiin_Pkey, std::string& sFiit_Pkey);

}  // namespace stock
