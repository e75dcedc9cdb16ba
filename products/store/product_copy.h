// Copies of a product's row with some columns set instead of copied: the way grade children
// and extinguisher and cylinder service products are created. The column list is read once
// per ProductCopy; values enter the statement as parameters.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace products {

// A column given a value instead of the source's: `expression` is SQL written by the program
// (NULL, GETDATE(), a server function) or, when empty, the bound `value`.
struct CopiedColumn {
  std::string column;
  db::Value value{};
  std::string expression{};
};

class ProductCopy {
 public:
  explicit ProductCopy(db::Connection& conn);

  // Product's columns in the table's order.
  const std::vector<std::string>& columns() const { return columns_; }

  // Inserts a copy of `source` with the columns given replaced; the other columns keep the
  // source's values. Returns the number of rows inserted (0 when the source does not exist).
  std::int64_t insert(const std::string& source, const std::vector<CopiedColumn>& replaced);

 private:
  db::Connection& conn_;
  std::vector<std::string> columns_;
  std::vector<std::string> types_;  // each column's type name, as the catalog names it
};

// Copies the first two extension texts and the supplier references of `source` to `target`
// (none when the source has none).
void copy_extension_and_supplier_codes(db::Connection& conn, const std::string& source,
                                       const std::string& target);

// The text cut to at most `n` characters (not bytes).
std::string left_chars(const std::string& text, std::size_t n);

}  // namespace products
