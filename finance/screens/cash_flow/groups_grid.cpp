// The projected cash-flow grid by groups: a statement of each period's opening balance, entries
// and disbursements by group, with the close of one period opening the next.
#include <map>

#include "finance/cash_flow/realised_sheet.h"
#include "finance/screens/cash_flow/grid_cells.h"
#include "finance/screens/cash_flow/synthetic_grid.h"
#include "platform/ui/constants.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/format.h"

namespace finance::cash_flow {

namespace {

using namespace grid_cells;

constexpr ui::Color kIn = kReceipt, kInTotal = kReceiptTotal, kOut = kDisbursement,
                    kOutTotal = kDisbursementTotal, kSummary = kGrand, kPositive = kBlue,
                    kNegative = kRed;

// Writes the rows of the statement. Column 0 holds the label, 1 to n the periods, n + 1 the total
// and n + 2 the hidden account key; `n` must equal the size of `periods`.
struct Grid {
  ui::FlexGrid& g;
  int n = 0;
  // Amounts by account key, then by period.
  std::map<std::string, std::map<Period, vb::Currency>> sums;
  std::vector<Period> periods;

  int total() const { return n + 1; }

  int append(const std::string& label, ui::Color colour, bool bold_label, bool bold_values) {
    // Rows are only ever added at the end, so the index returned stays valid and the caller can
    // fill the row later. The colour skips the label cell.
    const int row = g.Rows();
    g.SetRows(row + 1);
    g.SetTextMatrix(row, 0, label);
    g.SetRow(row);
    g.SetCol(0);
    g.SetCellFontBold(bold_label);
    g.SetCellAlignment(ui::flexAlignLeftCenter);
    for (int c = 1; c < g.Cols(); ++c) {
      g.SetCol(c);
      g.SetCellBackColor(colour);
      g.SetCellFontBold(bold_values);
    }
    return row;
  }

  // An account row filled from its sums; `key` is what the row keeps in the hidden column.
  void account(const std::string& label, const std::string& key, ui::Color colour) {
    const int row = append(label, colour, false, false);
    // The key is what marks a row as an account: keyed sums pass over rows without one.
    g.SetTextMatrix(row, n + 2, key);
    vb::Currency sum;
    const auto found = sums.find(key);
    for (int p = 0; p < n; ++p) {
      vb::Currency v;
      if (found != sums.end()) {
        const auto at = found->second.find(periods[p]);
        // Each amount is rounded before it is added, so the total matches the cells on screen:
        // 10.004 twice shows 10.00 and 10.00 and totals 20.00, not 20.01. An account or period
        // without a sum shows zero.
        if (at != found->second.end()) v = shown(at->second);
      }
      g.SetTextMatrix(row, p + 1, standard(v));
      sum += v;
    }
    g.SetTextMatrix(row, total(), standard(sum));
  }

  // Columns 1 to TOTAL of `row`: the sum of the rows strictly between `from` and `row`, only
  // those that carry a key when `keyed`.
  void sum_rows(int row, int from, bool keyed) {
    for (int c = 1; c <= total(); ++c) {
      vb::Currency s;
      // Works from the cell texts, so the rows above must be filled first. The keyed form leaves
      // headings and subtotals out, which keeps an amount from counting twice when the range spans
      // several groups.
      for (int r = from + 1; r < row; ++r)
        if (!keyed || !g.TextMatrix(r, n + 2).empty()) s += read(g, r, c);
      g.SetTextMatrix(row, c, standard(s));
    }
  }

