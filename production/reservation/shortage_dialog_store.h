// Reads of the reservation shortage dialog: whether a warehouse may originate production
// orders and a product's technical sheet.
#pragma once

#include <string>

namespace production {

struct WarehouseProductionRule {
  bool found = false;
  bool allows_production_orders = false;
  std::string description;
};

WarehouseProductionRule warehouse_production_rule(const std::string& warehouse);

// The technical sheet of the product, empty when it has none.
std::string product_sheet_key(const std::string& product);

}  // namespace production
