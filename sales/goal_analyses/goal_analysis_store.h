// The goal analyses' store: the statements of the markup analyses (per document and per
// seller, over sales orders, issued invoices or budgets) and the refresh of the average cost
// kept on invoice and budget items. Every key, list and date reaches SQL as a parameter. It
// alone holds the analyses' SQL.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/dates.h"
#include "sales/sales_flow/sales_flow_store.h"

namespace sales::goals {

enum class Source { Orders, Invoices, Budgets };

// What an analysis selects: the documents of the period (its first day from 00:00:00 to its
// last day at 23:59:59), of one seller (empty: every seller), of sellers with a markup goal
// only when asked; invoices also by customer and beneficiary.
struct Selection {
  std::string seller;
  vb::DateTime first, last;
  bool only_with_goal = false;
  int cost_basis = 0;  // 0 the purchase price kept on the item, 1 its average cost
  std::vector<std::string> customers, beneficiaries;
};

// One row per document: seller, number, date, customer, sold, cost, difference, goal,
// markup, an empty position, the customer key and (invoices) the invoice key.
flow::Statement markup_by_document(Source source, const Selection& s);
// One row per seller: seller, sold, cost, difference, goal, markup, an empty position.
flow::Statement markup_by_seller(Source source, const Selection& s);

// Rewrites the average cost kept on the invoice (budget) items of the period, seller and goal
// condition, customer and beneficiary lists aside: an item linked to its stock movement takes
// that movement's average cost; any other the unit cost (cut to three decimals) of its
// product's latest movement in the standard warehouse up to the end of the document's day, 0
// without one. One transaction, which a second refresh waits for. The items written.
long refresh_invoice_costs(const Selection& s);
long refresh_budget_costs(const Selection& s);

}  // namespace sales::goals