  // Writes accounts under a heading per group, each group closed by its subtotal. Accounts of one
  // group must be adjacent, since a change of description is what opens a new group; a group that
  // came back later would get a second heading.
  void block(const std::vector<GridAccount>& accounts, const std::string& indent,
             const std::string& account_indent, ui::Color rows, ui::Color totals,
             bool last_without_colon) {
    std::string current;
    int heading = -1;
    // Must run before `current` and `heading` move on, as it uses both. Only account rows lie
    // between heading and subtotal, so no key test is needed.
    auto close = [&](bool last) {
      const int row = append(
          indent + (last && last_without_colon ? "(SUB-TOTAL " : "(SUB-TOTAL: ") + current + ")",
          totals, true, false);
      sum_rows(row, heading, false);
    };
    for (const GridAccount& a : accounts) {
      if (heading < 0 || a.group_desc != current) {
        if (heading >= 0) close(false);
        current = a.group_desc;
        heading = append(indent + "(" + current + ")", rows, true, false);
      }
      account(account_indent + a.desc, a.key, rows);
    }
    // An empty list leaves `heading` at -1 and adds no rows.
    if (heading >= 0) close(true);
  }
};

}  // namespace

// Lays out the rows from top to bottom, keeping the indexes of the subtotals, then fills the
// balances that depend on other rows, the totals, the summary and at last the colours.
void build_groups_grid(ui::FlexGrid& g, const SyntheticData& data, Granularity gran,
                       bool purchase_orders, const std::vector<OpeningAccount>& accounts) {
  Grid grid{g, static_cast<int>(data.periods.size())};
  grid.periods = data.periods;
  // Sums that share key and period are added together.
  for (const GridSum& s : data.sums) grid.sums[s.key][s.period] += s.value;
  const int n = grid.n;
  g.SetRedraw(false);
  g.SetRows(1);
  g.SetCols(n + 3);
  g.Clear();
  g.SetColWidth(0, 3500);
  for (int p = 0; p < n; ++p) {
    const Period& period = data.periods[p];
    g.SetTextMatrix(0, p + 1,
                    gran == Granularity::Day ? period_caption(period)
                                             : period_caption({period.year, period.month, 0}));
    g.SetColWidth(p + 1, gran == Granularity::Day ? 1110 : 1005);
    g.SetColAlignment(p + 1, ui::flexAlignCenterCenter);
  }
  g.SetTextMatrix(0, n + 1, "TOTAL");
  g.SetColWidth(n + 1, 1400);
  // Zero width hides the key column.
  g.SetColWidth(n + 2, 0);
  for (int c = 1; c <= n + 1; ++c) {
    g.SetRow(0);
    g.SetCol(c);
    g.SetCellFontBold(true);
  }

  grid.append("(+) INGRESSOS", kIn, true, false);
  const int opening = grid.append("   (SALDO INICIAL)", kIn, true, false);
  vb::Currency opening_sum;
  for (const OpeningAccount& a : accounts) {
    const int row = grid.append("      (" + a.caption + ")", kIn, true, false);
    // An opening balance belongs to the first period alone. The "-" in the others reads as zero
    // and also ends the row's total further down.
    if (n > 0) g.SetTextMatrix(row, 1, standard(a.balance));
    for (int p = 2; p <= n; ++p) g.SetTextMatrix(row, p, "-");
    g.SetTextMatrix(row, n + 1, standard(a.balance));
    opening_sum += shown(a.balance);
  }
  const int si = grid.append("   (SUB-TOTAL: Saldo Inicial)", kInTotal, true, false);
  // Only the first period can be filled here; the later ones wait for the close of the period
  // before.
  if (n > 0) g.SetTextMatrix(si, 1, standard(opening_sum));
  const int entries = grid.append("   (ENTRADAS)", kIn, true, false);
  grid.block(data.receipts, "      ", std::string(9, ' '), kIn, kInTotal, true);
  const int ent = grid.append("   (SUB-TOTAL: Entradas)", kInTotal, true, false);
  grid.sum_rows(ent, entries, true);
  const int ing = grid.append("(SUB-TOTAL INGRESSOS)", kInTotal, true, true);
  const int out_heading = grid.append("(-) DESEMBOLSOS", kOut, true, false);
  if (purchase_orders) {
    const int po = grid.append("   (Ped. Compra)", kOut, true, false);
    // The "C" keeps a purchase-order account apart from an ordinary one with the same key, and its
    // sums are looked up under the suffixed key.
    for (const GridAccount& a : data.purchase_orders)
      grid.account("      " + a.desc, a.key + "C", kOut);
    const int po_total = grid.append("   (SUB-TOTAL: Ped. Compras)", kOutTotal, true, false);
    grid.sum_rows(po_total, po, false);
  }
  grid.block(data.disbursements, "   ", std::string(6, ' '), kOut, kOutTotal, false);
  const int des = grid.append("SUB-TOTAL", kOutTotal, true, true);
  // Takes in purchase orders as well as disbursement accounts, since both carry keys, while their
  // subtotals do not.
  grid.sum_rows(des, out_heading, true);
  grid.append("RESUMO", kSummary, true, false);
  const int sum_in = grid.append("     INGRESSOS", kSummary, true, false);
  const int sum_out = grid.append("     DESEMBOLSOS", kSummary, true, false);
  const int tg = grid.append("TOTAL GERAL", kSummary, true, true);

  // Each period's close opens the next.
  for (int k = 1; k <= n; ++k) {
    g.SetTextMatrix(ing, k, standard(read(g, ent, k) + read(g, si, k)));
    g.SetTextMatrix(tg, k, standard(read(g, ing, k) + read(g, des, k)));
    if (k < n) g.SetTextMatrix(si, k + 1, standard(read(g, tg, k)));
  }
  for (int r = 1; r < g.Rows(); ++r) {
    vb::Currency s;
    for (int c = 1; c <= n; ++c) {
      const std::string& t = g.TextMatrix(r, c);
      // Stops at the first blank or "-". Heading rows therefore get a zero total, and an opening
      // account keeps its first-period balance.
      if (t.empty() || t == "-") break;
      s += read(g, r, c);
    }
    g.SetTextMatrix(r, n + 1, standard(s));
    g.SetRow(r);
    g.SetCol(n + 1);
    g.SetCellBackColor(kGrey);
  }
  // Copied after the totals so that the TOTAL column comes along; the loop above has just written
  // zero there for these two rows.
  for (int c = 1; c <= n + 1; ++c) {
    g.SetTextMatrix(sum_in, c, g.TextMatrix(ing, c));
    g.SetTextMatrix(sum_out, c, g.TextMatrix(des, c));
  }
  // Colours go by the final texts, so this comes last. Zero counts as positive.
  for (int r : {si, tg, sum_out, sum_in})
    for (int c = 1; c <= n + 1; ++c) {
      g.SetRow(r);
      g.SetCol(c);
      g.SetCellForeColor(read(g, r, c) < vb::Currency() ? kNegative : kPositive);
    }
  g.SetRedraw(true);
}

}  // namespace finance::cash_flow
