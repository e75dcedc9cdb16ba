// The supplier mass change's writing: the values chosen for the ticked fields, written into
// every listed supplier by one set-based UPDATE in one transaction, so that either every
// supplier changes or none does. The lists the window offers are read here too.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "registers/party/party_store.h"

namespace registers::supplier_mass_change {

// A field left unset keeps its value. A key set to "" is written NULL; a date or a
// criticality set to nullopt is written NULL.
struct Changes {
  std::optional<std::string> status;
  std::optional<std::string> line_of_business;
  std::optional<std::string> carrier;
  std::optional<std::string> payment_term;
  std::optional<std::optional<vb::DateTime>> birth_date;
  std::optional<std::optional<int>> criticality;
  std::optional<vb::Currency> ipi;
  std::optional<vb::Currency> icms;
  std::optional<long> lead_time;

  bool empty() const;
};

// Writes the changes, the server's time as the change date, `user_key` as the user of the
// change and no export date (so the table transfer sends the suppliers again), into every
// supplier of `keys` with one statement inside one transaction, after `user_key`'s edit right
// on the supplier form. Returns the number of suppliers changed. Raises
// security::AccessDenied without the right and what the server refuses, with nothing written.
long apply(const Changes& changes, const std::vector<std::string>& keys,
           const std::string& user_key);

// An entry of a choice list: its shown text and its key.
using Entry = party::ListEntry;
std::vector<Entry> lines_of_business();  // by description
std::vector<Entry> payment_terms();      // in code order

}  // namespace registers::supplier_mass_change
