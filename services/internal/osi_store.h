// The internal service orders (maintenance of the company's own equipment): the order with its
// operators' time entries and the copies of the shifts it affected, its number, the lists its
// form and console choose from, the console's listing and the deletion of an order.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/numbering/marn_generic_codes.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace services::internal {

// One row of a register as its combo lists it: "code - description" and the key.
struct Choice {
  std::string key, text;
};
std::vector<Choice> sectors();
std::vector<Choice> order_types();
// The shifts of the register by their default order then start: the description and the key.
std::vector<Choice> shift_choices();

struct Operator {
  std::string key, code, name;  // the code: characters 6 to 12 of the key
};
std::vector<Operator> operators();
std::string operator_name(const std::string& tcpr_pkey);

struct Equipment {
  std::string key, code, description, memo;
};
// The equipment of that key; none when it does not exist.
std::optional<Equipment> equipment(const std::string& ouqu_pkey);
// The shifts an equipment works in (keys of `Turnos`).
std::vector<std::string> equipment_shifts(const std::string& ouqu_pkey);

// A shift as an order lists it. `order_key` is set for a copy read from the order; empty for a
// shift taken from the register since the order was loaded.
struct Shift {
  std::string turn_key, order_key, description;
  vb::DateTime start, end;
  std::array<bool, 7> days{};  // Sunday .. Saturday
};
std::optional<Shift> register_shift(const std::string& turn_pkey);

struct TimeEntry {
  std::string operator_key;
  vb::DateTime date;
  vb::Currency hours;
};

struct InternalOrder {
  std::string key;  // empty: a new order
  std::string number, type, sector, equipment, nature, description, action;
  std::optional<vb::DateTime> emission, opening, closing, stop_start, stop_end;
  double total_minutes = 0, stop_minutes = 0;
  std::vector<TimeEntry> entries;
  std::vector<Shift> shifts;
};
std::optional<InternalOrder> load(const std::string& osin_pkey);
bool number_exists(db::Connection& c, const std::string& number);

// The next free number, zero-filled to ten digits, reserved for the holder: the highest stored
// number plus one, passing over numbers reserved by anyone.
std::string propose_number(const Marn_Generic::CodeHolder& holder);
// Moves the holder's reservation to the number typed (zero-filled), which it returns.
std::string reserve_typed_number(const std::string& typed, const Marn_Generic::CodeHolder& holder);
void release_number(const std::string& number, const Marn_Generic::CodeHolder& holder);

enum class SaveOutcome { Saved, NumberTaken, Gone };
// Stores the order with its entries and shifts in one transaction. A new order takes its key
// and keeps its number only while no order holds it (checked under the numbering lock); an
// existing one is locked and updated without its number, and is Gone when another workstation
// deleted it. On success the order's key and its shifts' order keys are set.
SaveOutcome save(db::Connection& c, InternalOrder& order, const std::string& user_key);

// The console's filters; a range counts from its start day 00:00:00 to its end day 23:59:59.
struct DateRange {
  vb::DateTime from, to;
};
struct ConsoleFilter {
  std::optional<DateRange> emission, opening, closing, stop_start, stop_end;
  int situation = 0;  // 0 all, 1 open, 2 closed
  std::string type, sector, equipment;
  std::string nature;  // "", "P" or "C"
};
struct ConsoleRow {
  std::string key, number, equipment, sector, type;
  std::optional<vb::DateTime> emission, opening, closing;
};
// The orders that match, with their equipment (orders of a missing equipment are left out),
// in the order given: a column of the listing followed by ASC or DESC.
std::vector<ConsoleRow> list(const ConsoleFilter& filter, const std::string& order_by);
// Deletes the order with its time entries and shifts in one transaction.
void remove(db::Connection& c, const std::string& osin_pkey);

}  // namespace services::internal
