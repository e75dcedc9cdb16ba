// What the unit-conversion mask dialog reads: the units, a unit's description and a stored
// conversion. The conversion chosen is found or made by the product store's unit conversions.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace products::codes {

struct Unit {
  std::string code;
  std::string desc;
};
// Every unit but `except`, by code.
std::vector<Unit> units_except(const std::string& except);
std::string unit_description(const std::string& code);

struct UnitConversion {
  std::string origin_unit, dest_unit;
  double origin_qty = 0, dest_qty = 0;
};
std::optional<UnitConversion> unit_conversion(const std::string& key);
// The conversion of the four values, made when missing.
std::string conversion_key(const std::string& origin_unit, double origin_qty,
                           const std::string& dest_unit, double dest_qty);

}  // namespace products::codes
