// The routing sheets' activities (Process_Flow_Report) and their materials: the numbering of a
// new activity (its display id "X" + nine digits, unique over all sheets, and its position in
// its sheet and sequence, taken with the number ten times the position) and its insert, one
// transaction per activity, so two workstations adding at once never share an id or a
// position. A sheet is a programming's (`prom` set) or, with `prom` empty, the order's own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace production::routing_sheet {

struct NewActivity {
  std::string pror, prom;  // the order; the programming, empty for the order's own sheet
  std::string product, operation, equipment;
  std::string route_step;  // the critical-route step it came from; empty for none
  double standard_time = 0, setup_time = 0, idle_time = 0;
  // The sequence of a sequenced sheet; none for the rows the plain routing sheet adds.
  std::optional<int> sequence;
};

struct AddedActivity {
  std::string key, id;  // flcr_pkey, flcr_id
  int position = 0;     // flcr_order
};

// The id after the highest "X" id of the whole table; runs inside the caller's transaction
// and holds the table's numbering lock until it ends.
std::string next_activity_id(db::Connection& conn);
// The highest position of the sheet (and of the sequence when given) plus one, 1 for an empty
// one; inside the caller's transaction, under the sheet's numbering lock.
int next_position(db::Connection& conn, const std::string& pror, const std::string& prom,
                  std::optional<int> sequence);
// Inserts the activity at the end of its sheet with the next id, in one transaction.
AddedActivity add_activity(db::Connection& conn, const NewActivity& activity);
// Inserts the activities in turn, each at the end of its sheet, in one transaction: the
// numbers are read once per sheet and counted on from there under the locks.
std::vector<AddedActivity> add_activities(db::Connection& conn,
                                          const std::vector<NewActivity>& activities);

}  // namespace production::routing_sheet
