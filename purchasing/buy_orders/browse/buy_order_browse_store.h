// The store of the purchase order console: the filter of its two grids turned into one bound
// WHERE clause, the synthetic (one row per order) and analytic (one row per item) statements,
// the order types and report models it lists, and the commands' reads and writes on one order
// (approval state, supplier confirmation, inbound documents, cancellation of the open balance,
// the import checks of nationalisation). Every value the user typed enters as a parameter; a
// "%" or "_" typed into a LIKE filter keeps its meaning there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/vb/dates.h"

namespace purchasing::buy_orders::browse {

// What the console's filter panel asks for; empty texts and unset options ask for nothing.
struct BrowseFilter {
  std::string site;                    // branch code; empty for every branch
  std::vector<std::string> suppliers;  // supplier keys
  std::string product;                 // product key; empty for none
  bool for_stock = false, for_sale = false, internal_use = false;
  std::string served_request;  // purchase request the item served
  long quotation_id = 0;       // supplier quotation the item served; 0 none
  bool by_delivery = false;    // the period is of the items' delivery dates, not the issue
  std::optional<vb::DateTime> from, to;
  std::optional<vb::DateTime> created_from, created_to;
  std::string number;  // part of the order number
  bool partial = false, delivered = false, pending = false;
  bool national = false, imported = false;
  std::string served_document;   // part of the document the item was bought for
  int confirmed = -1;            // -1 both, 1 only confirmed, 0 only unconfirmed
  std::string inbound_document;  // the exact code of an inbound document
  bool awaiting = false, approved = false, rejected = false;
  int own_use = -1;         // -1 both, 1 only own use and consumption, 0 only the others
  std::string description;  // start of the item's description
  int order_type = -1;      // -1 every type, 0 none defined, 1 the type `order_type_id`
  std::string order_type_id;
};

struct Statement {
  std::string sql;
  std::vector<db::Value> params;
};

// " WHERE " and the conditions joined by " AND ", or empty; the values go into `params`.
std::string where_clause(const BrowseFilter& filter, std::vector<db::Value>& params);

// The three criticality labels of suppliers (1, 2, 3), from the settings or their defaults.
struct CriticalityLabels {
  std::string high = "ALTA", medium = "MÉDIA", low = "BAIXA";
};
// The labels of the settings "DIST_CRITICIDADE_1" to "_3", each its default when not set.
CriticalityLabels criticality_labels_of_settings();
// The label of `column` (1, 2, 3; "INDEFINIDA" otherwise) as an SQL expression, the labels
// bound as parameters appended to `params`.
std::string criticality_case(const std::string& column, std::vector<db::Value>& params,
                             const CriticalityLabels& labels);

// One row per order passing the filter; columns as the synthetic grid shows them.
Statement synthetic_statement(const BrowseFilter& filter, const CriticalityLabels& labels);
// One row per item passing the filter; `with_profitability` computes the profitability
// column from the installation's work table, else it is 0.
Statement analytic_statement(const BrowseFilter& filter, const CriticalityLabels& labels,
                             bool with_profitability);

struct KeyedText {
  std::string key, text;
};
// The order types by description.
std::vector<KeyedText> order_types(db::Connection& conn);
// The movement types of inbound documents, as "code - description" and key, as listed.
std::vector<KeyedText> inbound_movement_types(db::Connection& conn);

// The report models of the form: every row of the form by kind and order; `is_order` marks
// those of the kind "PEDIDO DE COMPRA" (the others only count for the entries' ids).
struct ReportModel {
  std::string description, file;
  bool is_order = false;
};
std::vector<ReportModel> report_models(db::Connection& conn, const std::string& form);

// What the commands read of one order; nullopt for a key of no order.
struct OrderFacts {
  std::string number, site, supplier, currency;
  int approval = 0;  // a missing state counts as 0
  bool confirmed = false;
  bool import = false;
  bool open_items = false;  // some item not received in full
};
std::optional<OrderFacts> order_facts(db::Connection& conn, const std::string& order_key);

// The inbound documents linked to items of this order.
long inbound_document_count(db::Connection& conn, const std::string& order_key);

// Cancels what is still open of each item of the order: its cancelled quantity becomes the
// ordered quantity less the received one, never below 0. One transaction; false when the
// order has no items.
bool cancel_open_balance(db::Connection& conn, const std::string& order_key);

}  // namespace purchasing::buy_orders::browse
