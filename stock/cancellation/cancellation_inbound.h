// The cancellation of an inbound fiscal document, whole or one item: the received stock goes
// out again through reversal kardex rows, purchase-order deliveries and lot balances are
// undone, and the items (and, when none is left, the document with its header rows) are
// deleted. One item takes only its own accounting entries; the whole document, or its last
// item, takes all of them. The writes are one unit of work (DoTransaction): the posting locks
// of every product first, a deadlock undoes and repeats it, any other failure is told to the
// user with nothing saved; a refusal writes nothing.
#pragma once

#include <functional>
#include <string>

namespace db {
class Connection;
}

namespace stock {

// The finance engine's removal of the document's payables (with their movements, bank
// movements and balances), which finance installs in the session: the cancellation calls it,
// inside its transaction, when setting "ERP_FIIN_DROP_TOPA" is "1". Without it such a
// cancellation of a document with payables is refused before anything is written.
struct InboundCancellationServices {
  std::function<void(db::Connection&, const std::string& sFiin_Pkey)> drop_payables;
};
InboundCancellationServices& inbound_cancellation_services();

// True when the items were deleted (and the document when none was left); false when refused
// or when the undo failed (the user saw why), or when the document has no such item (nothing
// written, no message).
bool Document_In_Cancel(std::string& sFiin_Pkey, std::string& sFiit_Pkey);

}  // namespace stock
