// The product area's services on the codes customers and suppliers give a product, for the
// registers built below it: the program installs them in the session with its start services
// (products::install_party_product_links). Each runs on the connection it is given, inside the
// caller's transaction. Calling one that is not installed raises vb::RuntimeError before
// anything is written.
#pragma once

#include <functional>
#include <string>

namespace db {
class Connection;
}

namespace core {

struct ProductPartyLinks {
  // Every product code the customer has is deleted (Customer_Product).
  std::function<void(db::Connection&, const std::string& customer_key)> delete_customer_codes;
};

// The session's links (empty members until the product area installs them).
ProductPartyLinks& product_party_links();

// Raises vb::RuntimeError kInvalidProcedureCall saying in Portuguese that `what` is not
// available because the product area has not installed it.
[[noreturn]] void product_link_missing(const char* what);

// The link, or that error when it is not installed.
template <class F>
const F& require_product_link(const F& link, const char* what) {
  if (!link) product_link_missing(what);
  return link;
}

}  // namespace core
