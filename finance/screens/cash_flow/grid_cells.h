// What the planning screen's flex grids share: their colours and how a cell's amount is written
// and read back (the standard format, two decimals; an empty cell or "-" is 0).
#pragma once

#include <string>

#include "platform/ui/constants.h"
#include "platform/vb/currency.h"

namespace ui {
class FlexGrid;
}

namespace finance::cash_flow::grid_cells {

inline constexpr ui::Color kReceipt = ui::RGB(233, 255, 232),
                           kReceiptTotal = ui::RGB(225, 255, 223),
                           kDisbursement = ui::RGB(255, 231, 227),
                           kDisbursementTotal = ui::RGB(255, 221, 217),
                           kGrand = ui::RGB(255, 255, 192), kGrey = ui::RGB(235, 235, 235),
                           kDarkBlue = ui::RGB(0, 0, 192), kBlue = ui::RGB(0, 0, 255),
                           kRed = ui::RGB(255, 0, 0);

std::string standard(vb::Currency v);
vb::Currency read(const ui::FlexGrid& g, int row, int col);
// The value as the grid shows it: rounded to two decimals.
vb::Currency shown(vb::Currency v);

}  // namespace finance::cash_flow::grid_cells
