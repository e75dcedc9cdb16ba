// The customer field of the contract-price screens: the search button opens the customer
// search; a typed code is filled with zeros on the left to the field's width and read as the
// company's customer of that code. The field shows the customer's code and short name and
// keeps its key.
#pragma once

#include <string>

namespace ui {
class LookupField;
}

namespace sales::customer_prices {

void attach_customer_lookup(ui::LookupField& field);
// The customer key of a code: the company code followed by it.
std::string customer_key_of(const std::string& code);

}  // namespace sales::customer_prices
