// What the automatic interest form reads: the receivables that are open, overdue and have had
// no interest today, with their overdue days and the days since their last interest.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::dialogs {

struct OverdueTitle {
  std::string key, document, customer;
  vb::DateTime due;
  vb::Currency net;
  long days = 0;           // since the due date
  long interest_days = 0;  // since the last interest movement, else the overdue days
};

// Orders of the list: "tore_due__date", "Juros_Dias DESC", "tore_docu_numb", "tore_valu_liqu";
// any other text gives the first.
std::vector<OverdueTitle> overdue_titles(const std::string& order);
// The statement of that list, for the benchmark's bare baseline.
std::string overdue_titles_sql(const std::string& order);

}  // namespace finance::dialogs
