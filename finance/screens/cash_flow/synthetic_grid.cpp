/*
 * Builds a grid of accounts against periods, with receipts above disbursements. The rows are laid
 * out first, noting where each account key and period sits; the amounts are then added into those
 * cells, and subtotals, grand total and row totals are worked out from the cell texts. The grid is
 * thus its own working store, at two decimals, and the order of the steps matters. Percentage
 * columns go in last, because they shift the columns that the earlier steps count on.
 */
#include "finance/screens/cash_flow/synthetic_grid.h"

#include <cmath>

#include "finance/cash_flow/realised_sheet.h"
#include "finance/screens/cash_flow/grid_cells.h"
#include "platform/ui/constants.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"

namespace finance::cash_flow {

namespace {

using namespace grid_cells;
using ui::RGB;

constexpr int kLabelWidth = 3600;  // 26 letters M of the screen's font
constexpr int kTotalWidth = 1350;  // 9 letters M

// State of a single build. Column 0 is the label, then come the periods, the total and a hidden
// key column; the last two are located from the grid's current width, so they hold only until
// percentage columns are added.
struct Builder {
  ui::FlexGrid& g;
  const SyntheticData& data;
  const SyntheticOptions& o;
  int periods = 0;
  // Where the amounts of an account go; filled while the rows are appended.
  std::map<std::string, int> row_of_key;
  std::map<Period, int> column_of_period;
  // Heading row and subtotal row of a group; its accounts lie strictly between them.
  struct Group {
    int start = 0;
    int end = 0;
  };
  std::vector<Group> groups;

  int last_column() const { return g.Cols() - 1; }
  int total_column() const { return g.Cols() - 2; }

  // Appends a label row: its label, the label's look, and the colour of the other cells.
  int append(const std::string& label, ui::Color colour, bool bold_label, bool bold_cells,
             int label_alignment = ui::flexAlignLeftCenter) {
    const int row = g.Rows();
    g.SetRows(row + 1);
    g.SetTextMatrix(row, 0, label);
    g.SetRow(row);
    g.SetCol(0);
    g.SetCellFontBold(bold_label);
    g.SetCellAlignment(label_alignment);
    for (int c = 1; c <= last_column(); ++c) {
      g.SetCol(c);
      g.SetCellBackColor(colour);
      g.SetCellFontBold(bold_cells);
      if (o.realised) g.SetCellAlignment(ui::flexAlignRightCenter);
    }
    return row;
  }

  // Appends the accounts and, when groups are asked for, a heading and subtotal around each run of
  // equal descriptions. Accounts of a group must be adjacent, or the group opens again.
  void block(const std::vector<GridAccount>& accounts, ui::Color rows, ui::Color totals) {
    std::string current;
    bool opened = false;
    for (const GridAccount& a : accounts) {
      if (o.groups && (!opened || a.group_desc != current)) {
        if (opened)
          groups.back().end = append("     (Sub-Total " + current + ")", totals, true, false);
        // The end row is unknown until the group closes, so 0 stands in for it.
        groups.push_back({append("     (" + a.group_desc + ")", rows, true, false), 0});
        current = a.group_desc;
        opened = true;
      }
      const int row = append(std::string(9, ' ') + a.desc, rows, false, false);
      g.SetTextMatrix(row, last_column(), a.key);
      // The first row of a key wins: if a key appears again, its amounts go to the earlier row and
      // the later one shows zeros.
      row_of_key.emplace(a.key, row);
    }
    if (o.groups && opened)
      groups.back().end = append("     (Sub-Total " + current + ")", totals, true, false);
  }

