// The customer search dialog's statements on Customer and Customer_Type: the grid's statement
// for a request (the typed text and filter values as parameters), the types for the filter,
// and the customer's memo and address line. The dialog reaches them through
// forms/search/party_search_services.h, which install_party_services fills.
#pragma once

#include <string>
#include <vector>

#include "forms/search/party_search_services.h"

namespace registers::customer_search {

// The statement, with its parameters in `params` (the pattern first).
std::string statement(const forms::search::CustomerSearchRequest& request,
                      std::vector<db::Value>& params);
// cuty_pkey and cuty_desc of every customer type, by description.
db::Recordset types();
// The customer's memo, trimmed; "" when there is none or the read fails.
std::string memo(const std::string& cust_pkey);
// The customer's street, number and neighbourhood as one line, trimmed; "" when there is none
// or the read fails.
std::string address_line(const std::string& cust_pkey);

}  // namespace registers::customer_search
