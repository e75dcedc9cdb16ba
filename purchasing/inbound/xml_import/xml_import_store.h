// The statements of the supplier NF-e XML import: the staged NF-e it shows (header, issuer,
// recipient, totals and the item query of the grid), the issuer found by its CNPJ or CPF, the
// inbound documents already entered, the issuer's product references that match, link and
// unlink the items, the movement types it offers, and the import's write-back of the decisions
// into the staged items and the references, in one transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace purchasing::xml_import::store {

// Whose NF-e it is: a supplier's (Distributor, Distributor_Product) or a customer's returning
// goods (Customer, Customer_Product).
enum class Issuer { Supplier = 1, Customer = 2 };

struct StagedHeader {
  std::string numero, serie, chave, natureza, tipo;  // tipo: ide_tpNf, trimmed
  db::Value emissao;                                 // ide_dEmi, Null when missing
};
std::optional<StagedHeader> header(db::Connection& conn, std::int64_t ide_id);
// The staged NF-e is in use: its staging time is renewed, so the start-up's clean-up of
// staged NF-e a day old leaves it to the import working on it.
void keep_staged(db::Connection& conn, std::int64_t ide_id);

// The issuer (NFE_Emit) or the recipient (NFE_Dest), each text trimmed.
struct StagedParty {
  std::string document, name, street, number, district, zip, city, state;
  // The issuer's further values, for its registration.
  std::string trade_name, state_registration, city_registration, complement, city_code, phone;
};
std::optional<StagedParty> issuer(db::Connection& conn, std::int64_t ide_id);
std::optional<StagedParty> recipient(db::Connection& conn, std::int64_t ide_id);

// NFE_Total's values in the order of the form's fields: vBC, vIcms, vBcST, vST, vIPI, vProd,
// vFrete, vSeg, vOutro, vDesc, vNF, vPIS, vCOFINS, vII (Null stays Null).
std::optional<std::vector<db::Value>> totals(db::Connection& conn, std::int64_t ide_id);

// A total of the staged NF-e's header that is not, to the cent, what its items add up to.
struct TotalDifference {
  std::string caption;  // "Valor dos produtos (vProd)"
  vb::Currency header, items;
};
// Every total of the header weighed against the sum of the items' amounts (the document's
// total against the products less discounts and exemptions plus ST, FCP-ST, freight, insurance,
// other expenses, import tax, IPI and IPI returned); none when the header has no totals.
std::vector<TotalDifference> total_differences(db::Connection& conn, std::int64_t ide_id);

// The name of the city of an IBGE code ("" when unknown).
std::string city_name(db::Connection& conn, const std::string& ibge_code);

// The item query: one row per staged item in item order, the grid's 75 columns in order.
db::Recordset items(db::Connection& conn, std::int64_t ide_id);
inline constexpr int kItemColumns = 75;

// The party whose CNPJ or CPF, reduced to its digits, is `digits`; the first by key; empty
// when none (or when `digits` is empty).
std::string party_by_document(db::Connection& conn, Issuer kind, const std::string& digits);

// Inbound documents of the party with that series and number (zero-filled to 10).
long documents_entered(db::Connection& conn, Issuer kind, const std::string& party_key,
                       const std::string& serie, const std::string& numero);
// The number of the inbound document that already carries the access key, if any.
std::optional<std::string> document_with_access_key(db::Connection& conn,
                                                    const std::string& access_key);

// The issuer's reference of code `refe` to an active product that is not a grade child.
struct Reference {
  std::string product, code, description;  // prod_pkey, prod_bar__code, prod_desc (trimmed)
  std::string unit;                        // prod_unit
  std::string moty_key, moty_code, moty_desc;
  db::Value factor;  // the stored conversion factor (Null when none)
};
// For each code given, its reference, or nullopt; in one statement.
std::vector<std::optional<Reference>> references(db::Connection& conn, Issuer kind,
                                                 const std::string& issuer_key,
                                                 const std::vector<std::string>& refes);

struct ProductBrief;
// The product the issuer's reference of code `refe` points to, the reference written last
// first (the one a product card has just saved), whatever the product's situation.
std::optional<ProductBrief> product_by_reference(db::Connection& conn, Issuer kind,
                                                 const std::string& issuer_key,
                                                 const std::string& refe);

// A staged item's own values, for a product registered from it.
struct StagedItem {
  std::string cProd, cEAN, xProd, NCM;
};
std::optional<StagedItem> staged_item(db::Connection& conn, std::int64_t prod_id);

struct ProductBrief {
  std::string key, code, description, unit, type;  // trimmed
  long progr_id = 0;
};
std::optional<ProductBrief> product(db::Connection& conn, const std::string& key);
// For each code given, the product whose code (prod_bar__code) it is, the first by key, or
// nullopt; in one statement.
std::vector<std::optional<ProductBrief>> products_by_codes(db::Connection& conn,
                                                           const std::vector<std::string>& codes);

// Stores the issuer's reference `refe` (with its description) to the product, unless that
// reference is there already. False when the table keeps one reference per product and
// customer and the customer has another one to this product: the link stays in the grid only.
bool add_reference(db::Connection& conn, Issuer kind, const std::string& product,
                   const std::string& issuer_key, const std::string& refe,
                   const std::string& description);
// Deletes the issuer's references of code `refe` to the product.
void delete_reference(db::Connection& conn, Issuer kind, const std::string& product,
                      const std::string& issuer_key, const std::string& refe);

// An active movement type usable on inbound documents: its key and "code - description".
struct MovementChoice {
  std::string key, text;
};
std::vector<MovementChoice> inbound_movement_types(db::Connection& conn);
bool movement_requires_order(db::Connection& conn, const std::string& moty_key);

// One item row of the grid as the import writes it.
struct ImportRow {
  std::int64_t prod_id = 0;
  std::string product, moty;  // moty empty: the staged row keeps what it holds
  double quantity = 0, unit_price = 0, factor = 1;
  std::string buoi, buyo;  // empty: NULL
  std::string refe, description;
  int position = 0;  // the row's place in the grid, from 1
  std::string code;  // its `Codigo Sistema`, for the inactive-product message
};

// Why the import was refused under the locks (a product made inactive meanwhile).
struct ImportRefused {
  std::string message;
};

// One transaction: the staged items of `ide_id` are locked and written, the products locked in
// key order and re-checked (active), the issuer's references of each row's code given its
// movement type and factor, the grade children of a linked grade parent given the row's
// reference, and the products of this NF-e classified "0000.00.00" given the XML's NCM.
// Raises ImportRefused (nothing written) for a product that is not active any more, or when
// the staged items are gone (cleaned up meanwhile).
void import_rows(db::Connection& conn, std::int64_t ide_id, Issuer kind,
                 const std::string& issuer_key, const std::vector<ImportRow>& rows);

// A supplier's product code trimmed and without its leading zeros (all zeros stay as they are),
// written back into `code` and returned.
std::string strip_leading_zeros(std::string& code);

}  // namespace purchasing::xml_import::store
