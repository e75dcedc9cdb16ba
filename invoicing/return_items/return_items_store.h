// The items of a remittance invoice still open for return: each item's quantity less what the
// items of notes not cancelled gave back of it, only the items with something left.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"

namespace invoicing::return_items {

struct PendingItem {
  std::string code, description, unit, fiot_pkey;
  vb::Currency pending;
};

std::vector<PendingItem> pending_items(const std::string& fiou_pkey);

// The statement behind pending_items, with the invoice key as $1 (the bench runs it bare).
extern const char* const kPendingItemsSql;

}  // namespace invoicing::return_items
