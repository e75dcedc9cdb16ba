// The cells of one row of the inbound items grid: writing an item's values into them with
// their display formats, and reading the values back as the calculations and the save take
// them. The row's purchase-order links and supplier XML values are kept beside the cells by
// the form.
#pragma once

#include "platform/ui/report_record.h"
#include "purchasing/inbound/inbound_values.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"

namespace purchasing::inbound {

// The display patterns of the grid's numbers.
inline constexpr const char* kQtyFormat = "#,##0.000#";
inline constexpr const char* kPriceFormat = "#,##0.000000";
inline constexpr const char* kWeightFormat = "#,##0.000";
inline constexpr const char* kCostFormat = "#,###,##0.00####";
inline constexpr const char* kStandard = "STANDARD";

// Writes every cell of a row that already holds its 68 items (the movement type cell's
// caption is the caller's).
void write_row(ui::ReportRecord& record, const InboundItemValues& item,
               const InsertItemOptions& options);
// Rewrites the cells the calculations change: item taxes, credits, shares and costs.
void write_calculated(ui::ReportRecord& record, const InboundItemValues& item);
// The row's values, without the links and XML values kept beside it.
InboundItemValues read_row(const ui::ReportRecord& record);

// A cell's value read as a number: through SqlNumber with two decimals.
double cell_number(const ui::ReportRecord& record, int column);
vb::Currency cell_amount(const ui::ReportRecord& record, int column);

}  // namespace purchasing::inbound
