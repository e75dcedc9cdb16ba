// The fiscal facts of the products of one outgoing document: each product's own fiscal columns
// and the fiscal histories linked to it (Product_Historicos_Fiscais joined to
// Historicos_Fiscais) for any movement type or for the document's. Each product is read with one
// query the first time an item asks for it and kept for the rest of the calculation, so the
// stages that consult it (ICMS, codes, substitution, CFOP) never query per item.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace db {
class Connection;
class Recordset;
}  // namespace db

namespace fiscal::nf {

// One fiscal history linked to a product.
struct ProductHistoryRow {
  long hifs_id = 0;       // prhi_hifs_id
  std::string uso;        // prhi_uso, trimmed: "S", "D", "F" or a state
  std::string moty_fkey;  // prhi_moty_fkey, trimmed; empty for any movement type
  // Every column of the Historicos_Fiscais row, by lower-case name.
  std::map<std::string, db::Value, std::less<>> columns;

  // The column's value; Empty when the row has no such column.
  db::Value column(std::string_view name) const;
};

// A product's fiscal columns and its histories, in the order they were linked (prhi_seq).
struct ProductFiscal {
  bool found = false;  // the Product row exists
  // The product's columns, by lower-case name (prod_service, prod_defa_tax1, ...).
  std::map<std::string, db::Value, std::less<>> columns;
  std::vector<ProductHistoryRow> histories;

  // The product column's value; Empty when the product or the column is missing.
  db::Value column(std::string_view name) const;
  // The product column as trimmed text; "" when missing or null.
  std::string text(std::string_view name) const;
};

// The product fiscal history lookup: the trimmed value of `column` in the first history whose
// use fits the operation. Interstate: the histories for `destination_state` first and, when
// they give no value, those for "F" or "S"; within the state those for "D" or "S". Uses compare
// without regard to case. "" when no history gives a non-blank value.
std::string history_value(const ProductFiscal& product, std::string_view column, bool interstate,
                          std::string_view destination_state);

// The history that gives a product's substitution settings: interstate, the first for
// `destination_state`, and only when the product has none at all, the first for "F" or "S";
// within the state the first for "D" or "S". A history counts even when its columns are blank.
// nullptr when none fits.
const ProductHistoryRow* substitution_history(const ProductFiscal& product, bool interstate,
                                              std::string_view destination_state);

// Per-document cache of ProductFiscal, for one movement type.
class ProductFiscalCache {
 public:
  // Each query sent also adds one to `*counter` when given (the calculation's round trips).
  ProductFiscalCache(db::Connection& connection, std::string moty_pkey, long* counter = nullptr);

  // The product's facts, read with one query on first use; a key without a product gives
  // found == false (its histories are still read).
  const ProductFiscal& product(const std::string& prod_pkey);
  // Reads the facts of every key not read yet with one query (a document's items at once).
  void load(const std::vector<std::string>& prod_pkeys);
  // For a caller that reads the products with its own rows (a join to the Product table):
  // the columns the facts hold as a SELECT list over the table's `alias` ("p.prod_service,
  // ..."), their positions in that caller's result (empty when it lacks one), and the columns
  // of its current row taken for a found key. load() then reads only that key's histories; a
  // key already read is kept as it was.
  static std::string select_list(std::string_view alias);
  static std::vector<int> column_positions(const db::Recordset& rs);
  void put_columns(const std::string& prod_pkey, const db::Recordset& rs,
                   const std::vector<int>& positions);
  // The facts already read for the key, without a query; nullptr when they were not.
  const ProductFiscal* find(const std::string& prod_pkey) const;
  // The movement type whose histories it reads, as given.
  const std::string& moty_pkey() const { return moty_pkey_; }

  // How many queries the cache has sent.
  long queries() const { return queries_; }

 private:
  db::Connection* connection_;
  std::string moty_pkey_;
  long* counter_;
  // Reads the keys' facts (`with_product`) or, for keys of known_columns_, their histories.
  void read(const std::vector<std::string>& keys, bool with_product);

  std::map<std::string, ProductFiscal> products_;
  // Given columns whose histories are not read yet.
  std::map<std::string, ProductFiscal> known_columns_;
  long queries_ = 0;
};

}  // namespace fiscal::nf
