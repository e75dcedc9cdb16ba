// The lists the invoicing report form offers beside its pickers: the note types (sales-order
// positions) by description, the beneficiary types and the movement groups in use.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace analytics::invoicing_reports {

struct InvoicingReportLists {
  std::vector<std::pair<std::string, std::string>> note_types;  // key, description
  std::vector<std::string> beneficiary_types;                   // ordered, none empty
  std::vector<std::string> movement_groups;                     // ordered, none empty
};

InvoicingReportLists invoicing_report_lists();

}  // namespace analytics::invoicing_reports
