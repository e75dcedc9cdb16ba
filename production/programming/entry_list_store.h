// The store of stock-entry lists: the number proposed for a document's next list, the items
// a closed shipping list issued, and the save, which in one transaction numbers the list under
// the document's lock, enters every item back into the warehouse it left and records the
// list with its items; a shipping list is entered back only once.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace production::entry_list {

// The document a list is bound to: an inbound document, or an outbound one.
struct Document {
  std::string key;
  bool inbound = true;
};
// The last 10 characters of the document's number, "/" and its lists counted plus one.
std::string proposed_number(db::Connection& conn, const Document& d);

struct Item {
  std::string code, desc, unit, warehouse, product;
  double quantity = 0, cost = 0;
};
// What the shipping list issued, by product code.
std::vector<Item> issued_items(db::Connection& conn, const std::string& prom_pkey);

// The number of a list that already entered the shipping list's items back; nothing when none.
std::optional<std::string> entered_by(db::Connection& conn, const std::string& prom_pkey);

// The document's movement type: an inbound document's first item's, an outbound one's own.
std::string movement_type(db::Connection& conn, const Document& d);
// The issue date and time of an outbound document (the zero date without one).
vb::DateTime outbound_date(db::Connection& conn, const std::string& fiou_pkey);

struct NewList {
  Document document;
  std::string programming, session, user_login, type;
  vb::DateTime moment;
  std::vector<Item> items;  // quantities and costs cut to two decimals
};
enum class SaveOutcome { Saved, Empty, AlreadyEntered, Refused };
struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Refused;
  std::string number;  // Saved: the number stored; AlreadyEntered: the earlier list's
  std::string item;    // Refused: "[code]-[description]"
};
SaveResult save(db::Connection& conn, const NewList& list);

}  // namespace production::entry_list
