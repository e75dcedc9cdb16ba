// The stock engine's services for the areas built below it (forms, registers, products), which
// cannot call it: the stock area installs them in the session when the main window starts
// (stock::install_stock_services). Each runs on the connection it is given, inside the
// caller's transaction when one is open. Calling one that is not installed raises
// vb::RuntimeError before anything is written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace db {
class Connection;
}

namespace core {

struct StockServices {
  // How many of the product's stock rows hold a free or a reserved quantity.
  std::function<long(db::Connection&, std::string_view product_key)> rows_with_quantity;
  // The physical quantity (free plus reserved) of each product given, in every warehouse or in
  // `warehouse` when it is not empty; products without stock rows come back with 0.
  std::function<std::vector<std::pair<std::string, db::Value>>(
      db::Connection&, const std::vector<std::string>& product_keys, const std::string& warehouse)>
      physical_quantities;
  // The product's reservations, stock rows and kardex rows are deleted.
  std::function<void(db::Connection&, const std::string& product_key)> delete_product_stock;
  // The outgoing document's number is written to the kardex rows of its movements.
  std::function<void(db::Connection&, const std::string& document_key, const std::string& number)>
      number_document_movements;
};

// The session's services (empty members until the stock area installs them).
StockServices& stock_services();

// Raises vb::RuntimeError kInvalidProcedureCall saying in Portuguese that `what` is not
// available because the stock area has not installed it.
[[noreturn]] void stock_service_missing(const char* what);

// The service, or that error when it is not installed.
template <class F>
const F& require_stock_service(const F& service, const char* what) {
  if (!service) stock_service_missing(what);
  return service;
}

}  // namespace core
