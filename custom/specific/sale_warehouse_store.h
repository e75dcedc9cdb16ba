// The stock reads of the Quenda firm's warehouse choice for an order item: the product's
// third-level family, its available quantity and the sales warehouses holding it.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace custom::sale_warehouse_store {

// `prod_fal3_fkey` of the product, trimmed; empty for none.
std::string product_family(db::Connection& conn, const std::string& product);
// The product's available quantity in the branch (`stoc_ente`, `stoc_site`) outside the
// warehouses `excluded`; 0 with no rows.
double available(db::Connection& conn, const std::string& product, const std::string& company,
                 const std::string& branch, const std::vector<std::string>& excluded);
// The selling warehouses of the branch with available stock of the product, by key.
std::vector<std::string> selling_warehouses(db::Connection& conn, const std::string& product,
                                            const std::string& company, const std::string& branch);

}  // namespace custom::sale_warehouse_store
