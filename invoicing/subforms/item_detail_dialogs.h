// The two lists the item dialog opens on a saved item, its import declarations and its export
// details, reached through entries their dialogs install in the session; until they are
// installed the item dialog says the list is not available yet.
#pragma once

#include <functional>
#include <string>

namespace invoicing::subforms {

struct ItemDetailDialogs {
  // Each shows its list modally on the item's key and returns when it closes.
  std::function<void(const std::string&fiot_pkey)> import_declarations, export_details;
};

// The session's entries (empty until installed).
ItemDetailDialogs& item_detail_dialogs();

}  // namespace invoicing::subforms
