// The jobs of the customer batch mode "/QUENDA", which the Quenda installation's own area
// (custom/) does and the program's start installs here. The batch mode opens the connection,
// sets the session's user and calls the job named by the job line; a job not installed is told
// as not part of this version.
#pragma once

#include <functional>
#include <string>

#include "platform/vb/datetime.h"

namespace core {

// What a job did, for the program's log: success, and one line saying what happened.
struct QuendaJobResult {
  bool success = false;
  std::string report;
};

// The rebuild of the profitability table asked by "RENTABILIDADE": rates in percent, the
// period's first and last days.
struct QuendaProfitabilityRun {
  double interest_rate = 0;
  double order_charges = 0;
  double ready_delivery_charges = 0;
  vb::DateTime first_day, last_day;
};

struct QuendaBatchJobs {
  // "FATURAMENTO": invoices and prints the delivery schedule, answering the requester under
  // the message id.
  std::function<QuendaJobResult(const std::string& schedule_id, const std::string& msg_id)>
      invoicing;
  // "RENTABILIDADE": rebuilds the profitability table of the period.
  std::function<QuendaJobResult(const QuendaProfitabilityRun& run)> profitability;
};
QuendaBatchJobs& quenda_batch_jobs();

}  // namespace core
