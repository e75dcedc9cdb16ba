// The purchase need of one warehouse as the stock position report's "brutos x intermediários"
// templates print it: the warehouse's rows of the view `VW_Necessidade_Compra` copied into
// `Report_Necessidade_Compra`, completed with what open production orders still have to
// produce, each intermediate product "*X" folded into its raw product "X", and the preferred
// supplier of each product. One transaction under the work tables' lock, so a replenishment
// run or another workstation's print waits and no report reads half of it.
#pragma once

#include <functional>
#include <string>

#include "platform/db/connection.h"

namespace purchasing::replenishment::store {

// `stage` is told each step's text before it runs.
void prepare_stock_report_need(db::Connection& conn, const std::string& warehouse,
                               const std::function<void(const std::string&)>& stage = {});

}  // namespace purchasing::replenishment::store
