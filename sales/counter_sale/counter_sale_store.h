// The counter sale's reads and the few statements it runs of its own: the lists of its combos,
// the facts of a product, a customer, a seller and a movement type it prices and checks items
// with, the stock an order needs (one statement for all its items), the instalments of a
// payment condition, the counter numbers of a branch, and the follow-ups of a saved order
// (items released and verified, the exchange document tied to it). Every outside value is a
// parameter.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales::counter_sale {

// An entry of a combo: its key and what the user reads.
struct Entry {
  std::string key, text;
};

// What the logged seller may do at the counter (a user who is no seller may do all).
struct SellerRights {
  bool free = true;         // works for every customer and seller
  bool venda_livre = true;  // may choose another seller for a new document
};
// A carrier of the document with the transport fields it fills.
struct CarrierFacts {
  bool found = false, company = false;
  std::string code, description, docu_01, docu_02, address, number, complement, district, zip, city;
};
CarrierFacts carrier_facts(const std::string& carrier_key);
// The user another one hands the counter to: the employee (seller) key and the name.
struct UserFacts {
  std::string employee_key, name;
};
UserFacts user_facts(const std::string& user_key);
SellerRights seller_rights(const std::string& employee_key);

std::vector<Entry> counter_movement_types();  // moty_balcao = 1, by description
std::vector<Entry> payment_conditions();      // by description
std::vector<Entry> active_sellers();          // by alias
// The active sellers a branch's document may take: those of the users of that default branch
// who may not switch branches and those of every user who may, by alias, upper-cased.
std::vector<Entry> branch_sellers(const std::string& site);
std::vector<Entry> channels();
// The sellers the maintenance list may filter by: those whose user works at the branch (empty:
// every branch) and may not switch branches, and those who may; inactive ones with `all`.
std::vector<Entry> maintenance_sellers(const std::string& site, bool all);  // by description

// The ten sale prices of a product and what the item editor shows of it.
struct ProductPrices {
  bool found = false;
  std::string code, description;
  std::array<double, 10> list{};
  bool service = false;
};
ProductPrices product_prices(const std::string& product_key);
// The product read at the counter by its code, short code or GTIN, with its prices and the
// customer's contract price for it (0: none), in one statement; `found` false when none.
struct ItemProduct;
struct ReadProduct {
  std::string key;
  ProductPrices prices;
  double contract = 0;
  std::shared_ptr<ItemProduct> item;  // none for a product without manufacturer
};
// How a code names its product: by its bar code, the short code or the GTIN; by the bar code
// alone (a code the reading mode found); by the bar code or the GTIN (the standard reading).
enum class ProductMatch { Any, BarCode, BarCodeOrGtin };
ReadProduct read_product(const std::string& code, const std::string& customer_key,
                         ProductMatch match = ProductMatch::Any);
// The bar code of the first product whose short code is the number (cut at two decimals);
// empty when none.
std::string bar_code_of_short_code(double number);
// A lot or serial number of a warehouse, with its product as the item list shows it.
struct SerialLot {
  bool found = false;
  std::string product_key, bar_code, number, unit, manufacturer, description;
  double balance = 0, sell_price = 0;
};
SerialLot serial_lot(const std::string& number, const std::string& warehouse);
// The product of a code as read at the counter: its code, short code or GTIN; empty when none.
std::string product_key_of_code(const std::string& code);
// The customer's contract price for the product; 0 when none.
double contract_price(const std::string& product_key, const std::string& customer_key);
// The price increase percentage of a payment condition; 0 when none.
double condition_increase(const std::string& condition_key);

// The columns an added item takes from its product; none for a product without manufacturer.
struct ItemProduct {
  std::string unit, manufacturer;
  double icms = 0, icms_base = 0, ipi = 0, sell_pric3 = 0, iss = 0;
  bool service = false;
  std::string cst_a, cst_b;
};
std::optional<ItemProduct> item_product(const std::string& product_key);
// The rates and tax situation an item's taxes are worked out from.
struct TaxProduct {
  double icms = 0, icms_base = 0, ipi = 0, iss = 0;
  std::string cst_a, cst_b;
};
std::optional<TaxProduct> tax_product(const std::string& product_key);
// The seller's own discount limit (0: none).
double seller_max_discount(const std::string& seller_key);

