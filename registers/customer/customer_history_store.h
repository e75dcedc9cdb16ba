// The seven histories of the customer card's summary tab: sales invoice items, sales order
// items, budget items, contract prices, pending voucher items, open receivables and the
// financial history of receivable titles. Each is one read-only statement with the customer
// key (and the count, the sales-only filter and the user's seller) as parameters; its result
// columns are named with the grid's captions, in the grid's order. The column table gives each
// column's format, alignment and width, and which columns the footer totals.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"

namespace db {
class Connection;
}

namespace registers {

enum class CustomerHistory {
  SalesInvoices,
  SalesOrders,
  Budgets,
  ContractPrices,
  PendingVouchers,
  OpenReceivables,
  Financial,
};

enum class HistoryAlignment { Default, Centre, Right };

struct CustomerHistoryColumn {
  const char* caption;
  const char* format;  // "" for none
  HistoryAlignment alignment;
  int width;
  bool total;  // summed in the footer row
};

const std::vector<CustomerHistoryColumn>& customer_history_columns(CustomerHistory history);

// Whether the history takes the count and the sales-only check box.
bool customer_history_counted(CustomerHistory history);
bool customer_history_sales_filtered(CustomerHistory history);

struct CustomerHistoryRequest {
  CustomerHistory history = CustomerHistory::SalesInvoices;
  std::string customer_key;   // empty for a customer not saved yet: nothing is listed
  std::optional<long> limit;  // at most this many rows; none lists every row
  bool sales_only = false;    // only movement types flagged as sales (document histories)
  std::string employee_key;   // the user's own seller, for the sales orders' restriction
};

// The count box's text as a limit: "TODOS" (exactly) lists everything; otherwise the whole
// number it holds (0 when it holds none).
std::optional<long> customer_history_limit(std::string_view count_text);

// Whether the user sees only the sales orders of his own seller: his `Seller` row is inactive,
// or active without `sell_free_pv`; a user without one sees every order.
bool customer_orders_restricted(db::Connection& conn, std::string_view employee_key);

// Runs the history's statement. Database errors reach the caller.
db::Recordset customer_history(db::Connection& conn, const CustomerHistoryRequest& request);

// The customer's trimmed code and name by key; empty texts when there is no such customer.
std::pair<std::string, std::string> customer_code_and_name(db::Connection& conn,
                                                           const std::string& key);

}  // namespace registers
