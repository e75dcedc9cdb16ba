// A product's 48 extension fields (16 texts, 16 numbers, 16 dates) in its one
// Product_Extensao row. The save is an upsert on the product's key, so two workstations saving
// a product's first row never make two; an existing row gets only the fields changed since it
// was read, so what another user or the mass change wrote meanwhile to other fields stays.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace products::extension {

constexpr int kFields = 16;

struct Values {
  std::array<std::string, kFields> texts;  // trimmed
  std::array<vb::Currency, kFields> numbers;
  std::array<std::optional<vb::DateTime>, kFields> dates;
  bool operator==(const Values&) const = default;
};

// The product's code (trimmed) and description; nothing when there is no such product.
struct ProductHeader {
  std::string code, description;
};
std::optional<ProductHeader> product_header(db::Connection& conn, const std::string& key);

// What the form shows when it opens, read in one statement: the product (nothing when there is
// no such product), its row (nothing when it has none) and the installation's names of the
// fields in use, by column ("prext_varchar_01").
struct Opened {
  std::optional<ProductHeader> header;
  std::optional<Values> values;
  std::map<std::string, std::string> names;
};
Opened open(db::Connection& conn, const std::string& product);
// The stored row; nothing when the product has none.
std::optional<Values> load(db::Connection& conn, const std::string& product);

// Writes the values: a new row holds all 48; an existing one gets the fields that differ from
// `read` (what load gave when the form opened; nothing: every field). Dates keep no time.
void save(db::Connection& conn, const std::string& product, const Values& values,
          const std::optional<Values>& read);

// "prext_varchar_07" and the like: the column of field `index` (0 to 15) of a family.
std::string text_column(int index);
std::string number_column(int index);
std::string date_column(int index);

}  // namespace products::extension
