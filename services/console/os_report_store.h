// The store of the service-order reports form: its employee list and the two preparations that
// copy derived values into spare columns of products and orders before a print.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace services::console {

// (upper-cased name, key) of every employee, inactive ones too, by name.
std::vector<std::pair<std::string, std::string>> report_employees();
// Every product's preferred supplier mark, from its preferred quotation.
void mark_preferred_suppliers();
// The Quenda preparation: the products' bar-code prefix, the delivery date of the sales order
// of the order's product, and each order's invoiced goods less its other items.
void prepare_quenda_report();

}  // namespace services::console
