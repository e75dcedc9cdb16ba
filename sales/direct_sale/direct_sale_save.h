// Saving a direct-sale product: a new one gets a key of the configured prefix and 14 digits,
// its code from a code pattern or typed by hand (refused when another product holds it), the
// direct-sale family and its starting values; a loaded one has its fields rewritten. The
// sale-price log (and, for a new product, the replacement-cost log), the pictures, the fiscal
// history of a new product and the preferred supplier's quotation and reference go in the same
// transaction, so a failure keeps nothing and the key is handed back only once saved.
#pragma once

#include <array>
#include <string>

#include "sales/direct_sale/direct_sale_store.h"

namespace sales::direct_sale {

struct DirectSaleInput {
  ProductFields fields;      // key: empty for a new product
  bool manual_code = false;  // the code typed (bar_code) or taken from `pattern`
  std::string pattern;       // code pattern key
  std::string supplier;      // preferred supplier's key; empty: none found
  std::string supplier_reference;
  int history = 0;          // fiscal history of a new product; 0: none
  std::string history_use;  // "S", "D", "F" or a state's code
  // The pending change of the small and the large picture: empty (none), a file to store
  // (skipped when it no longer exists), or "EXCLUIR" (the stored picture is removed).
  std::array<std::string, 2> pictures;
};

enum class SaveOutcome { Saved, DuplicateCode };

// The prefix of new keys: the setting's first two characters, trimmed, when that leaves two;
// "##" otherwise.
std::string key_prefix();

// Writes the pending picture changes of the product inside the caller's transaction: a file
// is stored (one that no longer exists is skipped), "EXCLUIR" removes the stored picture.
void store_pictures(const std::string& key, const std::array<std::string, 2>& pictures);

// Saves; on success `input.fields.key` holds the product's key. Raises what the database
// raises, with nothing kept.
SaveOutcome save_direct_sale(DirectSaleInput& input);

}  // namespace sales::direct_sale
