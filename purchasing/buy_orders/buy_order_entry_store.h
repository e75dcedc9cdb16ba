// The reads and the few direct writes of the purchase order entry form (frmProduct_Request):
// the lists it offers, the registers its header fields look up, the supplier's defaults, the
// facts an item row shows, a stored order's approvals and cost-centre shares, the removal of a
// stored item and the order's extension row. Every value is bound; the form holds no SQL.
// The order itself is loaded and saved by the order's store (buy_order_store.h).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing::buy_orders::entry {

struct KeyedText {
  std::string key;
  std::string text;
};

// `moty_code - moty_desc` of the movement types used by purchase orders, by code.
std::vector<KeyedText> movement_types(db::Connection& conn);
// The suffixes stored on orders, in order (an empty one first when some order has none).
std::vector<std::string> suffixes(db::Connection& conn);
// Warehouses by description (key `almx_pkey`).
std::vector<KeyedText> warehouses(db::Connection& conn);
// `acpo_code - acpo_desc` of the provisioned portfolios, key `acpo_code`.
std::vector<KeyedText> portfolio_positions(db::Connection& conn);
// The customs channels typed on earlier orders.
std::vector<std::string> customs_channels(db::Connection& conn);
// The order types, by description (key `buypo_id`).
std::vector<KeyedText> order_types(db::Connection& conn);
// `mone_desc - mone_symb` of the currencies, by description (key `mone_pkey`).
std::vector<KeyedText> currencies(db::Connection& conn);
// The state abbreviations of the countries other than Brazil.
std::vector<std::string> foreign_states(db::Connection& conn);

struct SiteAddress {
  std::string addr, city, comp, coun, neib, numb, stat, zip;
};
// The delivery address of the branch `site_code`; the lowest branch when it has no row.
std::optional<SiteAddress> branch_address(db::Connection& conn, const std::string& site_code);
// `site_coun` of the branch, upper-cased and trimmed.
std::string branch_country(db::Connection& conn, const std::string& site_code);

// The code of the employee bound to the user; empty when none.
std::string buyer_code_of_user(db::Connection& conn, const std::string& user_key);

struct Supplier {
  std::string key, code, desc, memo, status;
};
std::optional<Supplier> supplier(db::Connection& conn, const std::string& dist_pkey);
// The first 40 characters of each contact name of the supplier, in key order.
std::vector<std::string> supplier_contacts(db::Connection& conn, const std::string& dist_pkey);

struct SupplierDefaults {
  double icms = 0, ipi = 0, discount = 0, lead_time = 0;
  std::string terms_key, carrier_key, order_memo, freight_text;
};
std::optional<SupplierDefaults> supplier_defaults(db::Connection& conn,
                                                  const std::string& dist_pkey);

// The description of one register row by its composed key; empty when none.
std::string carrier_desc(db::Connection& conn, const std::string& key);
std::string employee_desc(db::Connection& conn, const std::string& key);
std::string terms_desc(db::Connection& conn, const std::string& key);
struct CashFlow {
  std::string code, desc;
  bool inactive = false;
};
std::optional<CashFlow> cash_flow(db::Connection& conn, const std::string& key);

struct Product {
  std::string key, code, desc, alia, unit, ncm, type;
  double weight = 0;
};
std::optional<Product> product_by_code(db::Connection& conn, const std::string& code);
std::optional<Product> product_by_key(db::Connection& conn, const std::string& key);
// The products of many keys at once (the rows of a loaded order).
std::map<std::string, Product> products_by_keys(db::Connection& conn,
                                                const std::vector<std::string>& keys);
// The products of many codes at once: by `prod_bar__code`, or with `manufacturer` by
// `prod_codigo_fabricante` (the lowest key of a code several products share), keyed by the code
// upper-cased.
std::map<std::string, Product> products_by_codes(db::Connection& conn,
                                                 const std::vector<std::string>& codes,
                                                 bool manufacturer);