struct CustomerFacts {
  bool found = false;
  std::string key;  // given by customer_of_code
  std::string description, condition, status, memo, state, country;
  bool final_consumer = false;
};
CustomerFacts customer_facts(const std::string& customer_key);
// The customer of a code padded to six digits ("01" + code), with its facts, in one statement;
// not found when no such customer, or when `own_seller` is given and the customer has another
// seller.
CustomerFacts customer_of_code(const std::string& company, const std::string& code,
                               const std::string& own_seller);
std::string status_description(const std::string& status);

struct MovementFacts {
  bool found = false;
  bool voucher = false, moves_stock = false, negative_allowed = false;
};
MovementFacts movement_facts(const std::string& movement_key);

// One item the stock check looks at, and what it found when the stock does not cover it.
struct StockNeed {
  std::string product;
  double qty = 0;
};
struct Shortage {
  std::string product, label;  // label: code - description
  double asked = 0, available = 0;
};
// Free stock of each product in the warehouse plus what the stored order already holds of
// it, against the quantity asked; services and direct-sale products are passed over. One
// statement for all items.
std::vector<Shortage> stock_shortages(const std::vector<StockNeed>& needs,
                                      const std::string& warehouse, const std::string& order_key);

// One instalment of a payment condition.
struct ConditionDay {
  double days = 0, percent = 0;
  std::string payment_type, payment_name;
};
std::vector<ConditionDay> condition_days(const std::string& condition_key);
std::string payment_type_name(const std::string& payment_type);
// The active payment types an instalment may take (term instalments, or cash ones); with a
// customer who has payment types of their own, only those.
std::vector<Entry> payment_types(bool term, const std::string& customer_key = {});

std::string branch_warehouse(const std::string& site);

// The product columns the items carry into the document: alias and tax situation, by key.
struct SaveFacts {
  std::string alias, trib_situ;
};
SaveFacts product_save_facts(const std::string& product_key);

// The customer name and telephone stored on an order.
struct OrderContact {
  std::string name, phone;
};
OrderContact order_contact(const std::string& order_key);

// --- numbers ---
// The highest counter of the prefix among the branch's stored numbers of the mode (0 budget,
// 1 order); 0 when none.
long long highest_counter(int mode, const std::string& company, const std::string& site,
                          const std::string& prefix);
// Whether the branch already stores a document of the mode with this number.
bool number_stored(int mode, const std::string& site, const std::string& number);
// Takes the branch's numbering lock of the mode until the transaction ends.
void lock_numbers(int mode, const std::string& site);

// One saved document of the maintenance list, with what its hidden columns offer: the
// settlement it stands in, the notes and the customer's address, and its receivables.
struct ListedDocument {
  std::string key, number, date, customer, seller;
  vb::Currency total;
  std::optional<vb::DateTime> issued, delivery_start, delivery_end;
  std::string settlement, memo_interno, customer_memo, address, address_number, complement, zip,
      district, city, state;
  vb::Currency receivables;
};
// The maintenance list's filter; an empty key, text or list sets no condition. A document key
// lists that document alone, whatever the rest says.
struct DocumentFilter {
  std::string key, site, movement, series, seller, condition, number;
  std::vector<std::string> customers;
  std::optional<vb::DateTime> from;  // no start: no period
  vb::DateTime to;
  bool pending_only = false;  // orders with an item neither wholly invoiced nor cancelled
};
// The documents of the mode (0 budgets, 1 orders) passing the filter, by number. An order in
// several settlement items is listed once for each, with that settlement's number. Where the
// company restricts payment types, an order's total is net of the rebates of its invoices and
// of their grouping invoices (receivables replaced by a renegotiation left out) and of the
// exchange invoices bound to it.
std::vector<ListedDocument> filtered_documents(int mode, const DocumentFilter& filter);
// Whether order totals are listed net of rebates: some payment type restriction is recorded.
bool rebates_apply();
// The list's statement for the branch's documents of a half-open day range ($1 the branch, $2
// the first day, $3 the days after it), or for one key ($1), for the benchmark's baseline.
std::string listed_documents_sql(int mode, bool by_key, bool net = false);
// The items of a listed document as the maintenance tab shows them, in stored order.
struct ListedItem {
  std::string description;
  double qty = 0, unit_price = 0;
};
std::vector<ListedItem> listed_items(int mode, const std::string& key);

