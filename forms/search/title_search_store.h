// What the title search reads: receivables by customer or payables by supplier, the condition
// the criteria make, the main data of one title and the name of one party.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/db/value.h"
#include "platform/vb/datetime.h"

namespace forms::search {

// The criteria as the dialog holds them.
struct TitleCriteria {
  bool payables = false;  // payables by supplier, else receivables by customer
  std::string party;      // the party's full key; "" for any
  std::optional<vb::DateTime> due_from, due_to;  // both or neither
  bool pending = false;                          // a net value above 0
  bool settled = false;                          // a net value not above 0
};

// The condition of the criteria, its values bound from $1 on; "" when no criterion is set.
// Receivables end at the midnight that starts the end day; payables take it whole.
struct TitleCondition {
  std::string sql;
  std::vector<db::Value> params;
};
TitleCondition title_condition(const TitleCriteria& criteria);

// Party key, party name, title key and document number of the titles that meet the
// condition, parties by name, titles by document number.
db::Recordset parties_and_titles(bool payables, const TitleCondition& condition);

// Description, issue, register and due dates, value, type and net value of one title.
db::Recordset title_detail(bool payables, const std::string& title_key);

// The name of the customer (or supplier); null when there is none.
db::Value party_name(bool payables, const std::string& party_key);

}  // namespace forms::search
