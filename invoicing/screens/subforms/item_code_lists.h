// The code lists of the item dialog and its IBS/CBS group dialog. An entry reads the code,
// " - ", the description, a run of blanks and the code again, so that the code of an entry is
// its last 10 characters, trimmed; the first entry is empty and stands for no code. Also how
// these dialogs read a numeric field as a number: through the program's number text with two
// decimals, so that what is read is what the regional settings make of it.
#pragma once

#include <string>
#include <vector>

#include "invoicing/subforms/item_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/numeric_edit.h"
#include "platform/vb/currency.h"

namespace invoicing::subforms::item {

// The blanks between an entry's description and its code: 200, and 300 in the IBS/CBS lists.
inline constexpr int kBlanks = 200;
inline constexpr int kIbsCbsBlanks = 300;

// Empties the list, adds the empty entry and selects it (its Change runs), then one entry a
// code.
void fill_code_list(ui::ComboBox& list, const std::vector<CodeEntry>& codes, int blanks);
// Selects the first entry whose code is exactly the code (case included); the empty first entry
// when none is.
void Selecionar_Combo(ui::ComboBox& list, const std::string& code);
// The code of the chosen entry; "" for the empty one or none.
std::string code_of(const ui::ComboBox& list);

// The code of the row picked in the search of a code table, every row listed at once; "" when
// nothing was picked.
std::string pick_code(const char* table, const char* search_field, const char* return_field,
                      const char* caption);
// The key of the product picked in the product search as the item dialogs open it: every kind
// of product offered but the inactive ones; "" when none was picked.
std::string pick_item_product();

// The field read as a number: its value as number text with two decimals, read back.
vb::Currency number2(const ui::NumericEdit& field);
// A stored number read the same way (a Null as 0).
vb::Currency number2(const db::Value& value);

}  // namespace invoicing::subforms::item
