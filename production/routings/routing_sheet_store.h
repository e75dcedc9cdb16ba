// The routing sheets' activities (Process_Flow_Report) and their materials: the numbering of a
// new activity (its display id "X" + nine digits, unique over all sheets, and its position in
// its sheet and sequence, taken with the number ten times the position) and its insert, one
// transaction per activity, so two workstations adding at once never share an id or a
// position. A sheet is a programming's (`prom` set) or, with `prom` empty, the order's own.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace production::routing_sheet {

struct NewActivity {
  std::string pror, prom;  // the order; the programming, empty for the order's own sheet
  std::string product, operation, equipment;
  std::string route_step;  // the critical-route step it came from; empty for none
  double standard_time = 0, setup_time = 0, idle_time = 0;
  // The sequence of a sequenced sheet; none for the rows the plain routing sheet adds.
  std::optional<int> sequence;
  bool ignore_work_centre = false;
  std::optional<int> route_id;  // the manufacturing route it came from
  db::Value welding_spec;       // the welding procedure it carries, Null for none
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

// The product the order makes; empty when there is no such order.
std::string order_product(db::Connection& conn, const std::string& pror);

// A step of a product's critical routes offered to a sheet.
struct RouteStep {
  std::string step, operation, equipment, product, code, operation_desc;
  double standard_time = 0;
};
// The products of the order (its own and its material lines') that have a critical route,
// as (key, description) by description.
std::vector<std::pair<std::string, std::string>> route_products(db::Connection& conn,
                                                                const std::string& pror);
// The product's steps, of the group when `group` is given, by number.
std::vector<RouteStep> route_steps(db::Connection& conn, const std::string& product,
                                   const std::optional<std::string>& group);

// One activity of a programming's sheet as the sheet form lists it.
struct SheetRow {
  std::string key, operation, equipment, product_desc, code, operation_desc, equipment_desc,
      equipment_memo, id, step;
  double standard_time = 0;
  bool blocked = false;
  int position = 0;
};
// The programming's activities by position, of one product when `product` is not empty;
// activities whose operation, equipment or product is gone are left out.
std::vector<SheetRow> sheet(db::Connection& conn, const std::string& prom,
                            const std::string& product);
// The products of the programming's activities, as (key, description) by description.
std::vector<std::pair<std::string, std::string>> sheet_products(db::Connection& conn,
                                                                const std::string& prom);

// What a change of a sheet answers.
enum class Change { Done, NotFound, HasAppointments };
// Deletes the activity and its materials, in one transaction; refused while an appointment
// of its programming carries its id.
Change delete_activity(db::Connection& conn, const std::string& flcr_pkey);
// Deletes every activity of the programming with their materials, in one transaction;
// refused while an appointment of the programming carries the id of one of them.
Change restart(db::Connection& conn, const std::string& prom);
// Swaps the activity with the one at the position above (`up`) or below it in the
// programming, renumbering both; the sheet's rows are locked first. NotFound when there is no
// activity at that position (the first or last one, or a gap left by a deletion).
Change move(db::Connection& conn, const std::string& prom, const std::string& flcr_pkey, bool up);
// Exchanges the positions of the activity and its neighbour above (`up`) or below it, each
// code following its new position; inside the caller's transaction.
void swap_positions(db::Connection& conn, const std::string& flcr_pkey,
                    const std::string& neighbour, bool up);
// Puts the activity on another equipment with that standard time.
void set_equipment(db::Connection& conn, const std::string& flcr_pkey, const std::string& ouqu_pkey,
                   double standard_time);

// Numbers the label groups of the programming's activities (nine to a label, in position
// order) and writes one label work row per group under the workstation's session, replacing
// its earlier ones, in one transaction; the number of labels.
int number_labels(db::Connection& conn, const std::string& prom, const std::string& session);

// The equipment a route step may run on: its main one (priority 0) and alternates 1 to 5
// that exist, by priority.
struct Alternative {
  int priority = 0;
  std::string equipment, text;
  double standard_time = 0, setup_time = 0;
};
std::vector<Alternative> alternatives(db::Connection& conn, const std::string& prfl_pkey);

// A custom activity typed in by the planner: its number is both its position and its code.
struct CustomActivity {
  std::string pror, prom, product, operation, equipment;
  double number = 0, standard_time = 0;
  int sequence = 0;
  std::string divergent, convergent;  // links, kept only outside sequence 0
};
AddedActivity add_custom(db::Connection& conn, const CustomActivity& activity);

// A planned slot of an operation of the programming's sheet, as the planning tool wrote it.
struct PlannedSlot {
  std::string key, code, operation_desc, equipment;
  double standard_time = 0;
  vb::DateTime day;
  int start = 0, end = 0;  // minutes of the day
};
// The programming's slots by day and start; slots whose operation, activity or equipment is
// gone are left out.
std::vector<PlannedSlot> planned_slots(db::Connection& conn, const std::string& prom);

}  // namespace production::routing_sheet
