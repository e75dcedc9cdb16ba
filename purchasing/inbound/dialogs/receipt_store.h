// The store of the receipt of a saved inbound document into stock: the items it lists, the
// warehouses it offers, and the receipt itself, one transaction that posts each pending item,
// lowers its pending quantity and links it to the kardex row written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace purchasing::inbound::dialogs {

// An item the receipt lists: every item whose product moves stock (no service, not of the
// direct-sale family), received in full or not.
struct ReceiptLine {
  std::string code, description, unit;
  double pending = 0;
  std::string product, item, movement_type;
};
std::vector<ReceiptLine> receivable_items(db::Connection& conn, const std::string& fiin_pkey);

struct Warehouse {
  std::string key, description;
};
std::vector<Warehouse> warehouses(db::Connection& conn);
std::string document_warehouse(db::Connection& conn, const std::string& fiin_pkey);
// The warehouse the goods go into: the first quarantine warehouse when the chosen one
// requires quarantine and there is one, else the chosen one.
std::string receiving_warehouse(db::Connection& conn, const std::string& chosen);

// The quantity a line receives: its pending quantity cut (not rounded) to two decimals.
double receivable_quantity(double pending);

struct ReceiptResult {
  bool ok = false;
  int posted = 0;       // items posted
  std::string message;  // why nothing was received
};
// Posts the lines into the warehouse in one transaction on the session's connection, where the
// stock engine posts: a line whose movement type moves no stock or whose quantity is not above
// 0 is passed over; a line received meanwhile (another workstation's receipt) or a posting
// that fails undoes the whole receipt.
ReceiptResult receive(const std::string& fiin_pkey, const std::string& warehouse,
                      const std::vector<ReceiptLine>& lines);

}  // namespace purchasing::inbound::dialogs
