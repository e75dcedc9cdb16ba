// The statements of the new assembled product dialog: its lists, the look-ups of its code
// fields, the product it loads for changes and the save of the product with its empty sheet
// header, in one transaction with the product's key and code numbered under lock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace products::technical_sheet::new_product {

struct Entry {
  std::string key;
  std::string text;
};
std::vector<Entry> code_patterns(db::Connection& conn);   // key: paco_code
std::vector<Entry> product_types(db::Connection& conn);   // key: tipr_code
std::vector<Entry> tax_situations(db::Connection& conn);  // key: sitr_code
std::vector<Entry> tax_origins(db::Connection& conn);     // key: stra_pkey

// The description a code field shows for a code; none when no row has it.
enum class Register { Factory, FiscalClass, Unit, Family };
std::optional<std::string> describe(db::Connection& conn, Register what, const std::string& key);

struct Fields {
  std::string pattern;  // paco_code, new products only
  std::string type;     // tipr_code, "" for none
  std::string description;
  std::string technical;
  std::string family;   // company code + six-character family code
  std::string factory;  // company code + manufacturer code
  std::string fiscal_class;
  std::string unit;
  std::string origin;     // first character of the origin entry
  std::string situation;  // first two characters of the situation entry
  double icms = 0;
  double icms_base = 0;
  double ipi = 0;
  bool phantom = false;
};
// A product as the dialog shows it for changes; none when it does not exist.
struct Loaded {
  std::string code;
  Fields fields;
  std::optional<bool> phantom;  // none when the product has no sheet
};
std::optional<Loaded> load(db::Connection& conn, const std::string& product);

// The next code of the code pattern (its paco_code) that no product has, tried five times;
// `free` false when every try was taken. Nothing is reserved.
struct CodePreview {
  std::string code;
  bool free = false;
};
CodePreview preview_code(db::Connection& conn, const std::string& pattern);

enum class SaveOutcome { Saved, NoFreeCode, Missing };
struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Saved;
  std::string key;
  std::string code;
};
// A new product (empty `product`) or a change of one: its sheet header made when it has none,
// or the phantom flag of its header written. Nothing is kept unless Saved.
SaveResult save(db::Connection& conn, const std::string& product, const Fields& f);

}  // namespace products::technical_sheet::new_product
