// The number of a new sales order, taken inside the transaction that inserts the order, under
// a lock of the order's branch that lasts until that transaction ends: two workstations saving
// in one branch never share a number, and a save in another branch never waits.
#pragma once

#include <string>
#include <string_view>

namespace db {
class Connection;
}

namespace sales {

// Takes the branch's numbering lock (held until the transaction ends; raises outside one).
void lock_order_numbering(db::Connection& conn, std::string_view site);

// True when an order of the branch already has this number.
bool order_number_used(db::Connection& conn, std::string_view site, std::string_view number);

// The branch's highest all-digit order number plus one (1 for the first), as ten digits.
// Takes the branch's lock first.
std::string next_order_number(db::Connection& conn, std::string_view site);

}  // namespace sales
