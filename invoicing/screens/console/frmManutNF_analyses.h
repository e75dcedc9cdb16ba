// The billing analyses the console's "Consultas" tab runs belong to the analysis library of a
// later area, which installs its runner here; while none is installed the tab says the analysis
// is not available.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "invoicing/screens/console/frmManutNF.h"
#include "platform/vb/datetime.h"

namespace invoicing {

// One run: the analysis (its index and text in the list), the period, the console's condition
// and, for the maker analyses, the condition without the maker filter and the maker keys.
struct BillingAnalysisRequest {
  int index = 0;
  std::string analysis;
  std::optional<vb::DateTime> start;
  std::optional<vb::DateTime> end;
  ConsoleCondition condition;
  ConsoleCondition condition_without_makers;
  std::vector<std::string> makers;
};
using BillingAnalysisRunner =
    std::function<void(ui::ReportControl& grid, const BillingAnalysisRequest& request)>;

void install_billing_analyses(BillingAnalysisRunner runner);  // null removes it
const BillingAnalysisRunner& billing_analyses();

}  // namespace invoicing
