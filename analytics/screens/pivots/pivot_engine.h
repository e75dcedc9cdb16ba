// The engine every monthly billing pivot runs: the month range checked, the grid's columns
// built (the pivot's fixed columns, one per month, the trailing ones), the grouped records
// laid into one row per group, each row's months coloured and totalled, the footer's grand
// total and average. What differs between the pivots is data: their layout and their source.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analytics/pivots/pivot_store.h"
#include "platform/vb/datetime.h"

namespace ui {
class ReportControl;
}

namespace analytics::pivots {

struct FixedColumn {
  std::string caption;
  int width = 100;
  int alignment = 0;         // ui::vbLeftJustify, vbRightJustify, vbCenter
  int header_alignment = 0;  // the same codes
};

struct PivotLayout {
  std::vector<FixedColumn> fixed;  // one per text field of the source, in its order
  // The product pivots: "Total", "Média", "Saldo Físico"; the others "Total Produtos", "Média".
  bool product = false;
  bool quantity = false;       // month cells "#,###,##0.00##", totals "STANDARD"
  bool key_column = true;      // the hidden last column holding the row key
  bool footer_average = true;  // the footer's "Média"
  bool detail_button = false;  // "Detalhar" in the "Produto" cell
  // "ICMS/PIS/COFINS" (the records' tax column summed per row) and "Total Líquido" after the
  // key column, both totalled in the footer.
  bool net = false;
};

// The month range of the two dates (their days ignored): the first month's first day and the
// number of months; nullopt after the message was shown (a missing date, a first month after
// the last one).
struct MonthRange {
  int first_year = 0;
  int first_month = 0;
  int months = 0;
};
std::optional<MonthRange> check_months(std::optional<vb::DateTime> start,
                                       std::optional<vb::DateTime> end);

// Runs the pivot over the grid. A grid that is being filled already is left alone.
void run_pivot(ui::ReportControl& grid, std::optional<vb::DateTime> start,
               std::optional<vb::DateTime> end, const Filter& filter, const PivotSource& source,
               const PivotLayout& layout);
// The same over the records `open` reads (the columns of open_pivot, and tax for `net`).
void run_pivot(ui::ReportControl& grid, std::optional<vb::DateTime> start,
               std::optional<vb::DateTime> end, const std::function<db::Recordset()>& open,
               const PivotLayout& layout);

}  // namespace analytics::pivots
