// What the replenishment area installs at the program's start: the purchase-need calculation
// the technical-sheet form runs before it prints the purchase need of a structure's products.
#pragma once

#include <string>
#include <vector>

namespace purchasing::replenishment {

// The system's default warehouse, the one the technical sheet's purchase need is computed for.
inline constexpr const char* kDefaultWarehouse = "11111111-1111-1111-1111-111111111111";

// The need of the products in the default warehouse by their maximum, raw and intermediate
// materials merged; true when it ran (a failure is reported through the error handler).
bool calculate_structure_need(const std::vector<std::string>& products);

void install_replenishment_services();

}  // namespace purchasing::replenishment
