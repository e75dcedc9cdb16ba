// The statements of the unit conversions (`Product_Unit_Conversion`): a conversion found or
// created by its units and quantities, and the quantities of a stored one. Every value is a
// parameter.
#pragma once

#include <string>

#include "platform/db/value.h"

namespace db {
class Connection;
}

namespace products {

// The key of the conversion from `origin_qty` of `origin_unit` to `dest_qty` of `dest_unit`,
// created when there is none; a concurrent creation of the same pair gives the other's key.
// Empty only when the row cannot be read back.
std::string unit_conversion_key(db::Connection& conn, const std::string& origin_unit,
                                double origin_qty, const std::string& dest_unit, double dest_qty);

// The destination and origin quantities of the stored conversion `key` (either may be Null);
// false when there is no such conversion.
struct UnitConversionQuantities {
  db::Value dest_qty;
  db::Value origin_qty;
};
bool unit_conversion_quantities(db::Connection& conn, const std::string& key,
                                UnitConversionQuantities& out);

}  // namespace products
