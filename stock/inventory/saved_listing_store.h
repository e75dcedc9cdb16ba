// The store of saved inventory listings: frozen pictures of one warehouse's stock at a base
// date, kept in the Inventory rows with inve_contagem_real = 0 and their Inventory_Count_1 rows.
// A listing is created whole in one transaction (header numbered under the numbering lock, one
// row per product chosen) or not at all; deleting a listing or some of its items is one
// transaction too.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace stock::inventory::saved {

// Where the unit cost of a product comes from.
enum class CostSource {
  Average,       // the average cost after the product's last movement up to the base date
  Replacement,   // the product's current replacement cost
  LastMovement,  // the unit cost of that last movement
  LastPurchase,  // the cost of the last purchase invoice up to the base date
};

struct ListingRequest {
  std::string warehouse;
  vb::DateTime base;  // the base date with the picker's time part
  std::string name, memo;
  bool positive_only = true;  // only products whose balance at the base date is above zero
  bool active_only = true;
  // Product types chosen; without_kind stands for "no type"; with kinds_excluded the products
  // of the chosen types are left out instead.
  std::vector<std::string> kinds;
  bool without_kind = false;
  bool kinds_excluded = false;
  std::vector<std::string> units, manufacturers, suppliers;
  std::string partial;  // LIKE text ("%" allowed) on the description or, with by_code, the code
  bool partial_by_code = false;
  std::optional<long long> product_line;
  CostSource cost = CostSource::Average;
  bool recompute_purchase = false;  // LastPurchase: recompute the item's cost
  bool deduct_icms = true;          // and take its ICMS credit off
  // The quantity from this start date's balance and the document movements since, instead of
  // the kardex running balance.
  std::optional<vb::DateTime> retroactive_start;
  // The base date is the server's today: the products' current reservations are recorded.
  bool base_is_today = false;
  std::string user;
};

struct Created {
  std::string key;  // empty when no product met the filters (nothing is written then)
  long long rows = 0;
};

// Creates the listing. `progress` is told the position and the count while the purchase costs
// are read (the one part done product by product). Raises what the server raises; nothing is
// written then.
Created create_listing(db::Connection& conn, const ListingRequest& r,
                       const std::function<void(long long, long long)>& progress = {});

// The listings of the session's branch whose base date falls in the days `from` to `to`, in the
// columns of the listings grid ("S", "Nome", "Data Base", "Almoxarifado", "Total", "Bloco H",
// "Bloco K", "Posse", "Observações", inve_pkey).
db::Recordset list_listings(db::Connection& conn, vb::DateTime from, vb::DateTime to);

struct ItemFilter {
  std::string partial;  // with by_code on the code, else on the description; blank: none
  bool by_code = true;
  bool partial_applies = true;
  std::optional<std::pair<double, double>> quantity;  // bounds included
};
// The items of a listing in the columns of the item grid, ordered by description. Every item is
// listed, also one whose product lacks a manufacturer or a family.
db::Recordset listing_items(db::Connection& conn, const std::string& key, const ItemFilter& f);
// The statement listing_items runs without filters ($1 the listing), for measuring it bare.
std::string listing_items_statement();

// Deletes the listing's items and then its header. False when there was no such listing.
bool delete_listing(db::Connection& conn, const std::string& key);
// Deletes the items of the listing with these row keys; returns how many went.
long long delete_items(db::Connection& conn, const std::string& key,
                       const std::vector<std::string>& rows);

// Adds a product to the listing with quantity and cost 0, dated now. False when the product is
// in the listing already (two workstations adding it race on the one-row-per-product index).
bool add_product(db::Connection& conn, const std::string& key, const std::string& product,
                 const std::string& user);
// The quantity and cost of a row; with the imported-cost figures too when given.
struct RowCost {
  double quantity = 0, cost = 0;
  std::optional<double> quotation, foreign_cost, nationalisation;
};
void update_row(db::Connection& conn, const std::string& row, const RowCost& c);
// The product's NCM (its first eight digits) or its Bloco H account, in the product register.
void update_product_ncm(db::Connection& conn, const std::string& product, const std::string& ncm);
void update_product_account(db::Connection& conn, const std::string& product,
                            const std::string& account);

// Spreads `amount` over the rows given (those the grid shows) in proportion to their value,
// reading and locking their quantity and cost in one transaction: a row without a quantity
// above zero takes no share and the last row that has one takes what the others left, so the
// shares add up to the amount. Returns the new unit cost of each row that took a share; empty
// when the rows' values add up to zero (nothing is written then).
std::vector<std::pair<std::string, double>> apportion_cost(db::Connection& conn,
                                                           const std::string& key,
                                                           const std::vector<std::string>& rows,
                                                           double amount);

// Releases the listing to the Bloco H or the Bloco K of the fiscal books, or takes it back.
enum class FiscalBook { BlocoH, BlocoK };
void set_fiscal_book(db::Connection& conn, const std::string& key, FiscalBook book, bool released);

// Per product (upper case, trimmed), the document of its last stock entry that came through one,
// in any warehouse and at any date: "Nota Fiscal 3° (<number>)", "OP (<type>)", "OP", or "N/A"
// when there is none. One statement for all the products.
std::map<std::string, std::string> stock_origins(db::Connection& conn,
                                                 const std::vector<std::string>& products);

// The quantities of each product in several listings side by side: "Código", "Descrição", "UN",
// "NCM", ivt1_prod_fkey, then per listing its quantity cut to two decimals (0 when the product
// is not in it) and, from the second on, its difference to the first. The listings are taken in
// the order of their base dates, so the earliest is the base of every difference; `captions`
// receives "Qtde: dd/mm/yyyy" or "Diferença" for each column after the product key.
db::Recordset compare_listings(db::Connection& conn, const std::vector<std::string>& keys,
                               std::vector<std::string>& captions);

// The ICMS rate (prod_defa_tax1) of each product, upper case and trimmed; 0 when none.
std::map<std::string, double> icms_rates(db::Connection& conn,
                                         const std::vector<std::string>& products);

// Product types ("code", "description") and units ("key - description"), units of measure by
// their description, product lines by name.
std::vector<std::pair<std::string, std::string>> units_of_measure(db::Connection& conn);
std::vector<std::pair<long long, std::string>> product_lines(db::Connection& conn);
// A supplier's description and code, empty when there is no such supplier.
std::string supplier_description(db::Connection& conn, const std::string& key);
std::string supplier_code(db::Connection& conn, const std::string& key);

}  // namespace stock::inventory::saved
