// A cheque listed on a payment line of the settlement desk. A registered cheque has its key; a
// cheque typed or read at the desk has none until the posting registers it inside its own
// transaction, so an abandoned or failed settlement leaves no cheque behind.
#pragma once

#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::settlement {

struct DeskCheque {
  std::string key;  // empty: not registered yet
  std::string bank_code, bank_desc, agency, account, number, issuer;
  vb::DateTime credit_date;
  vb::Currency value;
};

using DeskCheques = std::vector<DeskCheque>;

}  // namespace finance::settlement
