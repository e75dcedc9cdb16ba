// The store of the inbound documents browse: its filters turned into one bound condition, the
// statements of its two views (one row per document, one row per item), the lists its combos
// offer, the look-ups of its fields and what its commands read and write on one document.
// Every value the user typed enters as a parameter; "%" and "_" typed into the run field keep
// their meaning there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace purchasing::inbound::browse {

// What the browse's filter fields ask for; empty texts and unset options ask for nothing.
struct BrowseFilter {
  bool analytic = false;   // the run and quarantine conditions pick items, not documents
  std::string site;        // branch code
  bool customers = false;  // the emitters are customers (else suppliers)
  std::vector<std::string> emitters;
  bool by_entry = false;  // the period is of the entry date (else the issue date)
  std::optional<vb::DateTime> from, to;
  std::string series;  // one digit
  std::string number;  // ten digits, zero-filled
  std::string file;    // as typed
  std::vector<std::string> products;
  std::string buy_order;  // order number, trimmed
  std::string cfop;
  std::string run;  // LIKE pattern of the lot number, trimmed
  bool quarantine = false;
  std::string rri;
  int audited = -1;  // -1 all, 1 audited, 0 not audited
  std::string movement_type;
  std::string model;
  bool composed = false, own_use = false, disposable = false, imported = false,
       raw_material = false, finished = false;
};

struct Statement {
  std::string sql;
  std::vector<db::Value> params;
};

// The conditions joined by " AND ", without "WHERE"; empty when nothing is asked. They name
// columns of Fiscal_Document_In, Fiscal_Document_In_Item and Product.
std::string filter_clause(const BrowseFilter& filter, std::vector<db::Value>& params);

// Synthetic view: one row per document with at least one item passing the filter; its sums
// cover all of the document's items.
inline constexpr int kSynTick = 0, kSynSped = 1, kSynLots = 2, kSynCert = 3, kSynNumber = 4,
                     kSynSeries = 5, kSynIssue = 6, kSynEntry = 7, kSynEmitter = 9, kSynKind = 10,
                     kSynReceipt = 11, kSynTotal = 12, kSynKey = 21, kSynSupplier = 22,
                     kSynXml = 27, kSynCriticality = 64, kSynColumns = 67;
Statement synthetic_statement(const BrowseFilter& filter);

// Analytic view: one row per item passing the filter.
inline constexpr int kAnaTick = 0, kAnaNumber = 1, kAnaIssue = 2, kAnaEmitter = 5, kAnaKind = 8,
                     kAnaCode = 9, kAnaDescription = 10, kAnaUnit = 14, kAnaQty = 15,
                     kAnaTotal = 17, kAnaRefQty = 35, kAnaRefPending = 36, kAnaNcm = 39,
                     kAnaDays = 45, kAnaDocument = 28, kAnaSupplier = 29, kAnaItem = 46,
                     kAnaProduct = 47, kAnaColumns = 48;
Statement analytic_statement(const BrowseFilter& filter);

struct KeyedText {
  std::string key, text;
};
// Movement types of entries that issue documents, by description: "code - description".
std::vector<KeyedText> entry_movement_types(db::Connection& conn);
// Fiscal models by description, model '0' first: "key - description [abbreviation]".
std::vector<KeyedText> fiscal_models(db::Connection& conn);

// Names of the field look-ups; empty when no row matches.
std::string customer_name(db::Connection& conn, const std::string& cust_pkey);
std::string customer_code(db::Connection& conn, const std::string& cust_pkey);
std::string supplier_name(db::Connection& conn, const std::string& dist_pkey);
std::string supplier_code(db::Connection& conn, const std::string& dist_pkey);
struct ProductRef {
  std::string key, code, description;
};
std::optional<ProductRef> product_by_code(db::Connection& conn, const std::string& code);
std::optional<ProductRef> product_by_key(db::Connection& conn, const std::string& key);
std::string cfop_description(db::Connection& conn, const std::string& cfop);

// What the commands read of one document; nullopt for a key of no document.
struct DocumentFacts {
  std::string code, series, supplier, customer, supplier_name, emitter_alias;
  bool inspection = false;
};
std::optional<DocumentFacts> document_facts(db::Connection& conn, const std::string& fiin_pkey);

// The distinct purchase orders behind the inbound documents of that supplier and number.
long buy_order_count(db::Connection& conn, const std::string& number, const std::string& supplier);

// The products of the document's items, one per item, in item order.
std::vector<std::string> item_products(db::Connection& conn, const std::string& fiin_pkey);

// Releases the document's inspection: by whom, now (the server's clock) and the remarks
// (nullopt writes Null). False when the document required no inspection any more (another
// workstation released it first); nothing is then written.
bool release_inspection(db::Connection& conn, const std::string& fiin_pkey,
                        const std::string& cuse_pkey, const std::optional<std::string>& memo);

// Tags the documents for the NF-e module's integration request, in one transaction: every
// earlier tag cleared, one new tag on each of `fiin_pkeys`. Returns the tag.
std::string tag_for_integration(db::Connection& conn, const std::vector<std::string>& fiin_pkeys);
// Holds the integration request for this workstation until release_integration: false when
// another workstation's request holds it (its tags must not be cleared meanwhile).
bool hold_integration(db::Connection& conn);
void release_integration(db::Connection& conn);

}  // namespace purchasing::inbound::browse
