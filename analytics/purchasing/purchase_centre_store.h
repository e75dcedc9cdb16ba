// The statements of the purchase information centre: the product and supplier lists its
// filters find and the look-ups of its pick fields. Every value typed or picked enters as a
// parameter; typed texts are looked for literally (their "%" and "_" match themselves).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace analytics::purchase_centre {

struct ProductFilter {
  enum class Kind { None, Products, Manufacturers, CustomerReference, CodeRange, Description };
  enum class Attributes { Any, With, Without };
  Kind kind = Kind::None;
  std::vector<std::string> keys;   // Products, Manufacturers; none means no restriction
  std::string text;                // CustomerReference (as typed), Description (trimmed)
  std::string code_from, code_to;  // CodeRange, trimmed; compared as texts
  Attributes attributes = Attributes::Any;
  bool mark_attributes = false;  // a column `prat_pkey`: 'A' for a product with attributes
};
// Products that are not of the paint-tinting system, each once, by code. Columns: prod_pkey,
// prod_bar__code, prod_desc, fact_desc, prod_unit, prod_sell_price, prod_sell_pric2,
// prod_sell_pric3, prod_defa_tax2, prod_buy__pric, prod_min__qty, prod_max__qty,
// prod_peso_bruto, prod_peso_liquido, prod_trib_situ, prod_fisc_clas, prod_defa_tax1,
// prod_defa_tax1_base, prod_list_pric, prod_list_disc, prod_buy__perc_ipi,
// prod_buy__perc_icms, prod_buy__perc_others, prod_type, and prat_pkey when the attributes
// are filtered or marked.
db::Recordset find_products(db::Connection& conn, const ProductFilter& filter);

struct SupplierFilter {
  enum class Kind { None, Suppliers, TradeName, CompanyName };
  Kind kind = Kind::None;
  std::vector<std::string> keys;  // Suppliers
  std::string text;               // TradeName, CompanyName, trimmed
};
// Columns: dist_pkey, dist_code, dist_desc, dist_alia, dist_phon; by code.
db::Recordset find_suppliers(db::Connection& conn, const SupplierFilter& filter);

struct Found {
  std::string key;
  std::string code;
  std::string description;
};
// The record of a key (the pick fields' searches) or of a typed code (the company's key
// followed by the code for suppliers, manufacturers and families; the key itself for product
// types; the bar code for products).
std::optional<Found> supplier_by_key(db::Connection& conn, const std::string& key);
std::optional<Found> product_type_by_key(db::Connection& conn, const std::string& key);
std::optional<Found> family_by_key(db::Connection& conn, const std::string& key);
std::optional<Found> factory_by_key(db::Connection& conn, const std::string& key);
std::optional<Found> product_by_key(db::Connection& conn, const std::string& key);
std::optional<Found> product_by_code(db::Connection& conn, const std::string& bar_code);

}  // namespace analytics::purchase_centre