  void run() {
    periods = static_cast<int>(data.periods.size());
    g.SetRedraw(false);
    g.SetRows(1);
    g.SetCols(periods + 3);
    g.Clear();
    g.SetColWidth(0, kLabelWidth);
    g.SetColAlignment(0, ui::flexAlignCenterCenter);
    const int period_width = o.realised ? 1200 : o.granularity == Granularity::Day ? 1110 : 1005;
    for (int p = 0; p < periods; ++p) {
      const Period& period = data.periods[p];
      g.SetTextMatrix(0, p + 1,
                      o.granularity == Granularity::Day
                          ? period_caption(period)
                          : period_caption({period.year, period.month, 0}));
      g.SetColWidth(p + 1, period_width);
      g.SetColAlignment(p + 1, ui::flexAlignRightCenter);
      column_of_period.emplace(period, p + 1);
    }
    g.SetTextMatrix(0, total_column(), "TOTAL");
    g.SetColWidth(total_column(), o.realised ? 1500 : kTotalWidth);
    g.SetColAlignment(total_column(), ui::flexAlignRightCenter);
    g.SetColWidth(last_column(), 0);
    for (int c = 0; c < g.Cols(); ++c) {
      g.SetRow(0);
      g.SetCol(c);
      g.SetCellFontBold(c > 0);
      g.SetCellAlignment(ui::flexAlignCenterCenter);
    }

    const int receipts_title = append("(+) INGRESSOS", kReceipt, true, false);
    block(data.receipts, kReceipt, kReceiptTotal);
    const int receipts_total = append("SUB-TOTAL", kReceiptTotal, true, true);
    const int disbursements_title = append("(-) DESEMBOLSOS", kDisbursement, true, false);
    // Stays at -1 when purchase orders are not shown, which the later steps test. The realised
    // grid leaves them out even if they are requested.
    int po_start = -1, po_end = -1;
    if (o.purchase_orders && !o.realised) {
      po_start = append("     (Ped. Compras)", kDisbursement, true, false);
      for (const GridAccount& a : data.purchase_orders) {
        const int row = append(std::string(9, ' ') + a.desc, kDisbursement, false, false);
        // The suffix separates these rows from ordinary accounts with the same key; sums reach
        // them only under the suffixed key.
        g.SetTextMatrix(row, last_column(), a.key + "C");
        row_of_key.emplace(a.key + "C", row);
      }
      po_end = append("     (Sub-Total Ped. Compras)", kDisbursementTotal, true, false);
    }
    block(data.disbursements, kDisbursement, kDisbursementTotal);
    const int disbursements_total = append("SUB-TOTAL", kDisbursementTotal, true, true);
    const int grand = append("TOTAL GERAL", kGrand, true, true, ui::flexAlignCenterCenter);
    int balance_row = -1;
    if (data.balances)
      balance_row = append("SALDO BANCÁRIO PREVISTO", kGrey, true, true, ui::flexAlignCenterCenter);

    if (balance_row >= 0)
      for (int p = 0; p < periods; ++p) {
        const auto b = data.balances->find(data.periods[p]);
        g.SetRow(balance_row);
        g.SetCol(p + 1);
        // A period without a forecast balance is marked as an error instead of passing for zero.
        if (b == data.balances->end()) {
          g.SetText("ERR!");
          continue;
        }
        g.SetText(standard(b->second));
        g.SetCellForeColor(b->second < vb::Currency() ? kRed : kBlue);
      }

    // The amounts, each added into its account's cell; sums of no cell are of accounts of
    // neither block or of purchase orders not shown.
    for (const GridSum& s : data.sums) {
      const auto row = row_of_key.find(s.key);
      const auto col = column_of_period.find(s.period);
      if (row == row_of_key.end() || col == column_of_period.end()) continue;
      // Several sums may meet in one cell: 10.00 followed by 5.50 leaves 15.50. An empty cell
      // reads as zero.
      g.SetTextMatrix(row->second, col->second,
                      standard(read(g, row->second, col->second) + shown(s.value)));
    }

    auto is_group_row = [&](int r) {
      for (const Group& gr : groups)
        if (r == gr.start || r == gr.end) return true;
      return false;
    };
    // Accounts without movement show zero, while headings stay blank. Group and purchase-order
    // subtotals must stay blank too until the block sums below have been taken.
    for (int c = 1; c <= periods; ++c)
      for (int r = receipts_title + 1; r < disbursements_total; ++r) {
        if (r == disbursements_title || r == po_start || r == po_end || is_group_row(r)) continue;
        if (g.TextMatrix(r, c).empty()) g.SetTextMatrix(r, c, standard({}));
      }

    auto sum = [&](int from, int to, int c) {
      vb::Currency s;
      for (int r = from; r <= to; ++r) s += read(g, r, c);
      return s;
    };
    for (int c = 1; c <= periods; ++c) {
      // The range covers group subtotals as well, which count as zero only because they are still
      // empty for this column. Written earlier, they would double the result: accounts 10 and 20
      // with their subtotal 30 would give 60.
      const vb::Currency in = sum(1, receipts_total - 1, c);
      const vb::Currency out = sum(receipts_total + 1, disbursements_total - 1, c);
      g.SetTextMatrix(receipts_total, c, standard(in));
      g.SetTextMatrix(disbursements_total, c, standard(out));
      // Realised disbursements are subtracted, the others are added with their own sign: 100 and
      // 30 give 70 when realised, as 100 and -30 do otherwise.
      const vb::Currency total = o.realised ? in - out : in + out;
      g.SetRow(grand);
      g.SetCol(c);
      g.SetText(standard(total));
      g.SetCellForeColor(total < vb::Currency() ? kRed : kDarkBlue);
      // Written only after the block sums of the same column, for the reason above.
      for (const Group& gr : groups)
        g.SetTextMatrix(gr.end, c, standard(sum(gr.start + 1, gr.end - 1, c)));
      if (po_start >= 0) g.SetTextMatrix(po_end, c, standard(sum(po_start + 1, po_end - 1, c)));
    }
    // Ends at the grand total, so the bank balance row gets no total: balances of successive
    // periods do not add up.
    for (int r = 1; r <= grand; ++r) {
      g.SetRow(r);
      g.SetCol(total_column());
      g.SetCellBackColor(kGrey);
      if (r == receipts_title || r == disbursements_title) continue;
      vb::Currency row_total;
      for (int c = 1; c <= periods; ++c) row_total += read(g, r, c);
      g.SetText(standard(row_total));
      g.SetCellFontBold(true);
      if (r == grand)
        g.SetCellForeColor(read(g, r, total_column()) < vb::Currency() ? kRed : kDarkBlue);
    }
    // Without a divisor row, disbursements are measured against their own total; over credits,
    // against that of the receipts.
    if (o.percentages)
      insert_percentage_columns(g, receipts_total, disbursements_total,
                                o.percentages_over_credits ? receipts_total : -1);
    g.SetRedraw(true);
  }
};

std::string percent(double p) { return vb::Format(vb::Variant(p), "Standard") + "%"; }

// Moves the column `from` to position `to`, cells with their look.
void move_column(ui::FlexGrid& g, int from, int to) {
  // Swaps neighbours step by step, so the columns in between move right by one and keep their
  // order: from 5 to 2, the old 2, 3 and 4 become 3, 4 and 5. Both cells are copied before either
  // is overwritten.
  for (int c = from; c > to; --c)
    for (int r = 0; r < g.Rows(); ++r) {
      const ui::FlexCell a = g.cell(r, c - 1), b = g.cell(r, c);
      for (const auto& [col, cell] : {std::pair{c - 1, b}, std::pair{c, a}}) {
        g.SetRow(r);
        g.SetCol(col);
        g.SetText(cell.text);
        g.SetCellBackColor(cell.back_color);
        g.SetCellForeColor(cell.fore_color);
        g.SetCellFontBold(cell.bold);
        g.SetCellAlignment(cell.alignment);
      }
    }
  // Width and alignment belong to the column, not its cells, so they are swapped in a pass of
  // their own.
  for (int c = from; c > to; --c) {
    const int w = g.ColWidth(c - 1), a = g.ColAlignment(c - 1);
    g.SetColWidth(c - 1, g.ColWidth(c));
    g.SetColAlignment(c - 1, g.ColAlignment(c));
    g.SetColWidth(c, w);
    g.SetColAlignment(c, a);
  }
}

}  // namespace

void build_synthetic_grid(ui::FlexGrid& grid, const SyntheticData& data,
                          const SyntheticOptions& options) {
  Builder{grid, data, options}.run();
}

// Puts a percentage column after each period column. `q` and `r` are the total rows of receipts
// and disbursements; a negative `divisor_row` means disbursements are divided by row `r`.
void insert_percentage_columns(ui::FlexGrid& g, int q, int r, int divisor_row) {
  const int columns = g.Cols();
  // The bound uses the width before any insertion. With two periods there are 5 columns, so p
  // takes 2 and 4, and the TOTAL column gets no percentage.
  for (int p = 2; p <= 2 * columns - 5; p += 2) {
    g.SetCols(g.Cols() + 1);
    g.SetColWidth(g.Cols() - 1, 700);
    move_column(g, g.Cols() - 1, p);
  }
  for (int p = 2; p <= 2 * columns - 5; p += 2) {
    const int src = p - 1;
    g.SetColAlignment(p, ui::flexAlignRightCenter);
    for (int row = 1; row < g.Rows(); ++row) {
      g.SetRow(row);
      g.SetCol(p);
      g.SetCellBackColor(row <= q ? RGB(192, 255, 192) : RGB(255, 192, 192));
      // Headings have no amount and stay blank; rows below the disbursement total are only shaded
      // here.
      if (row > r || g.TextMatrix(row, src).empty()) continue;
      const double x = read(g, row, src).to_double();
      const int base_row = row <= q ? q : divisor_row < 0 ? r : divisor_row;
      const double base = read(g, base_row, src).to_double();
      if (base == 0) {
        g.SetText(percent(0));
      } else if (row > q && divisor_row >= 0) {
        // Over credits the sign is dropped, so a disbursement of -30 against receipts of 120 shows
        // 25%. Against their own total, two negatives already cancel out.
        g.SetText(percent(std::fabs(vb::Round(x * 100 / base, 2))));
      } else {
        g.SetText(percent(x * 100 / base));
      }
    }
    // The row below the disbursement total is shown as a share of receipts with its sign kept: 50
    // of 200 gives 25%. With zero receipts the cell stays blank.
    const double receipts = read(g, q, src).to_double();
    if (receipts != 0 && r + 1 < g.Rows())
      g.SetTextMatrix(r + 1, p, percent(read(g, r + 1, src).to_double() * 100 / receipts));
  }
}

}  // namespace finance::cash_flow
