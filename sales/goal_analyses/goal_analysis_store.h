// The goal analyses' store: the statements of the markup analyses (per document, per item and
// per seller, over sales orders, issued invoices or budgets), of the sellers' monthly and
// custom goals and of the customer goals, and the refresh of the average cost kept on invoice
// and budget items. Every key, list, date and year reaches SQL as a parameter, every caption
// taken from a setting as a quoted alias. It alone holds the analyses' SQL.
#pragma once

#include <array>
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
  std::vector<std::string> factories;  // the item analyses' manufacturers
};

// One row per document: seller, number, date, customer, sold, cost, difference, goal,
// markup, an empty position, the customer key and (invoices) the invoice key.
flow::Statement markup_by_document(Source source, const Selection& s);
// One row per item whose product has a manufacturer: seller, number, date, customer, code,
// description, quantity, unit, sold, cost, difference, goal, the item's markup (its unit price
// over its unit cost), an empty position, then (invoices and budgets) the unit cost, the
// manufacturer and the keys of the product, customer and (invoices) invoice.
flow::Statement markup_by_item(Source source, const Selection& s);
// One row per seller: seller, sold, cost, difference, goal, markup, an empty position.
flow::Statement markup_by_seller(Source source, const Selection& s);

// Rewrites the average cost kept on the invoice (budget) items of the period, seller and goal
// condition, customer and beneficiary lists aside: an item linked to its stock movement takes
// that movement's average cost; any other the unit cost (cut to three decimals) of its
// product's latest movement in the standard warehouse up to the end of the document's day, 0
// without one. One transaction, which a second refresh waits for. The items written.
long refresh_invoice_costs(const Selection& s);
long refresh_budget_costs(const Selection& s);

// Sales orders (`billing` false) or issued invoices net of returns per seller and month of
// `year`, one row for every month without movement of each active seller: seller, month's
// name, the month's goal, the amounts (sold; or billed, returned and a total of 0), the
// percentage and remainder columns at 0, the seller key and the month number; ordered by
// seller and month. `seller` empty: every seller.
flow::Statement monthly_goals(bool billing, const std::string& seller, int year);

// Sales orders per seller of the period against the seller's three custom goals captioned
// `names`: seller, the three goals, sold, three percentages and three remainders at 0, the
// seller key; sellers without a goal left out when `s.only_with_goal`.
flow::Statement custom_goals(const Selection& s, const std::array<std::string, 3>& names);

// The customer goal analysis' rows, 49 columns: the customers of `s.seller` (every active
// customer without one) with what was sold to them in the period (the commission in the
// commission installations), the seller's ten goals captioned `names`, percentages and
// remainders at 0, meetings and visits of the period, last order and budget dates (1900-01-01
// for none) and the proportional sale; the chosen seller's sales to other sellers' customers
// marked "***". Ordered by registered name. `line` the line of business, empty for all.
struct CustomerGoals {
  Selection selection;
  std::string line;
  bool commission = false;    // "Vendido" holds the commission
  bool proportional = false;  // the sale is the sellers' shares of the commission report
};
flow::Statement customer_goals(const CustomerGoals& c, const std::array<std::string, 10>& names);

}  // namespace sales::goals
