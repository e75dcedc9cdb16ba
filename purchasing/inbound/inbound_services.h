// What other areas install for the inbound document entry, held by the session and empty
// until installed: the stock-entry packing-list dialog of production, which makes a new list
// for a saved document (the list, its items and their kardex rows are written by that dialog).
#pragma once

#include <functional>
#include <string>

#include "platform/vb/datetime.h"

namespace purchasing::inbound {

struct InboundServices {
  // Shows the packing-list dialog modally for the document `fiin_pkey`; the stock entries the
  // list posts are dated `entry`. Returns when the dialog is closed, whatever the user did.
  std::function<void(vb::DateTime entry, const std::string& fiin_pkey)> packing_list_dialog;
};

InboundServices& inbound_services();

}  // namespace purchasing::inbound
