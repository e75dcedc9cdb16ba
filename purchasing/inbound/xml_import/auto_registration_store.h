// The statements of the automatic registration of an NF-e's unlinked items as products: the
// code patterns offered, the family and manufacturer look-ups, the defaults of new products
// read once per run, and the registration of one item (the product, the issuer's reference and
// the stock rows) in one transaction whose key and pattern code are taken under locks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "purchasing/inbound/xml_import/xml_import_store.h"

namespace db {
class Connection;
}

namespace purchasing::xml_import::auto_registration {

struct CodePattern {
  std::string key, description;
};
// The patterns of ordinary (not disposable) codes, by description.
std::vector<CodePattern> code_patterns(db::Connection& conn);

struct Register {
  std::string key, code, description;
};
// The family of level 3 or the manufacturer with that key, or nullopt.
std::optional<Register> family(db::Connection& conn, const std::string& key);
std::optional<Register> factory(db::Connection& conn, const std::string& key);

// The codes and rates a new product takes: the company's defaults for new products, or the
// fixed values without them.
struct Defaults {
  std::string icms_cst = "41", cson, ipi_cst = "53", pis_cst = "08", cofins_cst = "08", sped = "00";
  double icms_rate = 0, icms_base = 0, ipi_rate = 0, pis_rate = 0, cofins_rate = 0;
  double markups[10] = {};
};
// With `use_settings`, the settings CAD_PROD_DEFA_… read once (numbers read with either decimal
// mark); without, the fixed values.
Defaults read_defaults(bool use_settings);

struct ItemRequest {
  std::int64_t prod_id = 0;
  std::string code;     // the grid's `Codigo Forn`: the product code without a pattern
  std::string pattern;  // the code pattern's key; empty: the item's own code
  std::string family, factory;
  bool strip_zeros = false;  // the reference without leading zeros
  store::Issuer kind = store::Issuer::Supplier;
  std::string issuer_key;  // empty: no reference row
};

struct ItemOutcome {
  std::string product;  // the new key; empty when the item was passed over
  std::string reason;   // why it was passed over
};

// One transaction: the new product, its reference and its stock rows. An item whose code is a
// product's already (without a pattern) or whose staged row is gone is passed over with the
// reason; a failure raises with nothing of the item written.
ItemOutcome register_item(db::Connection& conn, const ItemRequest& item, const Defaults& d);

}  // namespace purchasing::xml_import::auto_registration
