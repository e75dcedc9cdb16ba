// mod_Shared's small calculations: words of a text split at its blanks, the quantity of a
// document item converted through its unit conversion, and the parts of a colour value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mod_Shared {

// The text split at every blank: blanks in a row, or at either end, give empty words, and the
// empty text gives one empty word.
void SplitWords(std::string_view text, std::vector<std::string>& words);

// The document items that may carry a unit conversion.
enum UnitConversionItemKind : int {
  kQuotationRequestItem = 1,  // quotation_distributor_iten
  kPurchaseOrderItem = 2,     // buy_order_iten
  kOutboundInvoiceItem = 3,   // Fiscal_Document_Out_Item
};

// `quantity` of `unit` converted through the unit conversion (Product_Unit_Conversion) of the
// item with key `item_key`, read on the global connection: quantity x destination quantity
// when the origin quantity is 1, else quantity / origin quantity. 0 when the item has no
// conversion (or one whose origin quantity is 0); -1 when the conversion's origin unit is not
// `unit`, or for another kind. Database errors reach the caller.
double GetUnitConversionFactor(std::string_view unit, double quantity, std::string_view item_key,
                               int kind);

// The parts of a colour value with red in the lowest byte, green in the next, blue in the
// third: each 0 to 255.
std::int16_t GetColorR(std::int32_t colour);
std::int16_t GetColorG(std::int32_t colour);
std::int16_t GetColorB(std::int32_t colour);

}  // namespace mod_Shared
