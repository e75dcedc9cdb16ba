// The product card's reads and writes of the `Product` row: the row with its extension texts
// as one set of values by column, and the INSERT or UPDATE of the columns the card writes,
// every value bound as a parameter, and the choice lists the card fills on opening. The writes
// need the caller's open transaction.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace products {

// A product row by lower-case column name (the extension texts included).
using ProductRow = std::map<std::string, db::Value>;
// Column values to write, column names as the program writes them (never outside input).
using ColumnValues = std::vector<std::pair<std::string, db::Value>>;

// The product of `key` with `prext_varchar_01` and `prext_varchar_02` of its extension row
// (Null without one) and, as `voq_user_desc`, the name of the user of its last change; nullopt
// when no product has the key.
std::optional<ProductRow> read_product(db::Connection& conn, const std::string& key);
// read_product's statement, to be sent with others (db::Connection::open_together), and the
// row it reads from that statement's recordset.
db::Connection::Read product_read(const std::string& key);
std::optional<ProductRow> product_row_of(db::Recordset rs);

// Inserts the new product `key` of company `company` with the values given, its creation and
// change dates, short code and zeroed purchase history set by the server. Needs a transaction.
// Both raise security::AccessDenied, before writing, when the session user lacks the insert
// (edit) right on the product card.
void insert_product(db::Connection& conn, const std::string& key, const std::string& company,
                    const ColumnValues& values);
// Updates the values given of the product `key`, and its change date by the server's clock;
// columns not given keep what they hold.
void update_product(db::Connection& conn, const std::string& key, const ColumnValues& values);

// The product's replacement cost (`prod_buy__pric`), stored as given.
void set_replacement_cost(db::Connection& conn, const std::string& key, double cost);

// The product's sale price of one list (1 to 10) and the markup it was formed with, as given.
void set_list_price(db::Connection& conn, const std::string& key, int list, double price,
                    double markup);

// The stored sale prices of lists 1 to 10 (0 for a product not stored yet).
std::vector<db::Value> stored_sale_prices(db::Connection& conn, const std::string& key);

// The extension texts of the product: its extension row updated, or inserted when missing.
void write_extension(db::Connection& conn, const std::string& key, const std::string& text1,
                     const std::string& text2);

// The key of the product whose code is `code`; empty when none.
std::string product_key_by_code(db::Connection& conn, const std::string& code);
// The same of several codes in one read: each code given that names a product, with its key.
std::map<std::string, std::string> product_keys_by_codes(db::Connection& conn,
                                                         const std::vector<std::string>& codes);
// Stores the picture in slot 1 (`prod_picture_small`) or 2 (`prod_picture_large`, also any
// other slot) of the product, replacing what it held; false when no product has the key.
bool store_product_picture(db::Connection& conn, const std::string& key, int slot,
                           const vb::Bytes& picture);

// The card's choice lists, each a recordset of the key in field 0 and the description in
// field 1, in the order the card shows them.
db::Recordset situacao_tributaria_a_list(db::Connection& conn);
db::Recordset situacao_tributaria_list(db::Connection& conn);
db::Recordset simples_nacional_cson_list(db::Connection& conn);
db::Recordset unit_measure_list(db::Connection& conn);
db::Recordset product_type_list(db::Connection& conn);
db::Recordset sped_tipo_item_list(db::Connection& conn);
db::Recordset monetary_list(db::Connection& conn);
db::Recordset cst_pis_list(db::Connection& conn);
db::Recordset cst_cofins_list(db::Connection& conn);
db::Recordset cst_ipi_list(db::Connection& conn);
db::Recordset enquadramento_ipi_list(db::Connection& conn);
db::Recordset extinguishing_agent_list(db::Connection& conn);
// The code schemas that are not of disposable codes.
db::Recordset code_schema_list(db::Connection& conn);
db::Recordset product_line_list(db::Connection& conn);
db::Recordset tool_list(db::Connection& conn);

// The distinct non-blank designers of the products, trimmed, in field 0.
db::Recordset product_designers(db::Connection& conn);
// The price formulas by name: key, name, kind ("CR" or "PV") and the default flag.
db::Recordset price_formulas(db::Connection& conn);

}  // namespace products
