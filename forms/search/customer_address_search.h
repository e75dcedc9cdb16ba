// The statement of the delivery-address picker: a customer's registered delivery places and
// its own default delivery address, matching the typed text in one column. The customer
// register owns those tables and installs the statement in the session at start-up, as this
// area is built below it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/value.h"

namespace forms::search {

// The statement and its parameters for the customer `customer_key` and the text `typed` in
// `column`, one of the picker's own search columns (X."Nome do Local" ...). The result's
// columns: "Nome do Local", "CNPJ/CPF", "Endereço", "Numero", "Cidade", "UF" and clend_id (-1
// for the default address), by place name and id.
using CustomerAddressStatement =
    std::function<std::string(const std::string& customer_key, const std::string& column,
                              const std::string& typed, std::vector<db::Value>& params)>;

// The session's statement; raises std::logic_error when none is installed.
std::string customer_address_statement(const std::string& customer_key, const std::string& column,
                                       const std::string& typed, std::vector<db::Value>& params);
void install_customer_address_statement(CustomerAddressStatement statement);

}  // namespace forms::search
