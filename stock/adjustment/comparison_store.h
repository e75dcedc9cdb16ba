// The inventory comparison: the products counted in chosen inventory processes or holding
// stock in chosen warehouses, with the count of each process and the available quantity in each
// warehouse, in one statement whose values are all bound.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace stock::comparison {

struct Row {
  std::string code, description, product;
  double reserved = 0;            // in the chosen warehouses together
  std::vector<double> counts;     // per chosen inventory, in order
  std::vector<double> available;  // per chosen warehouse, in order
};

// In the order of the description. Without an inventory: no rows. With `skip_reserved`, the
// products with a reservation in any chosen warehouse are left out.
std::vector<Row> tabulate(db::Connection& conn, const std::vector<std::string>& inventories,
                          const std::vector<std::string>& warehouses, bool skip_reserved);

}  // namespace stock::comparison
