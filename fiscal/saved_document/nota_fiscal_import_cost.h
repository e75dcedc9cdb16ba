// The import cost of a saved outgoing document that the company issued for an import: each
// item linked to the kardex row it posted gets the unit cost
//   (total − ICMS + total ÷ products value × accessory expenses + import duty) ÷ quantity,
// rounded to four decimals with halves away from zero, written into that row; the product's
// kardex in that warehouse is replayed from the last day with movements before the entry's
// day, and on request the cost becomes the product's purchase price with a cost log row. All
// in one transaction. A document whose products value is zero, or an item of quantity zero,
// cannot be apportioned: it is refused before anything is written.
#pragma once

namespace fiscal {

// The run-time error number of a document the recalculation refuses.
inline constexpr long kImportCostRefused = 5;

// The unit cost of one item (see above), before rounding.
double import_unit_cost(double total, double icms, double duty, double quantity,
                        double products_value, double expenses);

}  // namespace fiscal
