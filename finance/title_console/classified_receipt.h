// The classified receipt of the title console: one receivable, or several of one customer
// grouped first into a new title, received by payment type with an optional discount, with the
// bank movements and the cheques of the shares, all in one transaction that locks the titles
// and reads their open value again, so a title received meanwhile elsewhere is not received
// twice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "finance/cheques/cheque_dialogs.h"
#include "finance/engine/bank_movement_parameters.h"
#include "platform/vb/currency.h"

namespace finance::title_console {

// The financial codes the receipt posts with: the grouping settlement (needed for several
// titles), the issue of the grouped title, the classified receipt ("010005") and whether it
// moves a bank account.
struct ReceiptCodes {
  std::string grouping, issue, receipt = "010005";
  bool receipt_moves_bank = false;
};
ReceiptCodes receipt_codes();

struct ReceiptTitle {
  std::string key;
  vb::Currency net;  // as the console showed it, cut to two decimals
};

struct ReceiptOutcome {
  bool done = false;
  std::string instruction, message;  // why it was not done
};

// Receives the titles. `bank` holds the bank movement's parameters when the receipt code moves
// a bank account (asked of the user before the transaction opens).
ReceiptOutcome receive_classified(const std::vector<ReceiptTitle>& titles,
                                  const finance::cheques::ClassifiedReceipt& receipt,
                                  const ReceiptCodes& codes,
                                  const std::optional<BankMovementParameters>& bank);

}  // namespace finance::title_console
