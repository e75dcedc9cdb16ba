// What the technical-sheet form reaches in areas built after it: the purchase-need calculation
// of the replenishment area, restricted to the products of a structure, which fills
// `Report_Necessidade_Compra` for the purchase-need print. Installed by the program's start.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace products::technical_sheet {

// Fills the purchase need of the products (need type 1, the main warehouse, the
// raw-to-intermediate merge on); true when it ran.
using PurchaseNeedCalculation = std::function<bool(const std::vector<std::string>& products)>;
PurchaseNeedCalculation& purchase_need_calculation();

}  // namespace products::technical_sheet
