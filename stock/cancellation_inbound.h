// The cancellation of an inbound fiscal document, whole or one item: the received stock goes
// out again through reversal kardex rows, purchase-order deliveries and lot balances are
// undone, and the items (and, when none is left, the document with its header rows) are
// deleted. One item takes only its own accounting entries; the whole document, or its last
// item, takes all of them. The writes are one unit of work (DoTransaction): the posting locks
// of every product first, a deadlock undoes and repeats it, any other failure is told to the
// user with nothing saved; a refusal writes nothing.
#pragma once

#include <string>

namespace stock {

// True when the items were deleted (and the document when none was left); false when refused
// or when the undo failed (the user saw why), or when the document has no such item (nothing
// written, no message).
bool Document_In_Cancel(std::string& sFiin_Pkey, std::string& sFiit_Pkey);

}  // namespace stock
