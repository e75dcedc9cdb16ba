// The numbers of a purchase order: the six-digit code counted per company, site and year (the
// order key is company + site + year + code), the optional custom document number (ddMMyy and
// the day's count at the site) and the three-digit item number after the order key.
//
// A code shown to a user is reserved in `VOQ_CodeAllocation` under its whole order key (table
// "Buy_Order"), a custom number under "Buy_Order_Custom", so no other workstation is shown the
// same one. The save takes the order's code inside its transaction under the numbering lock:
// the holder's reserved code while no stored order has it, else the next free one; so ten
// workstations saving at once never share a code, and the number stored is the one shown.
#pragma once

#include <cstdint>
#include <string>

#include "core/numbering/marn_generic_codes.h"
#include "platform/db/connection.h"

namespace purchasing::buy_orders {

using Holder = Marn_Generic::CodeHolder;

inline constexpr const char* kOrderCodeTable = "Buy_Order";
inline constexpr const char* kCustomNumberTable = "Buy_Order_Custom";

// Company (2) + site (3) + year (4 digits).
std::string order_key_prefix(const std::string& company, const std::string& site, int year);
// The year of new orders: the workstation's clock.
int current_year();
// Setting "CUSTOM_BUY_DOCU_NUMB": new orders get a custom document number beside the code.
bool custom_numbers_on(db::Connection& conn);

// The next code of the holder's company, `site` and the current year (six digits), passing
// over codes stored or reserved by anybody else; with `reserve` it is reserved for the holder
// (replacing the holder's earlier reservation), moving on when another workstation reserved
// it first. The holder's own reservation is handed back while still free, so asking twice
// shows the same number.
std::string next_code(const Holder& who, const std::string& site, bool reserve);

// The custom document number: today's date as ddMMyy followed by the count of the site's
// orders registered today plus one, moved on past numbers reserved by others or beginning a
// stored document number of the site. With `reserve` it is reserved for the holder.
std::string custom_number(const Holder& who, const std::string& site, bool reserve);

// Inside the saving transaction: the code a new order of `site` is stored under (see above).
std::string code_for_new_order(const Holder& who, const std::string& site, int year);
// Inside the saving transaction, after the order is stored: drops the holder's reservations
// of the order's code and custom number.
void release_reservations(const Holder& who);

// The highest item number used in characters 16 to 18 of the order's item keys, plus one
// (1 for none); inside a transaction, under the item numbering lock.
int next_item_number(db::Connection& conn, const std::string& order_key);
// A number as the three-digit item code ("001").
std::string item_code(int number);

}  // namespace purchasing::buy_orders
