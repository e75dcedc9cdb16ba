// What the financial position of an inbound document reads: the document's payable titles.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing::inbound::dialogs {

struct PayableLine {
  std::string key, number;
  std::optional<vb::DateTime> due;
  vb::Currency value, net;
};
// The payables of the document in their sequence, the amounts cut to two decimals.
std::vector<PayableLine> document_payables(db::Connection& conn, const std::string& fiin_pkey);

}  // namespace purchasing::inbound::dialogs
