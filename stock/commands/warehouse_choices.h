// The warehouses the current user and branch may use, filtered by their kind flags, ordered by
// description: what the warehouse pickers of the screens list.
#pragma once

#include <string>
#include <vector>

#include "core/services/stock_services.h"

namespace stock {

// A kind flag's filter: the flag must be set, must be clear, or is ignored. Any other number a
// caller passes reads as Ignore.
enum class FlagFilter : int { Clear = -1, Ignore = 0, Set = 1 };

struct WarehouseFilters {
  FlagFilter venda = FlagFilter::Ignore;        // sales warehouse
  FlagFilter recebimento = FlagFilter::Ignore;  // receiving warehouse
  FlagFilter wip = FlagFilter::Ignore;          // work in progress
  FlagFilter terceiros = FlagFilter::Ignore;    // stock of third parties
  FlagFilter quarentena = FlagFilter::Ignore;   // quarantine
};

// The warehouses open to the session's user that pass the filters, by description then key. An
// empty branch applies no branch restriction.
std::vector<core::StockWarehouse> warehouse_choices(const WarehouseFilters& filters,
                                                    const std::string& sSite);

// Whether the warehouse of that key is the default asked for: the key without its braces equals
// it exactly (an empty default is none).
bool is_default_warehouse(const std::string& key, const std::string& sDefault);

}  // namespace stock
