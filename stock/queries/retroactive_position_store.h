// The stock position of a past day for the retroactive balance reports: each candidate
// product's balance, unit cost and average cost in one warehouse at the end of the day, taken
// from its last kardex row up to then, written as the workstation's rows of
// `Report_Stock_Retroative_Position`. The workstation's earlier rows are replaced in one
// transaction, so a report never reads half a run and two runs of one workstation queue.
#pragma once

#include <string>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace stock::queries {

struct RetroactiveScope {
  vb::DateTime day;            // the whole day counts
  std::string warehouse;       // the warehouse key, without braces
  std::string station;         // the workstation whose rows are replaced
  bool active_only = false;    // products of situation '2' only
  bool products_only = false;  // no services
  bool positive_only = false;  // only balances above 0 at the day's end
};

// Replaces the station's rows; returns how many products were written. The direct-sale family
// and the tinting-system products are left out; a product without kardex rows in the warehouse
// up to the day gets balance and costs 0 (unless positive_only).
long fill_retroactive_position(db::Connection& conn, const RetroactiveScope& scope);

}  // namespace stock::queries
