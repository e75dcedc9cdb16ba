// The service-order console's store: the one statement that lists service orders for the grid
// (42 columns in a fixed order, the commands read some by position), the combos' entries,
// the batch tag of the title generations and the filter clause the console builds, whose
// every value is a bound parameter.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"

namespace services::console {

// Positions of the grid row that the commands read.
enum GridColumn : int {
  kMark = 0,
  kEvents = 1,
  kDocument = 2,
  kOpened = 3,
  kCustomer = 4,
  kObjectProduct = 5,
  kClosed = 6,
  kTotalReal = 9,
  kTotalPlanned = 10,
  kHoursPlanned = 12,
  kHoursDone = 13,
  kWithdrawn = 17,
  kInvoiced = 21,
  kProfit = 23,
  kPrintedReal = 24,
  kPrintedPlanned = 25,
  kStatusColor = 29,
  kSymptom = 30,
  kOutsideValue = 35,
  kOrderKey = 36,
  kFirstPurchaseDate = 37,
  kQuantity = 40,
  kColumnCount = 42,
};

// A search condition over the console statement's tables, its values as $1, $2 ...
class FilterClause {
 public:
  // Adds "condition" in which each "?" stands for the next of `values`.
  void add(const std::string& condition, std::vector<db::Value> values = {});
  bool empty() const { return conditions_.empty(); }
  // The conditions joined by AND (no WHERE); "" without one.
  std::string text() const;
  const std::vector<db::Value>& params() const { return params_; }

 private:
  std::vector<std::string> conditions_;
  std::vector<db::Value> params_;
};

// Every service order the clause lets through, ordered by number, as the grid's columns.
db::Recordset console_rows(const FilterClause& filter);
// The statement console_rows runs.
std::string console_statement_text(const FilterClause& filter);

// (name, key) entries of the combos, in their order.
using Entries = std::vector<std::pair<std::string, std::string>>;
Entries order_types();
// The statuses bound to no type and those bound to the type, without repeats, by name.
Entries statuses_of_type(const std::string& type);
// Employees of users of the branch (or allowed to switch branches); every user's for an empty
// branch. An employee of two users is listed twice.
Entries responsible_employees(const std::string& branch);

// Writes a new batch id into each order's oser_tag and returns it.
std::string tag_orders(const std::vector<std::string>& orders);
// The order's closing date; empty while it is open.
std::string closing_date(const std::string& order);

}  // namespace services::console
