// The sequenced routing sheet: a main sequence 0 and up to twelve branch sequences, each
// diverging from an operation of the sheet (or from none) on its first operation and
// converging to an operation of the main sequence on its last one. A sheet is a programming's
// (`prom` set) or, with `prom` empty, the order's own (rows without programming). Every change
// is one transaction that locks the sheet's rows first, so two workstations take turns; new
// operations are numbered under the numbering locks of routing_sheet.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "production/routings/routing_sheet_store.h"

namespace production::routing_sequence {

struct Scope {
  std::string pror, prom;  // the order; the programming, empty for the order's own sheet
};

constexpr int kMaxSequence = 12;

// One operation of a sequence as the sheet's grid shows it.
struct Operation {
  std::string key, product, product_desc, code, marks, operation, operation_desc, equipment,
      equipment_text, id, step;
  double standard_time = 0, setup_time = 0;
  bool ignore_work_centre = false, blocked = false;
  int position = 0;
};
// The operations of the sequence in position order, of one product when `product` is set.
// `marks` is " [C|D]", " [D]" or " [C]" when other operations converge to or diverge from it.
std::vector<Operation> operations(db::Connection& conn, const Scope& scope, int sequence,
                                  const std::string& product);

// An operation offered as a link: its key and its "code | activity" caption.
struct Link {
  std::string key, caption;
};
// The links the sequence's rows hold (whatever product filter the form shows): the divergent
// one of its first operation and the convergent one of its last.
std::pair<Link, Link> links(db::Connection& conn, const Scope& scope, int sequence);
// The caption of one operation of the table; empty when it is gone.
std::string caption(db::Connection& conn, const std::string& flcr_pkey);
// The main sequence's operations after the position (every one with 0), by code.
std::vector<Link> main_operations(db::Connection& conn, const Scope& scope, int after_position);
// The sheet's highest sequence, 0 for an empty sheet.
int highest_sequence(db::Connection& conn, const Scope& scope);
// The sheet's sequences that hold operations, ascending.
std::vector<int> sequences(db::Connection& conn, const Scope& scope);
// The products of the sheet's operations, as (key, description) by description.
std::vector<std::pair<std::string, std::string>> products(db::Connection& conn, const Scope& scope);
// The position of an operation; 0 when it is gone.
int position_of(db::Connection& conn, const std::string& flcr_pkey);

// The operations a critical route offers, with the columns the sheet copies.
struct SourceOperation {
  std::string code, operation_desc, equipment, operation, product, step;
  int route = 0;  // the manufacturing route, 0 for a critical-route step
  double standard_time = 0, setup_time = 0, idle_time = 0;
  bool ignore_work_centre = false;
};
std::vector<SourceOperation> source_operations(db::Connection& conn, const std::string& product,
                                               const std::string& group);

// An entry of the manufacturing-route model: a route linked to one of the order's products, or
// chosen by the attribute values the order's product has of its own.
struct RouteEntry {
  std::string caption, product;
  int route = 0;
};
std::vector<RouteEntry> manufacturing_routes(db::Connection& conn, const std::string& pror);
// The route's steps by their sequence; the product is the entry's.
std::vector<SourceOperation> route_operations(db::Connection& conn, int route,
                                              const std::string& product);
// The notes of the product's tool still unavailable at `now` ("yyyy-MM-dd hh:mm:ss"), by end,
// one to a line; empty when the product has no tool or none is.
std::string tool_notes(db::Connection& conn, const std::string& product, const std::string& now);

enum class Result {
  Done,
  NotFound,
  LinkTarget,       // other sequences diverge from or converge to it
  HasAppointments,  // the shop floor appointed work on it
  Branches,         // sequence 0 while branch sequences exist
  OverPending,      // more material than is pending
};

// Appends the operations to the sequence and puts the links on its first and last operation,
// in one transaction.
std::vector<routing_sheet::AddedActivity> add(db::Connection& conn, const Scope& scope,
                                              int sequence,
                                              std::vector<routing_sheet::NewActivity> operations,
                                              const std::string& divergent,
                                              const std::string& convergent);
// Clears the sequence's links and writes the divergent key on its first operation and the
// convergent key on its last (by numeric code); nothing for sequence 0.
void relink(db::Connection& conn, const Scope& scope, int sequence, const std::string& divergent,
            const std::string& convergent);
// Deletes the operation with its materials; refused for a link target and for an operation
// the shop floor appointed.
Result delete_operation(db::Connection& conn, const Scope& scope, const std::string& flcr_pkey);
// Swaps the operation with its neighbour above or below in its sequence (NotFound at the ends
// and at a gap) and rewrites the sequence's links from the links given.
Result move(db::Connection& conn, const Scope& scope, int sequence, const std::string& flcr_pkey,
            bool up, const std::string& divergent, const std::string& convergent);
// Numbers the operations 1, 2, 3 ... in the order given, codes ten times that.
void renumber(db::Connection& conn, const Scope& scope, const std::vector<std::string>& keys);
// Deletes the sequence's operations with their materials. Refused for sequence 0 while branch
// sequences exist, when another sequence links to one of its operations (LinkTarget), and
// when the shop floor appointed one of them.
Result restart(db::Connection& conn, const Scope& scope, int sequence);
void set_equipment(db::Connection& conn, const std::string& flcr_pkey,
                   const std::string& ouqu_pkey);
void set_standard_time(db::Connection& conn, const std::string& flcr_pkey, double minutes);

// Materials of an operation.
struct Material {
  std::string id, code, desc, unit;
  double quantity = 0;
};
std::vector<Material> materials(db::Connection& conn, const std::string& flcr_pkey);
// A source row of the scope with material still to distribute: the programming's allocated
// components, or the order's requested component lines for the order's own sheet.
struct Pending {
  std::string product, code, desc, unit;
  double total = 0, assigned = 0, pending = 0;
};
std::vector<Pending> pending(db::Connection& conn, const Scope& scope);
// Hands the quantities (product, quantity) to the operation, in one transaction; OverPending,
// with nothing written, when one of them is more than is still pending when saved.
Result assign(db::Connection& conn, const Scope& scope, const std::string& flcr_pkey,
              const std::vector<std::pair<std::string, double>>& quantities);
// Hands every pending quantity of the scope to the operation.
void assign_remaining(db::Connection& conn, const Scope& scope, const std::string& flcr_pkey);
void clear_materials(db::Connection& conn, const std::string& flcr_pkey);
void remove_material(db::Connection& conn, const std::string& flcri_id);
// The order's component lines whose requested quantity differs from what its sheets assign.
int pending_count(db::Connection& conn, const std::string& pror);

}  // namespace production::routing_sequence
