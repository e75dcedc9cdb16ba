// The product card's reads and writes of its similar products and of its own prices per
// service, and its look-ups by code (the customers' and suppliers' codes of a product are in
// party_product_store.h). Every key and value is a
// parameter; the saves run inside the caller's transaction.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace products {

// One similar product.
struct SimilarRow {
  std::string code;         // prod_bar__code, trimmed
  std::string description;  // prod_desc, trimmed
  std::string key;          // prod_pkey
};
std::vector<SimilarRow> load_similars(db::Connection& conn, std::string_view product_key);
// Its statement, to be sent with others (db::Connection::open_together), and the rows read
// from that statement's recordset.
db::Connection::Read similars_read(std::string_view product_key);
std::vector<SimilarRow> similars_of(db::Recordset rs);
void save_similars(db::Connection& conn, std::string_view product_key,
                   const std::vector<std::string>& similar_keys);
// Inside the caller's transaction: the product's similar products become at most the one
// whose code is `code`, held in `warehouse` in `quantity`; none when no product has the code.
void save_associated_product(db::Connection& conn, std::string_view product_key,
                             std::string_view code, std::string_view warehouse, double quantity);

// One service's price of the product; a price of 0 or less is not stored.
struct OwnServicePrice {
  std::string service_key;
  double price = 0;
};
// Inside the caller's transaction: the product's own service prices (not those of contract
// customers) become exactly the positive prices of `prices`, each to two decimals.
void save_service_prices(db::Connection& conn, std::string_view product_key,
                         const std::vector<OwnServicePrice>& prices);

// A product found by its code (prod_bar__code) or its key.
struct ProductRef {
  std::string key;
  std::string code;
  std::string description;
};
std::vector<ProductRef> find_product_by_code(db::Connection& conn, std::string_view code);

// The key of the first (0) or last (1) product by `column` (prod_bar__code or prod_desc), or of
// the one just before (2) or after (3) `value`; empty when there is none.
std::string find_neighbour_product_key(db::Connection& conn, int direction,
                                       const std::string& column, const std::string& value);

// The first fiscal classification of an NCM: clfi_desc, clfi_icms_perc, clfi_icms_perc_base,
// clfi_ipi_perc.
db::Recordset read_ncm_classification(db::Connection& conn, const std::string& ncm);

}  // namespace products
