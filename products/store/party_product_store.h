// Customer_Product and Distributor_Product: the codes and descriptions under which customers
// and suppliers know a product. This file holds their statements (a product's deletion clears
// them with its other dependants, product_delete_store.h); the customer and
// supplier registers, built below the products, reach them through
// core/services/product_party_links.h, which install_party_product_links puts in the session.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace products {

// One customer's or supplier's codes of the product (a row of "Máscara do Cliente" or
// "Máscara do Fornecedor").
struct PartyCodeRow {
  std::string party_code;   // cust_code / dist_code
  std::string alias;        // cust_alia / dist_alia, trimmed
  std::string code_mask;    // cusp_refe / disp_refe, trimmed
  std::string description;  // cusp_prod_desc / disp_prod_desc, trimmed
  std::string party_key;    // cust_pkey / dist_pkey
};

enum class PartyKind { Customer, Supplier };

// The product's rows whose customer or supplier still exists (with `missing_parties`, also
// those whose party is gone, with empty code and alias), in the order they were written.
std::vector<PartyCodeRow> load_party_codes(db::Connection& conn, PartyKind kind,
                                           std::string_view product_key,
                                           bool missing_parties = false);
// Its statement, to be sent with others (db::Connection::open_together), and the rows read
// from that statement's recordset.
db::Connection::Read party_codes_read(PartyKind kind, std::string_view product_key,
                                      bool missing_parties = false);
std::vector<PartyCodeRow> party_codes_of(db::Recordset rs);
// Inside the caller's transaction: the product's rows become exactly `rows`.
void save_party_codes(db::Connection& conn, PartyKind kind, std::string_view product_key,
                      const std::vector<PartyCodeRow>& rows);

// A customer's or supplier's code and description (cust_desc / dist_desc), trimmed.
struct PartyName {
  std::string code, description;
};
std::optional<PartyName> find_party(db::Connection& conn, PartyKind kind, const std::string& key);

// One transaction: the product's references of that kind become `rows` (by party), locked on
// the product's row so two workstations saving the same product's references never mix them;
// a party that stays keeps its row and the columns others wrote on it (the supplier document
// import's values), only its code and description change.
void replace_party_references(db::Connection& conn, PartyKind kind, const std::string& product_key,
                              const std::vector<PartyCodeRow>& rows);

// The supplier codes of `source` are copied (new keys) to `target`, in key order.
void copy_supplier_codes(db::Connection& conn, const std::string& source,
                         const std::string& target);
// Every supplier code of the product.
void delete_supplier_codes(db::Connection& conn, const std::string& product_key);

// Every product code the customer has.
void delete_customer_codes(db::Connection& conn, const std::string& customer_key);

// Puts the links the registers call into the session (core::product_party_links()).
void install_party_product_links();

}  // namespace products
