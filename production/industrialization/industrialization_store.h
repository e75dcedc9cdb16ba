// Subcontracted industrialization: the groups that classify the work sent out, and the processes
// themselves (one subcontractor, a group, the dates the goods left and came back, a status and
// the items sent with their quantities and unit costs). This store alone holds the SQL of the
// three tables. Every changing call checks the session user's right on its console, runs in one
// transaction and locks what it decides on; a refusal comes back as the user's message and
// leaves nothing written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace production::industrialization {

inline constexpr const char* kGroupForm = "frmIndustrialization_Group_Main";
inline constexpr const char* kProcessForm = "frmIndustrialization_Maint";

// What a changing call answers: the key and number written, or the message that refused it.
struct Outcome {
  std::string error;  // empty when written
  std::string key;
  std::string number;
  bool ok() const { return error.empty(); }
};

// --- Groups ---

struct Group {
  std::string key, code, description;
};
// Every group by code; a text keeps those whose code or description holds it.
std::vector<Group> groups(db::Connection& conn, const std::string& text = {});
// A new group under the next code, or the description of `key` changed.
Outcome save_group(db::Connection& conn, const std::string& key, const std::string& description);
// Deletes a group that no process names.
Outcome delete_group(db::Connection& conn, const std::string& key);

// --- Processes ---

enum class Status { Open = 0, Sent = 1, Returned = 2, Cancelled = 3 };
// "Em aberto", "Enviada", "Retornada", "Cancelada".
const char* status_text(Status s);
inline constexpr int kStatusCount = 4;

struct Item {
  std::string product;  // key
  std::string code, description;
  vb::Currency quantity, unit_cost;
  vb::Currency total() const { return quantity * unit_cost; }
};

struct Process {
  std::string key, number;
  std::string supplier;  // Distributor key
  std::string group;     // empty: none
  std::optional<vb::DateTime> sent, returned;
  Status status = Status::Open;
  std::string notes;
  std::vector<Item> items;
  int version = 0;  // the row's version when loaded; a save of an older one is refused
  vb::Currency total() const;
};
std::optional<Process> load(db::Connection& conn, const std::string& key);

// A process as the console lists it.
struct Listed {
  std::string key, number, supplier, group;
  vb::DateTime registered;
  std::optional<vb::DateTime> sent, returned;
  Status status = Status::Open;
  vb::Currency total;
};
struct Filter {
  vb::DateTime from, to;         // the registration day, whole days
  std::optional<Status> status;  // none: every status
  std::string supplier;          // Distributor key; empty: every supplier
};
// Newest first.
std::vector<Listed> list(db::Connection& conn, const Filter& filter);

// What keeps a process from being saved, in the order the fields are shown; empty when none.
std::string check(const Process& p);
// Saves `p` whole (header and items) in one transaction: a new one takes the next number, an
// existing one is refused when another workstation saved it since it was loaded.
Outcome save(db::Connection& conn, const Process& p);

// --- Look-ups ---

struct Party {
  std::string key, code, name;
};
// The supplier of `code` (zero-filled to six digits) in the session's company, or of `key`.
std::optional<Party> supplier_by_code(db::Connection& conn, const std::string& code);
std::optional<Party> supplier_by_key(db::Connection& conn, const std::string& key);
// A product's code and description, when it exists.
std::optional<Party> product(db::Connection& conn, const std::string& key);

// The unit cost an item of `product` starts with: in the installations that keep the last
// kardex cost by their own movement types, that cost in any warehouse; elsewhere the cost of
// the product's newest kardex entry by a purchase or by the movement type of the setting
// "INDU_IN_MOTY_FKEY" (goods back from industrialization). 0 without one.
vb::Currency starting_unit_cost(db::Connection& conn, const std::string& product);

}  // namespace production::industrialization