// Whether the product's unit takes fractional quantities.
bool accepts_fraction(db::Connection& conn, const std::string& code);
// The supplier's reference of the product; empty when none.
std::string supplier_reference(db::Connection& conn, const std::string& prod_key,
                               const std::string& dist_key);
// Whether the NCM (digits) is marked as bought under ICMS-ST.
bool ncm_alert(db::Connection& conn, const std::string& ncm);

// The freight percentage of the carrier, else of the supplier; 0 for none.
double freight_percent(db::Connection& conn, const std::string& carrier_key,
                       const std::string& dist_key);
// The internal ICMS rate of a state (origin and destination the state), lowest NCM row first.
double internal_rate(db::Connection& conn, const std::string& state);

struct SellItem {
  std::string number;  // the sales order's document number, trimmed
  double criticality = 0;
};
std::map<std::string, SellItem> sell_items(db::Connection& conn,
                                           const std::vector<std::string>& keys);
// The items of the sales order numbered `number`, only those of `product` when it is given.
struct SellOrderLine {
  std::string key, sequence, code, description;
  double quantity = 0;
};
std::vector<SellOrderLine> sell_order_lines(db::Connection& conn, const std::string& number,
                                            const std::string& product);
// A sales order's items to buy: grouped by the supplier of each product's preferred quotation
// (an empty supplier for products without one), suppliers in key order, items in order.
struct PurchaseGroup {
  std::string dist_key;
  std::vector<std::string> items;
};
struct SellOrderPurchase {
  std::string site, number;
  bool linked = false;  // purchase order items already serve the order's items
  std::vector<PurchaseGroup> groups;
};
std::optional<SellOrderPurchase> sell_order_purchase(db::Connection& conn,
                                                     const std::string& vivi_pkey);
// One sales order item as a purchase order item is made of it.
struct SellItemToBuy {
  std::string key, product, order_number;
  double qty = 0, price = 0, icms = 0, ipi = 0, weight = 0;
  std::optional<vb::DateTime> delivery;
};
std::vector<SellItemToBuy> sell_items_to_buy(db::Connection& conn,
                                             const std::vector<std::string>& keys);
// Supplier quotations as items of a new document, in the order of `keys`.
struct QuotationToBuy {
  std::string key, id, product, supplier;
  double qty = 0, price = 0, ipi = 0, icms = 0, lead_days = 0, weight = 0;
};
std::vector<QuotationToBuy> quotations_to_buy(db::Connection& conn,
                                              const std::vector<std::string>& keys);
// A product as a replenishment need or a service order buys it.
struct ProductToBuy {
  std::string key;
  double price = 0, icms = 0, ipi = 0, weight = 0;
};
std::optional<ProductToBuy> product_to_buy(db::Connection& conn, const std::string& key);
// What one installation takes of a sales order into the purchase orders made for it.
struct SellOrderFacts {
  std::string reference;       // seller's alias, " | CLIENTE ", customer code, " - ", name
  std::string movement;        // the order's movement type
  std::string memo;            // the order's memo, trimmed
  std::string billing_branch;  // for the supplier; empty when none
  bool special = false;        // the items' first extra figures add up above 0
};
SellOrderFacts sell_order_facts(db::Connection& conn, const std::string& vivi_pkey,
                                const std::string& dist_key);
// The supplier's CPF/CNPJ digits and, for that installation, the open receivables of the
// customers with the same digits in its two credit cash-flow accounts.
std::string supplier_document_digits(db::Connection& conn, const std::string& dist_key);
struct Credit {
  std::string document;
  vb::Currency value;
};
std::vector<Credit> customer_credits(db::Connection& conn, const std::string& digits);
// The supplier's order memo, trimmed.
std::string supplier_order_memo(db::Connection& conn, const std::string& dist_key);
// The discount an item's product carries for that installation (its extension's second figure).
double product_extension_discount(db::Connection& conn, const std::string& prod_key);
// Gives a stored order the document number `number`.
void renumber_order(db::Connection& conn, const std::string& order_key, const std::string& number);
// The supplier's default discount; 0 when none.
double supplier_discount(db::Connection& conn, const std::string& dist_key);
// The number of the order that holds a stored purchase order item; empty when none.
std::string order_number_of_item(db::Connection& conn, const std::string& item_key);
// The sales order number of one sales order item; empty when none.
std::string sell_order_number(db::Connection& conn, const std::string& seli_key);

