// What the invoice console's form reads and writes itself, beside its document queries: the
// lists of its filter combos, the seller rule, the seller groups, the single-statement changes
// of its commands, the mirror's receivables, the cost sources of the item grid and the monthly
// billing of the chart. Every key and value enters as a parameter.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "invoicing/console/console_condition.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::console_form {

// A caption and the key written at the end of a combo entry.
struct Entry {
  std::string caption;
  std::string key;
};

// Movement types that generate a document: "code - desc", key; by key.
std::vector<Entry> movement_types();
// Payment conditions, by description: "code - desc", key.
std::vector<Entry> payment_conditions();
// Units, by description: "unit - desc" (an empty description gives an empty text).
std::vector<std::string> units();
// Customer types, by description: desc, key.
std::vector<Entry> customer_types();
// Product types, by description: "key - desc".
std::vector<std::string> product_types();

struct SellerRow {
  std::string flow_procedure;  // `sell_restricao_fluxo_tsql`, trimmed
  bool free = false;           // `sell_free_fat`
  std::string alias;           // `sell_alia`, trimmed
};
std::optional<SellerRow> seller(const std::string& key);
// The seller keys the named flow procedure lets the seller see, origin "FLUXO_VENDAS"; none for
// a procedure the database does not run or on any error.
std::vector<std::string> seller_flow(const std::string& procedure, const std::string& seller);
std::vector<std::string> seller_groups();
// The sellers of a group: alias trimmed and key.
std::vector<Entry> sellers_of_group(const std::string& group);

struct DocumentSeries {
  bool found = false;
  std::string model;  // `seri_modelo`, trimmed, "" without a series
  bool ecf = false;   // `seri_ecf`
  std::string site;   // `fiou_site`
  std::string moty;   // `fiou_moty_fkey`
};
DocumentSeries document_series(const std::string& fiou_pkey);
// The cancellation request time set to the server's now.
void request_nfe_cancellation(const std::string& fiou_pkey);
// Status '2': printing pending.
void enable_reprint(const std::string& fiou_pkey);

struct Receivable {
  std::string number;
  std::optional<vb::DateTime> due;
  vb::Currency value;
};
// The first `limit` receivables of a document, by due date then number.
std::vector<Receivable> receivables(const std::string& fiou_pkey, int limit);
// `site_docu_01`, `site_docu_02` of a branch row.
std::pair<std::string, std::string> branch_documents(const std::string& site_pkey);
// `site_alia` of the branch whose `site_site` is the code.
std::string branch_alias(const std::string& site_code);

// --- Cost sources of the item grid ---------------------------------------------------------
std::string document_site(const std::string& fiou_pkey);
std::string kardex_warehouse(const std::string& kard_pkey);
// The unit cost of the newest purchase item of the product at the branch (0 without one); with
// `indu_moty` also the kardex entries of that movement type, of any branch.
vb::Currency last_purchase_cost(const std::string& product, const std::string& site,
                                const std::string& indu_moty);
// The cost of the newest kardex entry of the product among the movement types, in the
// warehouse when one is given (0 without one).
vb::Currency last_kardex_cost(const std::string& product, const std::string& warehouse,
                              const std::vector<std::string>& movement_types);
struct PreExpense {
  vb::Currency expenses;     // P: pre-expenses of the item's sales orders
  vb::Currency order_goods;  // O: goods value of those orders
  vb::Currency document;     // D: products and services value of the document, cut to cents
};
PreExpense pre_expense(const std::string& fiot_pkey, const std::string& fiou_pkey);

// --- Monthly billing ----------------------------------------------------------------------
struct MonthBilling {
  int year = 0;
  int month = 0;
  vb::Currency sales;
  vb::Currency returns;
};
// Per month of `fiou_date` between the dates, the items of sale and of return movements under
// the condition (value price × quantity, or quantity with `units`), every month present.
std::vector<MonthBilling> monthly_billing(const ConsoleCondition& condition, vb::DateTime from,
                                          vb::DateTime to, bool units);

}  // namespace invoicing::console_form
