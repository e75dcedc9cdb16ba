// The customer card's reads: one customer's whole row with the name of the user who saved it
// last, the site's country, the business groups, the navigation through the customers by code
// or by name, and the rows of the card's lists. Every value from outside is bound; text is
// compared as the card's users expect, ignoring case and accents for names.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/value.h"
#include "registers/party/party_store.h"

namespace registers::customer_card {

// A customer's row as the card reads it: every column by its lower-case name.
using CustomerRecord = party::PartyRow;

// The row of `key`, or nothing when no customer has that key. Raises what the server raises.
std::optional<CustomerRecord> read_customer(const std::string& key);

// `site_coun` of the site of that code, upper-cased; empty without a row.
std::string site_country(const std::string& site_code);
// `site_coun` of the sites of the two codes as stored (empty without a row), in one statement.
std::pair<std::string, std::string> stored_site_countries(const std::string& first,
                                                          const std::string& second);

// The distinct business groups of all customers, trimmed (a missing group as ""), ascending.
std::vector<std::string> business_groups();

// The key of the customer that comes first in `direction` (party::navigate).
using party::NavigateBy;
std::string navigate(int direction, NavigateBy by, const std::string& value);

// An entry of a list: its shown text and the key it stands for.
using ListEntry = party::ListEntry;

std::vector<ListEntry> customer_types();
using party::sellers;
std::vector<ListEntry> regions();
using party::lines_of_business;
using party::payment_terms;
// Active sales movement types ("code - description").
std::vector<ListEntry> sales_movement_types();
std::vector<ListEntry> channels();
std::vector<ListEntry> service_order_types();
// The states of a site outside Brazil ("alias - description"), by the database's name.
std::vector<std::string> foreign_states(const std::string& database_name);
// The ten fixed price lists named by their settings, then every list of `Produto_Lista_Preco`.
std::vector<ListEntry> price_lists();

// The 27 states of Brazil as the lists show them, then the foreign entry.
std::vector<std::string> brazilian_states();

}  // namespace registers::customer_card
