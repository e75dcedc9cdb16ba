#include "forms/search/customer_address_search.h"

#include <stdexcept>

#include "core/session/session_context.h"

namespace forms::search {

namespace {

struct Installed {
  CustomerAddressStatement statement;
};

}  // namespace

std::string customer_address_statement(const std::string& customer_key, const std::string& column,
                                       const std::string& typed, std::vector<db::Value>& params) {
  const Installed& installed = Session().State<Installed>();
  if (!installed.statement)
    throw std::logic_error("the customer register has not installed its address search");
  return installed.statement(customer_key, column, typed, params);
}

void install_customer_address_statement(CustomerAddressStatement statement) {
  Session().State<Installed>().statement = std::move(statement);
}

}  // namespace forms::search
