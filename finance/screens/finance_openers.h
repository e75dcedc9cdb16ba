// The screens of areas built after finance that finance's screens open, installed by those
// areas for the session (empty until then): the fiscal document viewer (invoicing) and the
// print of a result grid (analytics) for the financial reports, and the purchase order entry
// form (purchasing) for the cash-flow analysis.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"

namespace finance::reports {

// The title block of a printed grid: a title, further lines (empty ones left out) and the
// company's logo at the top left when the file exists.
struct GridPrintPage {
  std::string title;
  std::vector<std::string> lines;
  std::string logo_file;
};

struct ReportScreens {
  // The outgoing document in the fiscal document viewer, with nothing that changes it enabled.
  std::function<void(const std::string& fiou_pkey)> read_only_document;
  // The grid as shown under the title block, in the report preview.
  std::function<void(const ui::FlexGrid& grid, const GridPrintPage& page)> print_grid;
};
ReportScreens& report_screens();

}  // namespace finance::reports

namespace finance::cash_flow {

// The stored order in a fresh entry form, shown modally, open to change with `change`; true
// when the user saved a change.
using BuyOrderViewer = std::function<bool(const std::string& buyo_pkey, bool change)>;
BuyOrderViewer& buy_order_viewer();

}  // namespace finance::cash_flow
