// The shipping lists' one store: the list number (the highest plus one, passing over numbers
// other users hold reserved), the order lines offered for a list (never those on another
// list), a saved list with its lines and the quantities they ship, the save of a list with its
// lines and summaries in one transaction, the browser's rows with their invoicing status and
// totals, and the deletion of a list from all four tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace sales::shipping {

// One sales-order line as the picking grid shows it.
struct PickLine {
  std::string vivi_pkey, order_number, code, description, seli_pkey, prod_pkey, unit;
  vb::Currency ordered;
  vb::Currency to_ship;  // the ordered quantity, or what a saved list ships
  vb::Currency unit_net, unit_gross;
};

// The next free list number, ten digits, reserved for the session's user under "ROMANEIO".
std::string next_list_number();
// Frees the number and every "ROMANEIO" reservation of the session's user.
void release_list_number(const std::string& number);

// The lines of the orders with these numbers that stand on no list but `list_key` (on no list
// at all when it is empty), by product, description and order number.
std::vector<PickLine> open_lines(const std::vector<std::string>& order_numbers,
                                 const std::string& list_key);
// The lines of a saved list, with the quantities it ships.
std::vector<PickLine> list_lines(const std::string& list_key);

struct ListRecord {
  std::string key;  // empty for a new list
  std::string number;
  std::string destination, vehicle, plate, driver, driver_cpf, driver_rg, memo;
  std::optional<vb::DateTime> created, changed;
  std::string user_login;  // who saved last (read only)
};
std::optional<ListRecord> load_list(const std::string& key);

struct ShippedLine {
  std::string seli_pkey, prod_pkey;
  vb::Currency quantity;
};
struct OrderSummary {
  std::string order_number;
  vb::Currency net, gross;
};
struct UnitSummary {
  std::string unit;
  vb::Currency quantity;
};

enum class SaveResult { Saved, NumberTaken };
// Writes the list (inserted when its key is empty, the key then set) with its lines and
// summaries, replacing the earlier ones, in one transaction. NumberTaken, with nothing
// written, when a new list's number was saved by another list meanwhile.
SaveResult save_list(ListRecord& list, const std::vector<ShippedLine>& lines,
                     const std::vector<OrderSummary>& orders,
                     const std::vector<UnitSummary>& units);

// What the browser filters on; empty members do not filter.
struct BrowseFilter {
  std::vector<std::string> customers;      // customer keys
  std::vector<std::string> order_numbers;  // as typed, numbers zero-filled
  std::optional<vb::DateTime> from, to;
};
struct BrowseRow {
  std::string key, number, status, destination;
  std::optional<vb::DateTime> created;
  std::optional<vb::Currency> gross, net, ordered_value, cancelled_value;  // none: no item
};
std::vector<BrowseRow> browse(const BrowseFilter& filter);

// Whether some order line of the list was invoiced, in part or whole.
bool list_invoiced(const std::string& key);
// Deletes the list's summaries, lines and record in one transaction.
void delete_list(const std::string& key);

}  // namespace sales::shipping