// Last year's price of a product: the latest item of the orders registered in `year` whose
// suffix (trimmed, none as empty) is `suffix`.
struct PastPrice {
  std::string item_key;
  double price = 0;
};
std::optional<PastPrice> price_in_year(db::Connection& conn, const std::string& prod_key, int year,
                                       const std::string& suffix);
// The unit price of a stored order item; 0 when it is gone.
double item_price(db::Connection& conn, const std::string& item_key);

// One earlier price of a product from a consultation source (0 last purchase invoice, 1 the
// same of the supplier, 2 the supplier's quotation, 3 last purchase order, 4 the same of the
// supplier); none when nothing was found.
struct PastPurchase {
  vb::DateTime date;
  std::string document, supplier;
  double price = 0, cost_without_tax = 0, icms = 0, ipi = 0, iva = 0, reduction = 0;
  double lead_days = 0;
  bool has_iva = false;  // the source records the IVA and the ICMS reduction
};
std::optional<PastPurchase> past_purchase(db::Connection& conn, int source,
                                          const std::string& prod_key, const std::string& dist_key);
struct ProductPrices {
  double replacement = 0, list = 0, import_cost = 0;
};
ProductPrices product_prices(db::Connection& conn, const std::string& prod_key);

// Whether a supplier quotation of that id exists; whether a purchase order item already serves
// it; whether a quotation request of that number exists.
bool quotation_exists(db::Connection& conn, const std::string& id);
bool quotation_served(db::Connection& conn, const std::string& id);
bool quotation_request_exists(db::Connection& conn, const std::string& number);

struct Approval {
  vb::DateTime date;
  int status = 0;
  std::string user, memo;
};
std::vector<Approval> approvals(db::Connection& conn, const std::string& order_key);

struct CostShare {
  std::string classification, desc, key;
  vb::Currency percent;
};
std::vector<CostShare> cost_shares(db::Connection& conn, const std::string& order_key);
// `acco_classificacao - acco_desc` of a cost centre that other accounts sit under; empty when
// it is analytic (or unknown).
std::string synthetic_cost_centre(db::Connection& conn, const std::string& key);

std::string user_name(db::Connection& conn, const std::string& user_key);
int order_item_count(db::Connection& conn, const std::string& order_key);

// Removing a stored item in one transaction that locks its row: deleted (with the references
// to it as price indicator dropped) when nothing was delivered, cut back to the delivered
// quantity when part was, refused when all was or when an inbound document or requisition uses
// it. `delivered` holds the delivered quantity read under the lock.
enum class Removal { Deleted, Reduced, AllDelivered, InUse, Gone };
Removal remove_item(db::Connection& conn, const std::string& item_key, vb::Currency ordered,
                    vb::Currency& delivered);
// The delivered quantity of a stored item (0 when none).
vb::Currency delivered_of(db::Connection& conn, const std::string& item_key);

// The sales order items a new purchase order was made for move to position 10, each with its
// log row, in one transaction.
void move_sell_items_to_purchase(db::Connection& conn, const std::vector<std::string>& items,
                                 const std::string& session_id);

// The project number of the order's extension row; 0 when none.
double extension_number(db::Connection& conn, const std::string& order_key);
// Stores the project number in the order's extension row (inserted when missing).
void save_extension(db::Connection& conn, const std::string& order_key, double value);

}  // namespace purchasing::buy_orders::entry
