// Reads of the packaging dialogs of the entry form: the products and packagings offered, the
// packagings that hold a product, the packaging kits, and the flags of a product's own
// composition. Packagings are compositions (Product_Mount) marked prmo_embalagem = 1.
#pragma once

#include <string>
#include <vector>

namespace sales::order_entry {

// An entry of the packaging dialog's product list: kind "FILHO" (the only component of some
// packaging) or "PAI" (a packaging product picked by itself, with its composition).
struct PackagingEntry {
  std::string code, desc, key, kind, composition;
};
std::vector<PackagingEntry> packaging_entries();

// One packaging row of the dialog's grid: the packaging product and the units one holds.
struct PackagingRow {
  std::string code, desc, key;
  double units = 0;
};
// The single-component packagings of the product, owned by products of type '2', largest first.
std::vector<PackagingRow> packagings_holding(const std::string& product_key);
// The packaging product itself, holding its composition's multiple (a 0 read as 1).
std::vector<PackagingRow> packaging_itself(const std::string& product_key);

// The flags of the product's own composition (false without one).
struct PackagingFlags {
  bool price_from_parent = false, explode_auto = false;
};
PackagingFlags packaging_flags(const std::string& product_key);
// Whether the product has a technical sheet (a composition) to explode.
bool has_structure(const std::string& product_key);

// The packaging kits: products of type '2' whose composition is a packaging, by type text
// (the placeholder for none included), description and code.
struct KitRow {
  std::string type, code, desc, key;
};
std::vector<KitRow> packaging_kits();

}  // namespace sales::order_entry
