// The reads and writes of the budget and sales order entry form, by document type: the tables
// and column prefixes of each type, the rows a load shows, the facts of customers and products
// the lines and checks need, the look-ups of the code fields, the payment condition's day
// lines. The form holds no SQL; an order is saved through Cls_Sell_Order, a budget through
// Cls_Sell_Order_Budget.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_store.h"

namespace fiscal::nf {
class ProductFiscalCache;
}

namespace sales::order_entry {

constexpr int kBudget = 1;
constexpr int kOrder = 2;

// Tables and column prefixes of one document type.
struct DocumentTables {
  const char* header;        // Sell_Order_Budget / Sell_Order
  const char* h;             // sebu / vivi
  const char* items;         // Sell_Order_Budget_Iten / Sell_Order_Iten
  const char* i;             // sebi / seli
  const char* installments;  // Sell_Order_Budget_ToReceive / Sell_Order_ToReceive
  const char* t;             // setb / seto
  const char* participants;  // Sell_Order_Budget_Participantes / Sell_Order_Participantes
  const char* p;             // seba / sepa
  const char* settings;      // SEBU_ / VIVI_
};
const DocumentTables& tables_of(int type);

// --- loading ---
// The header row of the key (no row: EOF), with the names of the users of the last change and
// of the owner (entry_user_name, entry_owner_name: NULL for no such user). An order's row also
// holds its export row's columns, NULL when it has none.
db::Recordset header_row(int type, const std::string& key);
// What one recalculation of the totals reads: the customer's place, final-consumer and
// ISS-withholding flags with the branch's ISS rate, then each product's tax origin and service
// flag, taken from the lines' product facts.
struct ProductTaxFacts {
  std::string trib_a;
  bool service = false;
};
struct TotalsFacts {
  std::string coun, stat;
  bool final_consumer = false, withholds_iss = false;
  double site_iss_rate = 0;
  std::unordered_map<std::string, ProductTaxFacts> products;
  // The customer's tax regime as the tax calculation reads it (see
  // Cls_NotaFiscal::Customer_Regime), from the same row.
  bool customer_found = false, regime_withholds_iss = false, simples_nacional = false;
};
// What a load lists below the lines: the installments (days, percentage as stored, payment
// type's key and name), the participants and, for an order, its receivables.
struct LoadedInstallment {
  db::Value days;
  std::string percentage, payment_key, payment_name;
};
struct LoadedParticipant {
  std::string name, condition, commission, value, key, condition_key;
};
struct Receivable {
  db::Value issued, due;
  std::string number, payment_type;
  double value = 0;
};
struct DocumentLists {
  std::vector<LoadedInstallment> installments;
  std::vector<LoadedParticipant> participants;
  std::vector<Receivable> receivables;
  // The customer's part of the totals' facts (totals_facts without the products).
  TotalsFacts customer;
};
// The lines in their order, with the product's service flag, the customer's own reference of
// the product and the warehouse's name (`svc`, `cust_ref`, `almx_name`) and the product's
// fiscal columns (fiscal::nf::ProductFiscalCache::select_list), handed to `row` one at a time
// as the server sends them (db::Connection::each_row_together: `row` runs no statement); the
// document's lists are read by the same round trip, the server making them while `row` fills
// the grid; the customer's facts are those of `customer_key` at branch `site`. Returns how many
// lines were handed.
std::int64_t item_rows(int type, const std::string& key, const std::string& customer_key,
                       const std::string& site,
                       const std::function<void(const db::Recordset&)>& row, DocumentLists& lists);
// The keys of the service orders bound to the order.
std::vector<std::string> linked_service_orders(const std::string& order_key);
using budgets::origin_budget_number;
// The product's price of list 4, as stored (0 when none).
double list4_price(const std::string& product_key);
// The stored document number of the key (empty when none).
std::string stored_number(int type, const std::string& key);
// The stored id (`sebu_id` / `vivi_id`) as text, empty when none.
std::string stored_id(int type, const std::string& key);
// The key of the document of that number at the branch; empty when none.
std::string key_of_number(int type, const std::string& site, const std::string& number);

using budgets::follow_up_history;
using budgets::FollowUpEntry;

// --- registers ---
struct CustomerFacts {
  bool found = false;
  std::string desc, coun, stat, memo;
  bool final_consumer = false;
  std::string deli_adrr, deli_numb, deli_comp, deli_zip, deli_neib, deli_city, deli_stat, deli_coun;
  // The customer type asks for a delivery address (no type: asked).
  bool address_required = true;
  // What a new document takes from the customer: keys of its payment condition, carrier and
  // sellers, its movement type and default freight mode.
  std::string tall_fkey, carr_fkey, sell_fkey, sell2_fkey, moty_fkey, frete_padrao;
};
CustomerFacts customer_facts(const std::string& key);
// What customer_facts selects, of `Customer c` with its type joined as `ct` by
// kCustomerFactsType, for a read that joins more to the customer's row; and the facts from a
// row holding those columns (none found at the end of the rows).
extern const char* const kCustomerFactsColumns;
extern const char* const kCustomerFactsType;
CustomerFacts customer_facts_of(const db::Recordset& rs);

struct ProductFacts {
  bool found = false;
  std::string key, bar_code, desc, alia, unit, desc_tecn, trib_a, trib_b;
  bool service = false;
  double icms = 0, icms_base = 100, ipi = 0, iss = 0, sell_price = 0;
};
ProductFacts product_facts(const std::string& key);
// What product_facts selects of Product (its own column names), for a read that takes more of
// the product's row; and the facts from a row holding them (none found without a row or with
// a NULL key, as a LEFT JOIN gives for a product not registered).
extern const char* const kProductFactsColumns;
ProductFacts product_facts_of(const db::Recordset& rs);
// What a save records of its lines' products as they are registered now, in one read for all:
// each product's facts (as product_facts) and its price on the line's list, as it stands on
// the register: lists 1 to 10 the product's own columns (product_list_price), any other
// number a named list's item (named_list_price); 0 where there is none. In the lines' order.
struct LineRegister {
  ProductFacts facts;
  double list_price = 0;
};
std::vector<LineRegister> line_registers(const std::vector<std::string>& product_keys,
                                         const std::vector<int>& lists);
// What a new grid line shows of its product: unit, technical description, service flag and the
// customer's own reference (`cust_ref`), in one read.
struct LineFacts {
  std::string unit, desc_tecn, customer_reference;
  bool service = false;
};
LineFacts line_facts(const std::string& product_key, const std::string& customer_key);
// How many units one unit of the product stands for (its technical sheet's packaging
// multiple, a stored 0 read as 1); 0 without a sheet.
double packaging_multiple(const std::string& product_key);
// The product's replacement cost and third-level family key.
double replacement_cost(const std::string& product_key);
std::string product_family(const std::string& product_key);
// Whether the product is a grade parent (`prod_progr_id` neither empty nor 0).
bool is_grade_parent(const std::string& product_key);
// The key of the product of that bar code (empty when none).
std::string product_key_of_code(const std::string& bar_code);
// The warehouse's name.
std::string warehouse_name(const std::string& warehouse_key);
// The product's price in the currency from its technical sheet: a US-dollar currency sums
// quantity times dollar price, a euro currency sums the euro prices as they stand; any other
// currency, an unknown one or a product without sheet items gives 0.
db::Value foreign_currency_price(const std::string& currency_key, const std::string& product_key);

// Prices of a product on a price list: list n (1 to 10) of its own columns, a named list's
// item, the customer's contract; 0 when there is none. The alias number of a named list
// (`prolp_joke_01`), empty when none.
double product_list_price(const std::string& product_key, int list);
double named_list_price(const std::string& product_key, int list);
double contract_price(const std::string& product_key, const std::string& customer_key);
std::string named_list_alias(const std::string& list_number);

// The description shown for a code field's key (empty when no such record).
std::string customer_description(const std::string& key);
std::string seller_description(const std::string& key);
std::string condition_description(const std::string& key);  // active and for sales
std::string carrier_description(const std::string& key);
std::string beneficiary_description(const std::string& key);
std::string cash_flow_description(const std::string& key);
std::string user_description(const std::string& key);
// A supplier's short name and type key (`dist_alia`, `dist_dity_fkey`).
std::string distributor_alias(const std::string& key);
std::string distributor_type(const std::string& key);

// Entries for the lists: "code - description" with the key kept beside.
struct ListEntry {
  std::string text;
  std::string key;
};
std::vector<ListEntry> movement_types(int type, const std::string& site);
std::vector<ListEntry> freight_modes();
std::vector<ListEntry> warehouses();
// The transport profiles, "id - name", keyed by id; the first carrier serving a state.
std::vector<ListEntry> transport_profiles();
std::string carrier_of_state(const std::string& state);
// The fiscal histories, "code - name" (the description when no name), keyed by id.
std::vector<ListEntry> fiscal_histories();
// The trimmed description of the fiscal history (empty without one).
std::string fiscal_history_text(const std::string& id);
// The registered currencies, "key - name", by key.
std::vector<ListEntry> currencies();

// --- receivables ---
// The receivables generated for the order, in their sequence, with the payment type's name.

// --- weights ---
// The registered weights of one unit and its dimensions in centimetres, by product key in
// lower case; one query for all the products.
struct ProductWeights {
  double gross = 0, net = 0, height = 0, width = 0, length = 0;
};
std::unordered_map<std::string, ProductWeights> product_weights(
    const std::vector<std::string>& product_keys);

// --- last price ---
// The customer's most recent sale of the product on an order (kOrder) or a budget (kBudget):
// movement types that are sales only, any branch, state or date, newest first and those
// without a date last. Nothing for an unregistered customer or no such line.
struct LastPrice {
  double price = 0;
  std::string number;
  db::Value date;
};
std::optional<LastPrice> last_price(int type, const std::string& customer_key,
                                    const std::string& product_key);
// Its statement and parameters as sent, for the benchmark's bare baseline.
std::string last_price_sql(int type);

// --- document totals ---
// The fiscal facts of the lines' products (columns and fiscal histories for the movement
// type), in one query whatever the number of lines: the totals, the items' look-ups and the
// tax calculation of one recalculation all take them from here.
std::shared_ptr<fiscal::nf::ProductFiscalCache> product_facts(
    const std::string& movement_key, const std::vector<std::string>& product_keys);
TotalsFacts totals_facts(const std::string& customer_key, const std::string& site,
                         const std::vector<std::string>& product_keys,
                         const fiscal::nf::ProductFiscalCache& products);
// The customer's facts already read (DocumentLists::customer) with the products' facts added.
TotalsFacts totals_facts(TotalsFacts customer, const std::vector<std::string>& product_keys,
                         const fiscal::nf::ProductFiscalCache& products);
// The same, the products read for it.
TotalsFacts totals_facts(const std::string& customer_key, const std::string& site,
                         const std::vector<std::string>& product_keys);

// --- freight by region ---
struct FreightRule {
  std::string name;
  double percent = 0, minimum = 0;
};
// The rule of the city in the state, else the state's own (no city); nothing when neither.
std::optional<FreightRule> freight_rule(const std::string& state, const std::string& city);
bool has_freight_rules();
// The customer's state and city.
std::pair<std::string, std::string> customer_place(const std::string& customer_key);

// --- installment plan ---
struct ConditionLine {
  long days = 0;
  double perc = 0;
  bool ipi = false, icms_st = false;
  std::string payment_type, payment_name;
};
struct ConditionPlan {
  // The condition's description when it is active and for sales (as condition_description
  // gives it), else empty.
  std::string description;
  int day_rule = 1;
  std::string deviation;
  bool embed_ipi = false, embed_st = false, embed_freight = false;
  std::vector<ConditionLine> lines;  // in the order of their sequence, then key
  // The server's date and time, read with the lines: the due dates count from it.
  vb::DateTime server_now;
};
// The plan of the condition, read with its description by one statement.
ConditionPlan condition_plan(const std::string& condition_key);
// For another statement of the store to read it with its own: the plan's select of the
// condition whose key is the SQL expression `condition_key`, its rows counted by `plan_line`;
// and the plan read from the rows of that select (from the current row on; none when the
// condition was not found).
const std::string& condition_plan_subquery(const char* condition_key);
ConditionPlan condition_plan_of(db::Recordset& rs);
std::string payment_type_name(const std::string& key);

// --- checks before saving ---
bool number_used(int type, const std::string& site, const std::string& number,
                 const std::string& except_key);
std::string stored_customer(int type, const std::string& key);
using budgets::budget_printed;
bool condition_needs_release(const std::string& condition_key);
// Seller 1 has branch rows and none is the customer's branch of activity.
bool seller_barred_from_customer(const std::string& seller_key, const std::string& customer_key);
using budgets::budget_position_closed;

// --- after saving ---
// Lines of the order that may still be released, with what is left open of each.
struct OpenLine {
  std::string key;
  double open = 0;
};
std::vector<OpenLine> open_lines(const std::string& order_key);
// Releases `qty` of the line for invoicing (and conference), never beyond what is open.
void release_line(const std::string& line_key, double qty);
void link_service_orders(const std::vector<std::string>& service_orders,
                         const std::string& order_key);
// Fresh keys from the server, one per line.
std::vector<std::string> new_keys(int count);
// Deletes a provisional composition product with its composition (one transaction).
void delete_provisional_composition(const std::string& prbc_key, const std::string& source);
// The same inside the caller's transaction.
void delete_composition_rows(const std::string& prbc_key);

// --- budgets: the budget object saves them ---
using BudgetDocument = ::Cls_Sell_Order_Budget;
using BudgetLine = ::Cls_Sell_Order_Budget_Item;
using BudgetInstallment = ::Cls_Sell_Account;
using BudgetParticipant = ::Cls_Sell_Participante;

// ---- start-up lists, installment plan, participants, carriers and the sync mark ----

// A list entry with the register's default flag (the last flagged entry is selected).
struct FlaggedEntry {
  std::string text, key;
  bool is_default = false;
};
std::vector<FlaggedEntry> sales_channels();   // `Canais` by description
std::vector<FlaggedEntry> order_positions();  // `Sell_Order_Position` by code
// `site_coun` of the branch, upper-cased; empty when there is no such branch.
std::string branch_country(const std::string& site_code);
// `stap_alia` of the provinces outside Brazil, in the table's order.
std::vector<std::string> foreign_provinces();

// Active payment types for an installment: term ones (use 1 or 2) or cash ones (use 1 or 3),
// only those allowed to the customer when it has a list; empty customer: no restriction.
// Text "key - name", key the three-character key.
std::vector<ListEntry> payment_types_for(bool term, const std::string& customer_key);
// `cafl_desc` of an income account ('I'), empty for any other.
std::string income_cash_flow_description(const std::string& key);
std::string cash_flow_code(const std::string& key);
std::string condition_code(const std::string& key);
std::string condition_any_description(const std::string& key);

double seller_rate(const std::string& key);
// The trimmed alias of an active supplier ('2'), empty for any other.
std::string active_distributor_alias(const std::string& key);
std::string distributor_stored_key(const std::string& key);
double beneficiary_points(const std::string& code);

// The carrier's fields copied into the document's transport fields.
struct CarrierFacts {
  std::string code, alia, docu_01, docu_02, adrr, numb, comp, neib, zip, city, stat, placa;
};
std::optional<CarrierFacts> carrier_facts(const std::string& key);

// The order's export state: when it was last copied to the other databases (Null: never or
// changed since) and whether it is marked for the next copy.
struct SyncState {
  std::optional<vb::DateTime> exported;
  bool marked = false;
};
// From the order's row as header_row reads it.
SyncState sync_state_of(const db::Recordset& order_row);
// Marks the order for the copy between databases and clears its export date.
void mark_for_sync(const std::string& order_key);

}  // namespace sales::order_entry
