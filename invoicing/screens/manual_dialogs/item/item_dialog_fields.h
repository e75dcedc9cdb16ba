// How the item dialog reads its numbers: a field, a panel's caption or a stored value passed
// through the program's number text with two decimals and read back, as the document's own
// list reads its cells; and the texts its handlers share.
#pragma once

#include <string>

#include "invoicing/screens/subforms/item_code_lists.h"
#include "platform/ui/numeric_edit.h"
#include "platform/vb/currency.h"

namespace invoicing::manual::item_dialog {

inline constexpr const char* kContractPrice = "DE CONTRATO";
inline constexpr const char* kInvalidPercent = "Percentual inválido.";
// How the list price, a price taken from a discount and a repository line's values are shown.
inline constexpr const char* kPriceFormat = "#,###,##0.0000";

inline vb::Currency cut2(const db::Value& value) { return subforms::item::number2(value); }
inline vb::Currency cut2(const ui::NumericEdit& field) { return subforms::item::number2(field); }
inline vb::Currency cut2(const std::string& text) { return cut2(db::Value(text)); }
inline vb::Currency cut2(vb::Currency value) { return cut2(db::Value(value.to_double())); }

}  // namespace invoicing::manual::item_dialog
