// Saving a custom-made product of the guide form: a new one gets a "##" key and 14 digits, the
// next code of the disposable products' code pattern, the custom-made family and its starting
// values; a loaded one has its fields rewritten. Its type, line, measures and extension row,
// its cost (when the form asks it; a change also logs it), its pictures, the fiscal history of
// a new product and the preferred supplier's quotation at its cost and reference are written in
// the same transaction, so a failure keeps nothing and the key is handed back only once saved.
#pragma once

#include <array>
#include <string>

#include "sales/direct_sale/direct_sale_store.h"
#include "sales/direct_sale/quenda_store.h"

namespace sales::direct_sale::quenda {

struct QuendaInput {
  ProductFields fields;  // key: empty for a new product
  QuendaFields extra;
  bool cost_asked = false;  // the cost field is shown: its value is the product's cost
  std::string supplier, supplier_reference;
  int history = 0;
  std::string history_use;
  std::array<std::string, 2> pictures;
};

enum class QuendaOutcome { Saved, NoPattern };

// The family of new custom-made products: the setting, else the direct-sale family.
std::string custom_made_family();

// Saves; on success `input.fields.key` holds the product's key. Raises what the database
// raises, with nothing kept.
QuendaOutcome save_quenda(QuendaInput& input);

}  // namespace sales::direct_sale::quenda
