// The statements of the confection wizard: its lists, the search of confected products, the
// look-ups of its code fields, the loading of a confection (its sheet with the base line, or a
// confection of the older composition model) and the save of the sheet with its product and
// logs, in one transaction with the product's key and code numbered under lock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace production::confection {

// The warehouse whose free stock the item lines show.
inline constexpr const char* kMainWarehouse = "11111111-1111-1111-1111-111111111111";

struct Entry {
  std::string key;
  std::string text;
};
struct Lists {
  std::vector<Entry> code_patterns;  // key: paco_code
  std::vector<Entry> product_types;  // key: tipr_code
  std::vector<Entry> origins;        // key: stra_pkey
  std::vector<Entry> situations;     // key: sitr_code
  std::vector<Entry> pis, cofins, ipi;
  std::vector<Entry> splices;  // key: cfcte_id; text "grupo - nome" or the name alone
};
Lists lists(db::Connection& conn);

// A confected product of the start page's list: its sheet has a base line, or it still has a
// composition of the older model (`legacy` when it has no base line).
struct Found {
  std::string code;
  std::string description;
  std::string sheet;
  std::string older;
  std::string product;
  bool legacy = false;
};
// The products whose code (`by_code`) or description begins with `text`, the pattern's
// wildcards kept, in the order of that column.
std::vector<Found> search(db::Connection& conn, const std::string& text, bool by_code);

// An assembled product of the assembly wizard's start page: it has a sheet without a base line.
std::vector<Found> search_assembled(db::Connection& conn, const std::string& text, bool by_code);

// A product as the code fields show it and the defaults of the product page take it.
struct ProductInfo {
  std::string key, code, description, unit, unit_description;
  vb::Currency buy_price;
  std::string family, fiscal_class, origin, situation, pis, cofins, ipi, factory;
};
std::optional<ProductInfo> product_by_code(db::Connection& conn, const std::string& code);
std::optional<ProductInfo> product_by_key(db::Connection& conn, const std::string& key);

struct Splice {
  std::string abbreviation;
  std::string description;
  double addition = 0;  // metres added to the base length
};
std::optional<Splice> splice(db::Connection& conn, long id);

bool factory_exists(db::Connection& conn, const std::string& key);

// The description a code field shows: a family (its code after the company code), a fiscal
// class or a unit; empty when none has the code.
enum class Register { Family, FiscalClass, Unit };
std::string describe(db::Connection& conn, Register what, const std::string& code);

// The unit cost of a product from its composition of the older model: the base product's
// replacement cost times the base quantity and, when above zero, the length and the width (a
// negative dimension gives no base cost), plus the items (quantity times the size when above
// zero times their replacement cost), plus the added cost. 0 without a composition.
vb::Currency older_composition_cost(db::Connection& conn, const std::string& product);

// The free stock of a product in the main warehouse.
double free_stock(db::Connection& conn, const std::string& product);

// The base line of a confection.
struct Base {
  std::string product;  // prod_pkey
  double qty = 1;
  double length = 0;  // without the splice
  double splice_length = 0;
  double width = 0;
  std::optional<long> splice;
  double total = 0;  // quantity of base product per confected unit
  vb::Currency unit_cost;
};
// An item line. `qty` is the number of pieces when `size` > 0, else the plain quantity.
struct Line {
  std::string product;
  std::string orientation;  // "C", "L", "N" or empty
  std::optional<double> centre;
  std::string centre_text;  // as the older model stored it
  double qty = 0;
  double size = 0;
  vb::Currency unit_cost;
  vb::Currency cost;
  std::string memo;
  // Shown with the line.
  std::string description;
  double free = 0;
};
// What the product page shows of the product being altered.
struct ProductFields {
  std::string type, family, family_description, description, alias, fiscal_class,
      fiscal_description, unit, unit_description, origin, situation, pis, cofins, ipi;
  double icms = 0, icms_base = 0, ipi_rate = 0, pis_rate = 0, cofins_rate = 0;
  double gain[4] = {0, 0, 0, 0};
  std::string technical;
};
// A customer's contract price and own reference of the product.
struct CustomerPrice {
  std::string customer;  // cust_pkey
  std::string alias;
  vb::Currency price;
};
struct CustomerReference {
  std::string customer;  // cust_pkey
  std::string alias;
  std::string reference;
  std::string description;
};
// The alias of the customer whose key is the company code and `code` (six digits); none when
// no customer has it.
std::optional<std::string> customer_alias(db::Connection& conn, const std::string& key);

struct Loaded {
  ProductInfo base_product;
  Base base;
  std::vector<Line> lines;
  std::string memo;
  vb::Currency expenses;
  std::string pattern_key;  // prmo_paco_fkey or prco_paco_fkey
  std::optional<ProductFields> product;
  std::vector<CustomerPrice> prices;
  std::vector<CustomerReference> references;
};
// The confection of `sheet` (older empty) or of the older composition `older`, with the page
// of `product`; none when the header, base line or composition is missing.
std::optional<Loaded> load(db::Connection& conn, const std::string& sheet, const std::string& older,
                           const std::string& product);

// The assembly of `sheet` (its lines, notes, expenses and schema) with the page of `product`;
// none when the sheet is missing.
std::optional<Loaded> load_assembly(db::Connection& conn, const std::string& sheet,
                                    const std::string& product);

struct Confection {
  // An assembly has no base line; its lines hold their quantity and size as given.
  bool assembly = false;
  bool creating = true;
  std::string product;  // the product being altered
  std::string sheet;    // the sheet being altered (sheet model)
  std::string older;    // the older composition being moved onto a sheet
  std::string pattern;  // paco_code of the chosen schema; empty keeps the stored one
  std::string base_code;
  Base base;
  std::vector<Line> lines;
  std::string memo;
  vb::Currency expenses;
  // The product.
  std::string type;    // tipr_code, empty for none
  std::string family;  // the family code without the company code
  std::string description, technical, alias, unit, fiscal_class;
  std::string origin, situation, pis, cofins, ipi;  // ipi empty: not subject to IPI
  double icms = 0, icms_base = 0, ipi_rate = 0, pis_rate = 0, cofins_rate = 0;
  double gain[4] = {0, 0, 0, 0};
  vb::Currency price[4];
  vb::Currency final_cost;
  std::vector<CustomerPrice> prices;
  std::vector<CustomerReference> references;
};

enum class SaveOutcome { Saved, NoFreeCode, NoBase, Missing, Changed };
struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Saved;
  std::string sheet;    // prmo_pkey written
  std::string product;  // prod_pkey written
  std::string code;
};
// Nothing is kept unless Saved: Missing when the product being altered is gone, Changed when
// another workstation moved it to another sheet meanwhile, NoBase when no product has the base
// code.
SaveResult save(db::Connection& conn, const Confection& c);

}  // namespace production::confection
