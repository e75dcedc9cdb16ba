// The statements of the sales information centre and of its analysis windows: the seller
// scope of the user, the customer and product lists found by the centre's filters, the
// look-ups of its pick fields and the one change it makes, a product's inactivation. Every
// value from the screens enters as a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace analytics::sales_centre {

// The user's own seller: the seller whose key is the user's employee key; "" when the user
// has no employee or the employee is no seller.
std::string own_seller_key(db::Connection& conn, const std::string& user_key);
// The sellers, by key; only `only_key`'s row when given. Columns: sell_pkey, sell_alia.
db::Recordset sellers(db::Connection& conn, const std::optional<std::string>& only_key = {});

// The customer list's filter; one kind at a time, as the screen's options.
struct CustomerFilter {
  enum class Kind { None, Specific, TradeName, CompanyName };
  Kind kind = Kind::None;
  std::vector<std::string> keys;  // Specific: the kept customers; none means no restriction
  std::string text;               // TradeName, CompanyName: the part looked for, trimmed
};
// Columns: cust_pkey, cust_code, cust_desc, cust_alia, cust_phon; in the server's order.
db::Recordset find_customers(db::Connection& conn, const CustomerFilter& filter);

// The product list's filter; products of the paint-tinting system are never listed, nor
// products made inactive.
struct ProductFilter {
  enum class Kind { None, Products, Manufacturers, CustomerReference, CodeRange, Description };
  enum class Sort { Code, Description };
  Kind kind = Kind::None;
  std::vector<std::string> keys;   // Products, Manufacturers; none means no restriction
  std::string text;                // CustomerReference (as typed), Description (trimmed)
  std::string code_from, code_to;  // CodeRange, trimmed; compared as texts
  Sort sort = Sort::Code;
};
// Columns: prod_pkey, prod_bar__code, prod_desc, fact_desc, prod_unit, prod_sell_price,
// prod_sell_pric2, prod_sell_pric3, prod_defa_tax2, prod_buy__pric.
db::Recordset find_products(db::Connection& conn, const ProductFilter& filter);

// The product type of an inactive product.
inline constexpr const char* kInactiveType = "4";
enum class Inactivation { Done, AlreadyInactive, Missing };
// Makes the product inactive (type '4', no export date) in one transaction that locks its
// row and re-reads its type under the lock.
Inactivation inactivate_product(db::Connection& conn, const std::string& product_key);

struct Found {
  std::string key;
  std::string code;
  std::string description;
  std::string alias;  // a customer's trade name
};
// The first product (by key) of a bar code, with its trimmed key and description.
std::optional<Found> product_by_code(db::Connection& conn, const std::string& bar_code);
// The product of a key, with its trimmed bar code and description.
std::optional<Found> product_by_key(db::Connection& conn, const std::string& product_key);
// The first manufacturer (by key) of a code, and the manufacturer of a key.
std::optional<Found> factory_by_code(db::Connection& conn, const std::string& code);
std::optional<Found> factory_by_key(db::Connection& conn, const std::string& factory_key);
// The level-3 product family of a key, with its trimmed description.
std::optional<Found> family_by_key(db::Connection& conn, const std::string& family_key);
// The customer of a key: code, company name (description) and trade name (alias).
std::optional<Found> customer_by_key(db::Connection& conn, const std::string& customer_key);

// The equipment cross-lists, each row a key and a description (columns k, d): the customers
// linked to an equipment (to any with an empty key), each once, by name; the equipment of a
// customer, of a product, or every equipment, by description; the products used with an
// equipment (with any), each once, by description.
db::Recordset equipment_customers(db::Connection& conn, const std::string& equipment);
db::Recordset equipments(db::Connection& conn, const std::string& customer,
                         const std::string& product);
db::Recordset equipment_products(db::Connection& conn, const std::string& equipment);

// The budget positions. Columns: bupo_pkey, bupo_code, bupo_desc; by code.
db::Recordset budget_positions(db::Connection& conn);

// The movement types that make a document. Columns: moty_pkey, moty_code, moty_desc; by code.
db::Recordset document_movement_types(db::Connection& conn);

}  // namespace analytics::sales_centre
