// The store of one outgoing document item as its detail dialog shows and writes it
// (Fiscal_Document_Out_Item with its IBS/CBS row in Fiscal_Document_Out_Item_IBSCBS): the read
// of an item with its product, the document context of a new item, the code lists and the
// look-ups of the checks, and the save. A save writes the item and its IBS/CBS row in one
// transaction; a new item's key comes from the core's numbering under that transaction, so two
// workstations never take the same key.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace invoicing::subforms::item {

// One item read for the dialog: every column of the item, of its IBS/CBS row (Null when it has
// none) and the product's NCM (`prod_fisc_clas`), looked up by name in any case.
class ItemRow {
 public:
  explicit ItemRow(db::Recordset rs) : rs_(std::move(rs)) {}
  db::Value operator[](const char* column) const { return rs_.Fields(column).Value(); }
  // The column trimmed, a Null as an empty text.
  std::string text(const char* column) const;

 private:
  db::Recordset rs_;
};

// The item with that key, when it and its product exist.
std::optional<ItemRow> load_item(const std::string& fiot_pkey);

// What a new item of the document is priced and taxed with; empty texts (and false) for what
// the document, or its extension row, does not hold.
struct DocumentContext {
  std::string moviment_type, customer, state, country, site;
  bool final_consumer = false;
};
DocumentContext document_context(const std::string& fiou_pkey);

// The code lists of the dialog, each in its order (the CSOSN by description).
enum class CodeList {
  Origin,
  IcmsSituation,
  Csosn,
  IpiSituation,
  PisSituation,
  CofinsSituation,
  IbsCbsSituation
};
struct CodeEntry {
  std::string code, description;
};
std::vector<CodeEntry> code_list(CodeList list);
// Every list at once, in one statement, indexed by CodeList.
std::vector<std::vector<CodeEntry>> all_code_lists();
// The current classifications of an IBS/CBS situation, distinct, by code.
std::vector<CodeEntry> classifications(const std::string& situation);
// Whether the situation admits the rate-reduction group, and the classification the
// regular-taxation group (the first row by key decides for a code listed again).
bool situation_admits_reduction(const std::string& situation);
bool classification_admits_regular(const std::string& classification);
// Whether the code is a key of the list's table (what the save's checks ask).
bool is_code(CodeList list, const std::string& code);
// Whether the product of that code is inactive; products of the direct-sale family do not count.
bool product_inactive(const std::string& bar_code);

// The product columns a new item takes: its card for the dialog and its tax defaults.
struct ProductCard {
  std::string bar_code, description, unit;
};
std::optional<ProductCard> product_card(const std::string& prod_pkey);
struct ProductTaxDefaults {
  db::Value icms, icms_base, ipi, iss;
  std::string origin, situation, ncm;
  bool service = false;
};
std::optional<ProductTaxDefaults> product_tax_defaults(const std::string& prod_pkey);

// Columns and their values, in the order they are written. The names are the program's own.
using Columns = std::vector<std::pair<std::string, db::Value>>;

struct ItemSave {
  std::string fiot_pkey;  // empty: a new item
  std::string fiou_pkey, prod_pkey;
  db::Value qty, unit_price;  // a new item's only
  Columns columns;            // written on every save
  // The IBS/CBS row's columns; none: the item's row is removed.
  std::optional<Columns> ibscbs;
};
// Writes the item and its IBS/CBS row in one transaction and returns the item's key: a new
// item is inserted under the next "##" key with its product's and document seller's columns
// and sequence "001"; a loaded item is updated (nothing when it no longer exists, and then no
// IBS/CBS row is written: the key returned is empty).
std::string save_item(const ItemSave& save);

// "##" and the number zero-filled to 32 digits.
std::string item_key(std::int64_t number);

}  // namespace invoicing::subforms::item
