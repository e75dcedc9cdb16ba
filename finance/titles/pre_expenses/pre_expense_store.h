// The pre-expenses (`Pre_Account_ToPay`): amounts owed to a supplier, optionally on an employee,
// recorded before any payable exists, and later closed together into one payable. This store
// alone holds their SQL. Closing stamps only pre-expenses that are still open, all of them or
// none, so two closings of the same pre-expenses can never both succeed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace finance::pre_expenses {

struct PreExpense {
  std::string key;       // empty for a new one
  std::string supplier;  // `dist_pkey`
  std::string employee;  // `empl_pkey`; empty for none
  vb::DateTime issued;
  std::string document, subject, category, memo;
  vb::Currency value;
  std::string title;  // the payable it was closed into; empty while open
};

std::optional<PreExpense> load(const std::string& key);
// Inserts (the server makes the key) or updates the row, with the session's user as the last
// one who saved it; the closing columns are never touched. Returns the key.
std::string save(const PreExpense& p);
void remove(const std::string& key);
// The categories already stored, in order.
std::vector<std::string> categories();

enum class Position { All, Open, Closed };
struct Filter {
  std::optional<vb::DateTime> from;  // none: no period
  vb::DateTime to;
  Position position = Position::All;
  std::string employee, supplier;  // keys; empty for none
  std::string category;            // empty for none
  std::string document;            // contained anywhere; blank for none
  std::string order = "prap_regi_date";
};
// The condition with its values as parameters, and the same as a report selection formula.
struct FilterText {
  std::string sql;
  std::vector<db::Value> params;
  std::string formula;
};
FilterText build_filter(const Filter& f);

struct Row {
  std::string key;
  vb::DateTime issued;
  std::string document, supplier_name, category;
  vb::Currency value;
  bool open = true;
};
std::vector<Row> list(const Filter& f);

std::string supplier_of(const std::string& key);
// The sum of the values of those pre-expenses.
vb::Currency total_of(const std::vector<std::string>& keys);

// Inside the caller's transaction on `conn`: locks the pre-expenses and, when every one of them
// still exists and is open, stamps them with the payable and the server's time. False (nothing
// stamped) when one of them is gone or already closed.
bool close_into(db::Connection& conn, const std::vector<std::string>& keys,
                const std::string& payable);

}  // namespace finance::pre_expenses
