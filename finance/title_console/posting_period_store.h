// The permitted posting periods of the modules (`Periodos_Permitidos`): each module's first and
// last day on which postings are accepted.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace finance::title_console {

struct PostingPeriod {
  std::string module;  // `perpr_id`, as stored ("FINANCEIRO")
  vb::DateTime from, to;
};

std::vector<PostingPeriod> posting_periods(db::Connection& conn);
// Writes the module's period in one transaction, its row locked; false when the module has none.
bool save_posting_period(db::Connection& conn, const PostingPeriod& period);

}  // namespace finance::title_console
