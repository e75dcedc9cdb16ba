// The statements of the quotation request console: its filter panel as one bound WHERE clause
// shared by the synthetic grid (one row per request) and the analytic grid (one row per item,
// with what purchase orders of the request's branch bought of it, net of what they cancelled).
// Every value typed or chosen enters as a parameter; a "%" or "_" typed into the answered
// document keeps its meaning in the match.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/datetime.h"
#include "purchasing/buy_orders/browse/buy_order_browse_store.h"

namespace purchasing::quotations::requests {

struct RequestFilter {
  std::vector<std::string> suppliers;  // supplier keys
  std::string product;                 // product key; empty for none
  bool for_stock = false, for_sale = false, internal_use = false;
  bool by_delivery = false;          // the period is of the items' delivery dates, not the issue
  std::optional<vb::DateTime> from;  // none: no period
  vb::DateTime to;
  std::string number;          // the whole request number
  long long quotation_id = 0;  // the supplier quotation an item answers; 0 none
  bool partial = false, bought = false, pending = false;
  bool national = false, imported = false;
  std::string served_document;  // part of the document an item serves
};

using buy_orders::browse::CriticalityLabels;
using buy_orders::browse::Statement;

// " WHERE " and the conditions joined by " AND ", or empty; the values go into `params`.
std::string where_clause(const RequestFilter& filter, std::vector<db::Value>& params);
// The requests with at least one item passing the filter, by issue date.
Statement synthetic_statement(const RequestFilter& filter, const CriticalityLabels& labels);
// The items passing the filter whose product exists, by issue date.
Statement analytic_statement(const RequestFilter& filter, const CriticalityLabels& labels);

}  // namespace purchasing::quotations::requests
