// The store of an outgoing item's references (Fiscal_Document_Out_Dependency) to the earlier
// inbound or own outgoing items whose quantity it takes. The pending quantity of an inbound
// item is its quantity less every reference to it. A reference, and a first-in-first-out fill,
// re-read the pending quantities under a lock of the inbound items they take from, in one
// transaction, so two workstations never take the same quantity twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::subforms {

// The destination item: its product, quantity and "[code] - [description]".
struct ReferencedItem {
  std::string product;
  vb::Currency qty;
  std::string heading;
};
std::optional<ReferencedItem> referenced_item(const std::string& fiot_pkey);

// One reference as the grid shows it, ordered by its origin document's date (none first).
struct Reference {
  std::string origin, document, party, key;
  std::optional<vb::DateTime> date;
  vb::Currency qty;
};
std::vector<Reference> references_of(const std::string& fiot_pkey);

// An inbound item of the product in the document searched for, with what references took.
struct InboundSource {
  std::string fiit_pkey, customer, supplier;
  std::optional<vb::DateTime> date;
  vb::Currency total, qty, referenced;
};
// The issuer kind and code narrow the search when a code is given (the party key is the
// company code and the code); a blank series takes any series.
struct InboundSearch {
  std::string product, number, series, party_key;
  bool customer = false;
};
std::optional<InboundSource> find_inbound(const InboundSearch& search);

// Writes one reference of the item to an inbound item (or an own outgoing one). With an inbound
// origin its pending quantity is read again under a lock: false, nothing written, when the
// quantity exceeds it.
bool add_reference(const std::string& fiot_pkey, const std::string& origin_fiit,
                   const std::string& origin_fiot, vb::Currency qty);

// Spreads the quantity over the product's inbound items that still have some pending, oldest
// first, each taking what it has up to what remains; one transaction. Returns the number of
// references written.
int fifo_fill(const std::string& fiot_pkey, const std::string& product, vb::Currency qty);

void remove_reference(const std::string& fddp_pkey);

}  // namespace invoicing::subforms