// The ISS the customer withholds on the services of the items: the branch's rate on their
// subtotals, at the cent; 0 when the customer withholds nothing or the branch has no rate.
struct ServiceLine {
  std::string product;
  double subtotal = 0;
};
// Which of the products are services, by their keys in lower case, in one statement.
std::set<std::string> service_products(const std::vector<std::string>& products);
double withheld_iss(const std::string& customer_key, const std::string& site,
                    const std::vector<ServiceLine>& lines);

// The delivery of an order: recorded once, on the server's clock, by a statement that finds the
// step still open; what it found otherwise.
enum class DeliveryStep { Recorded, NotStarted, AlreadyStarted, AlreadyFinished, NoOrder };
DeliveryStep start_delivery(const std::string& order_key);
DeliveryStep finish_delivery(const std::string& order_key);

// A saved document as the counter shows it again: its header, its items with their product's
// unit and manufacturer, and its instalments; one statement per table.
struct LoadedItem {
  std::string key, product, code, description, unit, manufacturer, list_key, delivery;
  std::string kit_parent, kit_key;
  // An order's line read by serial number: the number chosen for invoicing it.
  std::string serial;
  double qty = 0, unit_price = 0, list_price = 0, icms = 0, icms_base = 0, ipi = 0, st = 0,
         st_base = 0, iva = 0, billed = 0, kit_qty = 0;
  int list = 0, delivery_days = 0;
};
struct LoadedInstalment {
  int days = 0;
  double percent = 0;
  std::string payment_type, payment_name;
};
// A professional who shares in the commission of a sale.
struct Professional {
  std::string key, name, condition, condition_name;
  double percent = 0, value = 0;
};
struct LoadedDocument {
  bool found = false;
  std::string key, number, site, movement, series, customer, seller, condition, carrier, carr_paid,
      carr_placa, carr_placa_uf, carr_marc, carr_nume, carr_espe, local_retirada, contato, prazo,
      memo, memo_interno, embalagem, garantia, referencia, validade, nome_pgto, channel, position;
  vb::DateTime issued;
  std::optional<vb::DateTime> received;
  double expenses = 0, freight = 0, discount = 0, carr_qty = 0, peso_brut = 0, peso_liqu = 0;
  std::vector<LoadedItem> items;
  std::vector<LoadedInstalment> instalments;
  std::vector<std::string> service_orders;
  std::vector<Professional> professionals;
};
// With serial_numbers, an order's lines bring the serial number each is invoiced with (the first
// stored; empty when none).
LoadedDocument load_document(int mode, const std::string& key, bool serial_numbers = false);
// What keeps a saved order from being opened or changed at the counter.
bool order_has_cancelled_items(const std::string& order_key);
// The items of the service orders still to be invoiced and priced, in the order of the keys.
struct ServiceOrderLine {
  std::string service_order, product_key, code, description, unit, lot, manufacturer;
  double qty = 0, unit_price = 0, list_price = 0, icms = 0, icms_base = 0, ipi = 0;
};
std::vector<ServiceOrderLine> service_order_lines(const std::vector<std::string>& oser_keys);
// What the first service order of a sale gives it: number, customer, employee and the facts
// its notes are written from.
struct ServiceOrderFacts {
  std::string number, customer_key, employee_key, contact, tachograph_number, tachograph_make,
      tachograph_model, requester, plate, model, renavam, make, employee_name, memo;
};
ServiceOrderFacts service_order_facts(const std::string& oser_key);
// The service-order types by description; the statuses of a type (and those of no type).
// A packaging kit's multiple (1 when its sheet has none, or 0 or less), a component as its line
// shows it (none without product or manufacturer) and a new kit key from the server.
double kit_multiple(const std::string& kit_key);
struct KitComponent {
  std::string code, description, unit, manufacturer;
  TaxProduct tax;
  double sell_price = 0;
};
std::optional<KitComponent> kit_component(const std::string& product_key);
std::string new_kit_key();
std::vector<Entry> service_order_types();
std::vector<Entry> service_order_statuses(const std::string& type_key);
// Whether any quantity of the order's items was invoiced.
bool order_has_invoiced_items(const std::string& order_key);
// The number of a saved budget (mode 0) or order, trimmed; empty when none.
std::string document_number(int mode, const std::string& key);
// How many of the order's items are services (or goods).
long order_items_of_kind(const std::string& order_key, bool service);
// The model of the series of an outgoing document, trimmed and upper-cased; empty when none.
std::string invoice_series_model(const std::string& fiou_key);
double order_receivables(const std::string& order_key);

