// The invoice console's store: every statement the console runs over issued documents. The two
// list queries (one row per document, one row per item) take the filter's conditions as bound
// parameters; the cost columns of the item list are only read for a user who may see them. The
// commands' writes (a note released for a fiscal coupon, bulk changes of note type and real
// exit, the last-invoicing work rows) each run in one transaction. Statements run on the
// session's connection and raise db::Error to the caller.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "invoicing/console/console_filter.h"
#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace invoicing::console {

// Field positions of the document list that the console reads.
enum SyntheticField : int {
  kSynMark = 0,
  kSynEvents = 1,
  kSynNumber = 2,
  kSynIssue = 3,
  kSynStatus = 7,
  kSynTotal = 8,
  kSynKey = 9,
  kSynEcf = 31,
  kSynProtocol = 34,
  kSynXmlFile = 35,
  kSynExitDate = 42,
  kSynExitDays = 43,
  kSynRealExitDate = 44,
  kSynRealExitDays = 50,
  kSynFinalConsumer = 52,
  kSynOrderDate = 57,
  kSynDiscount = 61,
  kSynCfops = 66,
  kSynSeriesModel = 67,
  kSynItemQty = 68,
  kSyntheticFields = 69,
};

// Field positions of the item list that the console reads.
enum AnalyticField : int {
  kAnaMark = 0,
  kAnaKey = 1,
  kAnaStatus = 7,
  kAnaBarCode = 9,
  kAnaProduct = 10,
  kAnaUnit = 11,
  kAnaNcm = 14,
  kAnaQty = 20,
  kAnaUnitPrice = 21,
  kAnaKardexDate = 38,
  kAnaProductKey = 41,
  kAnaItemKey = 70,
  kAnaListPrice = 75,
  kAnaListTotal = 76,
  kAnaDiscount = 77,
  kAnalyticFields = 80,
};

// The cost columns of the item list: hidden and never read for a user holding the function
// "OCULTAR COLUNAS DE CUSTO".
inline constexpr int kCostColumns[] = {42, 36, 62, 72, 44, 43, 37, 63, 73, 64, 65, 74};
bool is_cost_column(int position);

// A statement with $1, $2 ... and its parameters.
struct Statement {
  std::string sql;
  std::vector<db::Value> params;
};

Statement synthetic_statement(const Conditions& filter);
db::Recordset open_synthetic(const Conditions& filter);

Statement analytic_statement(const Conditions& filter, bool with_costs);
db::Recordset open_analytic(const Conditions& filter, bool with_costs);

// Whether the signed-in user may see the item list's cost columns.
bool may_see_costs();

// A (text, key) entry of a choice list.
struct Entry {
  std::string text;
  std::string key;
};

// --- bulk changes ---
// The note types by description.
std::vector<Entry> note_types();
struct BulkResult {
  long changed = 0;
  std::vector<std::string> missing;  // documents (or their extension rows) not found
  std::string refused_number;        // the document whose issue day lies after the real exit
};
// Sets the note type (nullopt: none) of every document in one transaction.
BulkResult change_note_type(const std::vector<std::string>& documents,
                            const std::optional<std::string>& note_type);
// Sets the real exit of every document in one transaction, with the confirming user and the
// server's time as the documents' dispatch entry (a document without its extension row gets
// one); nothing changes when one document was issued on a later day than `exit` (its number in
// refused_number) or is not found (in missing).
BulkResult change_real_exit(const std::vector<std::string>& documents, vb::DateTime exit,
                            const std::string& user_key);

// --- note released for a fiscal coupon ---
struct CouponMovementType {
  std::string key, cfop_desc, cfop_code, cfop_oust;
};
// The movement type of notes linked to a coupon (moty_ecf_nf = 1), the first by key.
std::optional<CouponMovementType> coupon_movement_type();
// Active series that are not fiscal-printer series, by name.
std::vector<Entry> coupon_note_series();
struct CouponNoteResult {
  std::string note_key;  // empty when refused
  std::string refused;   // why nothing was written
};
// Writes, in one transaction, a note of status "2" without number that copies the coupon's
// document and items under the movement type, the chosen series and the CFOP of the
// coupon's state, and moves the coupon's receivables to it. A coupon that already has a live
// note (not cancelled) is refused, as is a key that is not a coupon's document.
CouponNoteResult release_coupon_note(const std::string& coupon_key, const std::string& series,
                                     const CouponMovementType& type);

// --- notes prepared for the manual document ---
// The remittance note a return is prepared for, with its movement type's flags and its
// customer's state, country and final-consumer flag.
struct RemittanceNote {
  std::string key, moviment_type, customer, supplier, series, site;
  bool remittance_control = false;  // a null flag counts as on
  bool moves_stock = false;
  std::string state, country;
  bool final_consumer = false;
};
std::optional<RemittanceNote> remittance_note(const std::string& key);
// Entry movement types that keep remittance control, other than the note's own.
std::vector<Entry> return_movement_types(const std::string& note_moviment_type);
// An item still to be returned: what the remittance sent less what live returns took back.
struct PendingItem {
  std::string item, product, bar_code, description, unit, ncm;
  double pending = 0, unit_price = 0, list_price = 0;
};
// The note's items with a pending quantity above 0, in item order; `only` narrows them to the
// chosen items when not empty.
std::vector<PendingItem> pending_items(const std::string& note_key,
                                       const std::vector<std::string>& only = {});
// A return line about to be saved: the remittance item it returns and its quantity.
struct ReturnLine {
  std::string remittance_item;
  double quantity = 0;
};
// Inside the saving transaction: locks the remittance items and checks every quantity (summed
// per item) against what is still pending, returns of other workstations included. The
// refusal's text, or "" when every line fits.
std::string check_return_quantities(const std::vector<ReturnLine>& lines,
                                    const std::string& saving_document = {});

// The product's data a referenced note's line needs: its price by the chosen source (0 buy
// price, 1 to 4 the sale prices), its list price and its stock movement flag.
struct ProductPrices {
  double price = 0, list_price = 0;
};
ProductPrices product_prices(const std::string& product, int price_source);
struct CustomerPlace {
  std::string state, country;
  bool final_consumer = false;
};
CustomerPlace customer_place(const std::string& customer);
bool moves_stock(const std::string& moviment_type);

// --- electronic files ---
struct DanfeTarget {
  std::string key, access_key, model;
};
std::vector<DanfeTarget> danfe_targets(const std::vector<std::string>& documents);

// --- last invoicings per customer and product ---
// N read from the typed answer as a number from its start, rounded half to even ("2,5" gives
// 2, "1.000" gives 1); nullopt unless it lies between 1 and 32,767.
std::optional<int> last_invoicing_count(const std::string& typed);
// How many customer-product pairs of sales the filter selects.
long sales_pairs(const Conditions& filter);
// Writes the N latest sales items of every pair under a run key of their own, each with its
// days to the next newer sale of the pair (the newest: since the pair's sale on an earlier
// day before it, under the filter without its period); drops this session's earlier run and
// runs left behind for a day. Returns the run key.
std::string write_last_invoicings(const Conditions& filter, const Conditions& without_period,
                                  int n);
// The run's rows for the grid, by seller, customer, product and newest first.
db::Recordset open_last_invoicings(const std::string& run);

}  // namespace invoicing::console
