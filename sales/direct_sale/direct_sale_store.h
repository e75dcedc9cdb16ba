// The statements of the direct-sale (one-off) products: the family they belong to, the lists
// their form offers, the product row with its fiscal history, supplier reference and
// preferred quotation, and the reading back of a saved one. Writes run inside the caller's
// transaction on the connection given.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace sales::direct_sale {

inline constexpr const char* kFamilyL3 = "01999999";

// Creates the family levels "0199", "019999" and "01999999" ("VENDA DIRETA") that are
// missing; a level another workstation created meanwhile is left as it is.
void ensure_family(db::Connection& conn);

struct ListEntry {
  std::string text, key;
};
// The lists of the form, each in its order: code patterns for direct-sale products, units,
// ICMS origins and situations, PIS, COFINS and IPI situations, fiscal histories, SPED item
// types and the designers already used.
std::vector<ListEntry> code_patterns(db::Connection& conn);
std::vector<ListEntry> units(db::Connection& conn);
std::vector<ListEntry> origins(db::Connection& conn);
std::vector<ListEntry> icms_situations(db::Connection& conn);
std::vector<ListEntry> pis_situations(db::Connection& conn);
std::vector<ListEntry> cofins_situations(db::Connection& conn);
std::vector<ListEntry> ipi_situations(db::Connection& conn);
std::vector<ListEntry> fiscal_histories(db::Connection& conn);
std::vector<ListEntry> sped_types(db::Connection& conn);
std::vector<std::string> designers(db::Connection& conn);

// A manufacturer or a supplier found by its key.
struct Party {
  std::string key, code, description;
};
std::optional<Party> factory(db::Connection& conn, const std::string& key);
std::optional<Party> supplier(db::Connection& conn, const std::string& key);

// What the form writes into the product row.
struct ProductFields {
  std::string key;  // empty for a new product
  std::string bar_code, family, company, user;
  std::string description, technical, factory, unit;
  double sell_price = 0, buy_price = 0;
  double icms = 0, ipi = 0, iss = 0, icms_base = 0, pis = 0, cofins = 0;
  bool service = false;
  std::string origin, icms_situation, ncm;
  std::string pis_cst, cofins_cst, ipi_cst, sped_type;  // empty: NULL
  std::string dimensions, finishing, designer;
};
// True when a product other than `except` holds the code.
bool code_taken(db::Connection& conn, const std::string& bar_code, const std::string& except);
void insert_product(db::Connection& conn, const ProductFields& p);
// False when no product has the key.
bool update_product(db::Connection& conn, const ProductFields& p);
// The purchase price stored with the product.
double stored_buy_price(db::Connection& conn, const std::string& key);
void insert_fiscal_history(db::Connection& conn, const std::string& product, int history,
                           const std::string& use);
// Replaces the supplier's quotations and reference of the product by a preferred quotation at
// the price (and the reference, when not blank).
void replace_supplier(db::Connection& conn, const std::string& product, const std::string& supplier,
                      double price, double ipi, double icms, const std::string& reference,
                      const std::string& user);
// The supplier's quotations and reference of the product are removed.
void remove_supplier(db::Connection& conn, const std::string& product, const std::string& supplier);

// A saved product as the form shows it.
struct LoadedProduct {
  ProductFields fields;
  std::string alias, preferred_supplier, supplier_reference;
};
std::optional<LoadedProduct> load_product(db::Connection& conn, const std::string& key);

}  // namespace sales::direct_sale