// A product of the price-list tab's search.
struct PriceListRow {
  std::string key, code, reference, description, unit, manufacturer, location, memo;
  double available = 0, reserved = 0, price1 = 0;
  bool picture = false;
};
enum class PriceListKind { Products, Services, Both };
// The active products matching the text (description and alias anywhere, accents folded; bar
// code, GTIN and manufacturer's code from their start; a supplier reference anywhere, as
// typed), with the stock of the warehouse, by description. The text's "%" and "_" match
// themselves.
std::vector<PriceListRow> price_list_search(const std::string& text, PriceListKind kind,
                                            const std::string& warehouse);
// Its statement ($1 the LIKE literal, $2 the direct-sale family, $3 the warehouse, $4 0
// products, 1 services, -1 both), for the benchmark's baseline.
const char* price_list_search_sql();
// The product's stock in every warehouse, most available first.
struct WarehouseStock {
  std::string warehouse, name;
  double available = 0, reserved = 0;
};
std::vector<WarehouseStock> warehouse_stock(const std::string& product_key);

// The supplier of the key that may be a professional (status "2"): its alias and supplier type.
struct ProfessionalFacts {
  bool found = false;
  std::string name, type;
};
ProfessionalFacts professional_facts(const std::string& supplier_key);
std::string condition_description(const std::string& condition_key);

// The number and customer name of a saved document, as its security event names it.
struct DocumentIdentity {
  std::string number, customer;
};
DocumentIdentity document_identity(int mode, const std::string& key);
// Gives the documents (of the mode: 0 budget, 1 order) to the seller in one transaction; an
// order's delivery end is cleared and its ready notices with their answers deleted.
void change_seller(int mode, const std::vector<std::string>& keys, const std::string& seller);

// The internal notes and the delivery date of a saved document, as the maintenance list shows
// and edits them.
struct DocumentNotes {
  std::string memo_interno;
  std::optional<vb::DateTime> received;
};
DocumentNotes document_notes(int mode, const std::string& key);
void set_internal_notes(int mode, const std::string& key, const std::string& notes);
void set_delivery_date(const std::string& order_key, vb::DateTime date);

// The customer's last 20 items invoiced (sale documents issued) or ordered (sale orders), the
// newest first.
struct HistoryRow {
  std::optional<vb::DateTime> date;
  std::string document, description;
  double qty = 0, unit = 0, total = 0;
};
std::vector<HistoryRow> purchase_history(const std::string& customer_key, bool invoiced);

// One order of the delivery dashboard: its delivery not concluded, the latest answer to its
// ready notices, and the minutes its delivery has run (the server's minute boundaries).
struct DashboardRow {
  std::string key, answer, number, customer, seller;
  std::optional<vb::DateTime> issued, delivery_start;
  long long elapsed = 0;
};
// The orders issued from `from` on, of the seller when one is given, running longest first.
std::vector<DashboardRow> delivery_dashboard(vb::DateTime from, const std::string& seller);

// --- follow-ups of a saved order, inside the saving transaction ---
// Every item released for invoicing and verified in full.
void release_items(const std::string& order_key);
// The exchange document made while closing points to the order it paid for.
void tie_exchange_document(const std::string& fiou_key, const std::string& order_key);

}  // namespace sales::counter_sale
