// What the cash opening checks first in the one installation that asks for it: the branch's
// service orders ready for pick-up for more than 90 days, and the batches of the branch's
// default warehouse whose product's price was never printed on a label. Nothing is written.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/recordset.h"

namespace sales::cash_desk {

// Columns "Abertura", "OS", "Cliente" and "Dias" of the branch's service orders in status
// "015" opened more than 90 whole days before the server's date, the oldest first.
db::Recordset old_ready_service_orders(const std::string& branch);

// Product key and batch number of the batches to relabel, by product code and batch number.
std::vector<std::pair<std::string, std::string>> batches_to_relabel(const std::string& branch);

}  // namespace sales::cash_desk
