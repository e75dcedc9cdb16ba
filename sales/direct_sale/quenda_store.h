// The statements of the custom-made product form of one installation: its product guide
// (`QUENDA_Produtos_Guia`: the types, names, lines and designers each supplier offers), the
// product types and lines, and what that form keeps of a product besides the direct-sale
// columns (type, line, measures, the name and additional information of its extension row).
// Writes run inside the caller's transaction on the connection given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "sales/direct_sale/direct_sale_store.h"

namespace sales::direct_sale::quenda {

// The product types: every one for an empty supplier, else those of the supplier's guide rows;
// ordered by their description.
std::vector<ListEntry> product_types(db::Connection& conn, const std::string& supplier);
int guide_rows(db::Connection& conn, const std::string& supplier);
// The names of the guide rows of the supplier and type, by name (a name twice is listed twice).
std::vector<std::string> guide_names(db::Connection& conn, const std::string& supplier,
                                     const std::string& type);
// Every product line, or (with a supplier) those of the guide rows of the supplier, type and
// name; ordered by name.
std::vector<ListEntry> product_lines(db::Connection& conn, const std::string& supplier = {},
                                     const std::string& type = {}, const std::string& name = {});
// The designers of the supplier's guide rows of the type, trimmed, none empty.
std::vector<std::string> guide_designers(db::Connection& conn, const std::string& supplier,
                                         const std::string& type);
// The code pattern of disposable products; empty when none is flagged.
std::string disposable_pattern(db::Connection& conn);

// What the form keeps of a product besides the direct-sale columns.
struct QuendaFields {
  std::string type, line;  // empty: NULL
  double width = 0, depth = 0, height = 0;
  std::string name, extra;     // of the extension row
  bool has_extension = false;  // the product has an extension row (on loading)
};
std::optional<QuendaFields> load_quenda_fields(db::Connection& conn, const std::string& key);
void write_quenda_fields(db::Connection& conn, const std::string& key, const QuendaFields& q);
// The replacement cost of the product.
void write_cost(db::Connection& conn, const std::string& key, double cost);
// The product's level-3 family; empty when the product is missing.
std::string product_family(db::Connection& conn, const std::string& key);

}  // namespace sales::direct_sale::quenda
