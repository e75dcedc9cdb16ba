// The SISPAG remittance run: the payables chosen, in their order, become one SISPAG payment file
// for bank 341, one batch of one record each (a transfer for a payment form of segment A, a
// boleto payment for segment J), numbered from 1 in that order; each payable sent is recorded
// as sent ("E") with its batch number. The rows and the file are one piece of work: the file is
// written before the rows commit and removed when they do not, so a file on disk always has its
// rows and rows never claim a file that was not written.
#pragma once

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace finance::banking {

// The company account debited: its agency and the account code's parts around its first "-".
struct SispagDebit {
  std::string agency, account, dac;
};

struct SispagRunResult {
  std::string path;  // the file written; empty when no payable went into a batch
  int sent = 0;
  // Payables left out because their payment form is of neither segment A nor J.
  std::vector<std::string> other_segment;
};

// "SP" and the time of day "HHmmss", ".txt".
std::string sispag_file_name(vb::DateTime now);

// Runs the remittance into `folder`; a failure raises after undoing everything.
SispagRunResult run_sispag_remittance(db::Connection& conn, const SispagDebit& debit,
                                      const std::vector<std::string>& keys,
                                      const std::string& folder);

}  // namespace finance::banking
