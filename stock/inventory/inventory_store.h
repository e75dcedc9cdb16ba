// The store of inventory processes: the header rows of Inventory, the three counts of their
// products, the lot lines of the first count and the log of count entries. It alone holds the
// statements on these tables; the inventory screens keep flow and controls and call it.
//
// Every change runs in one transaction of its own (nested in the caller's when one is open)
// that locks what it decides on: a new process takes its number under the numbering lock, a
// posting locks the product's postings and its count line before it reads the balance, a
// count entry locks its line (or races on the one-line-per-product index).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/datetime.h"

namespace stock::inventory {

// The key of the process numbered `number`: "##" and eleven digits.
std::string process_key(long long number);

struct NewProcess {
  std::string description;  // trimmed by the caller; never empty
  vb::DateTime start;
  std::string warehouse;
  std::string cost_suggestion;  // "M" average cost, "R" replacement cost
  bool lots = false;
  std::string memo;
  bool physical_count = true;  // false: a saved listing of the stock at the start date
};

// Inserts the process under the next number and returns its key. Raises what the server
// raises; nothing is written then.
std::string create_process(db::Connection& conn, const NewProcess& p);

struct Process {
  std::string key;
  std::string description;
  vb::DateTime start;
  std::optional<vb::DateTime> stop;
  std::optional<vb::DateTime> posted;
  std::string warehouse;
  std::string cost_suggestion;
  bool lots = false;
};
std::optional<Process> load_process(db::Connection& conn, const std::string& key);

// The console's list under its filter, in the order of the start date: the columns
// "Descrição", "Início", "Término", "Processado Em", "Almoxarifado", "Inve_Pkey",
// "inve_sugerir_custo". Only physical-count processes are listed.
enum class ListFilter { All, Open, Finished, Posted };
db::Recordset list_processes(db::Connection& conn, ListFilter filter);

// Deletes the process with its three counts, the lot lines and the log, in one transaction.
// False when there was no such process or it was posted meanwhile (nothing is deleted then).
bool delete_process(db::Connection& conn, const std::string& key);

// Ends the counting at the server's time. False when the counting was already ended.
bool finish_counting(db::Connection& conn, const std::string& key);

// The inventory movement types ("E" or "S"): active types that move inventories, in key order,
// as "code - DESCRIPTION" with their key.
struct MovementType {
  std::string key, code, description;
};
std::vector<MovementType> inventory_movement_types(db::Connection& conn, const std::string& kind);

// What one posting run needs to know.
struct PostingRun {
  std::string process;
  std::string warehouse;
  std::string entry_type, exit_type;       // movement type keys
  std::optional<vb::DateTime> kardex_day;  // the day chosen; its own time is not used
  std::string document = "INVENTÁRIO";
  std::string memo;
  std::string user_name;  // added to each line's memo
  bool simulation = false;
  // Called before each product with its position, the number of lines and the description.
  std::function<void(int position, int count, const std::string& description)> progress;
  // Called in phase 1 each time an uncounted product with stock is added.
  std::function<void(int found)> found_uncounted;
};

struct PostingResult {
  int added = 0;    // uncounted products with stock added to the first count (lot processes)
  int posted = 0;   // lines posted by this run
  int skipped = 0;  // lines another workstation posted meanwhile
  bool process_posted = false;  // the process was marked posted
};

// Runs the posting of the first count (phase 1 for lot processes, then phase 2), one
// transaction per product, on the session's connection (the stock engine's). Raises on a failure:
// the product being posted is rolled back, those committed before stay posted, and the process
// stays unposted. A movement the stock engine refuses raises std::runtime_error with the product's
// description.
PostingResult post_inventory(const PostingRun& run);

// The date and time the movements of a run are dated at: the server's time when the chosen
// day is the server's day, else that day at 23:59:58.
vb::DateTime kardex_moment(db::Connection& conn, vb::DateTime day);

// Keys and names of every inventory process, by name.
std::vector<std::pair<std::string, std::string>> processes_by_name(db::Connection& conn);
// The description of a warehouse, of a manufacturer and a manufacturer's code ("" when none).
std::string warehouse_description(db::Connection& conn, const std::string& key);
std::string manufacturer_description(db::Connection& conn, const std::string& key);
std::string manufacturer_code(db::Connection& conn, const std::string& key);
// The product types as (code, name), by name.
std::vector<std::pair<std::string, std::string>> product_types(db::Connection& conn);

}  // namespace stock::inventory
