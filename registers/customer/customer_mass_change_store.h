// The customer mass change's writing: the values chosen for the ticked fields, written into
// every listed customer by one set-based UPDATE in one transaction, so that either every
// customer changes or none does. The lists the form offers are read here too.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "registers/party/party_store.h"

namespace registers::customer_mass_change {

// A field left unset keeps its value. A key set to "" is written NULL; a date set to nullopt
// is written NULL; the ABC letters are written as given ("" stays an empty text).
struct Changes {
  std::optional<std::string> status;
  std::optional<std::string> seller_1;
  std::optional<std::string> seller_2;
  std::optional<std::string> region;
  std::optional<std::string> line_of_business;
  std::optional<std::string> carrier;
  std::optional<std::string> payment_term;
  std::optional<std::string> movement_type;
  std::optional<std::optional<vb::DateTime>> birth_date;
  std::optional<std::optional<vb::DateTime>> customer_since;
  std::optional<std::string> abc;
  std::optional<std::string> potential_abc;
  std::optional<vb::Currency> commission_base;
  std::optional<vb::Currency> commission_seller_1;
  std::optional<vb::Currency> commission_seller_2;

  bool empty() const;
};

// Writes the changes, the server's time as the change date and `user_key` as the user of
// the change, into every customer of `keys` (a key listed twice is changed once) with one
// statement inside one transaction, after `user_key`'s edit right on the customer card. Returns
// the number of customers changed. Raises security::AccessDenied without the right and what the
// server refuses, with nothing written.
long apply(const Changes& changes, const std::vector<std::string>& keys,
           const std::string& user_key);

// Writes each customer's ABC class (`cust__abc`): for every class, the customers listed under
// it; all of them in one transaction, after `user_key`'s edit right on the customer card, so
// that either every customer gets its class or none does. Returns the number of customers
// changed. Raises security::AccessDenied without the right and what the server refuses.
long apply_abc_classes(const std::map<std::string, std::vector<std::string>>& keys_by_class,
                       const std::string& user_key);

// An entry of a choice list: its shown text and its key.
using Entry = party::ListEntry;
std::vector<Entry> sellers();  // by short name
std::vector<Entry> regions();  // by description
std::vector<Entry> lines_of_business();
std::vector<Entry> payment_terms();   // by description, in code order
std::vector<Entry> movement_types();  // active sale types: "code - description"

}  // namespace registers::customer_mass_change
