// A customer's further delivery places (`QIX_Cliente_Enderecos`): listing them, storing a new
// one with an id from the core's numbering, changing one in place (its id, which orders and
// budgets keep, stays the same) and removing one, and the delivery-address picker's search.
// Texts are stored trimmed, the document as its digits. Nothing is shown here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace db {
class Connection;
}

namespace registers {

struct DeliveryPlace {
  long id = 0;  // `clend_id`; 0 for a place not stored yet
  std::string name, street, number, complement, zip, district, city, state, country, document;
};

// The customer's places by id.
std::vector<DeliveryPlace> customer_delivery_places(db::Connection& conn,
                                                    const std::string& customer_key);
std::optional<DeliveryPlace> read_delivery_place(db::Connection& conn, long id);

// Stores a new place for the customer in one transaction (joining the caller's) and returns
// its id.
long add_delivery_place(const std::string& customer_key, const DeliveryPlace& place);
// Rewrites the stored place `place.id`; false when it no longer exists (nothing written).
bool update_delivery_place(const DeliveryPlace& place);
void remove_delivery_place(db::Connection& conn, long id);

// The delivery-address picker's statement (forms/search/customer_address_search.h): the places
// of `customer_key` and its default delivery address whose `column` matches `typed`, accent-
// and case-blind, anywhere. $1 is the customer key, $2 the pattern.
std::string delivery_address_search(const std::string& customer_key, const std::string& column,
                                    const std::string& typed, std::vector<db::Value>& params);
// Installs it as the picker's statement, in the session.
void install_delivery_address_search();

// The `stap_alia` of every state outside Brazil, by alias: the state list of a foreign branch.
std::vector<std::string> foreign_state_aliases(db::Connection& conn);

}  // namespace registers
