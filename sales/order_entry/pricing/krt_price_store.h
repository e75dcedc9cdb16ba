// The reads of the KRT price page of the product search: the movement types offered at a
// branch and the product's code and description. Values go in as parameters.
#pragma once

#include <string>
#include <vector>

namespace sales::krt {

// "code - description" of the active budget and order movement types offered at the branch
// (no branch rows at all, or one for it), by description: the sales types, or with
// `invoicing_types` those that issue an invoice.
std::vector<std::string> branch_movement_types(const std::string& branch, bool invoicing_types);
struct PageProduct {
  std::string code, description;  // the code trimmed; both empty for no product
};
PageProduct page_product(const std::string& product_key);

}  // namespace sales::krt
