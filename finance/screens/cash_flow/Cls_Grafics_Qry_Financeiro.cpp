/*
 * Draws the cash-flow grids and the chart from two stores, one of projected and one of realised
 * movements. For the projection, MontaGrid_Futuro runs the store with the filter, and the layout
 * and chart methods then read its rows without a filter of their own, so that run has to come
 * first. Each call builds its store anew from the session's connection and computer.
 * MontaGrid_Sintetico refills the realised store and draws it in one call, while
 * graph_FluxoCaixa_Past only reads it. Both graph methods end in draw.
 */
#include "finance/screens/cash_flow/Cls_Grafics_Qry_Financeiro.h"

#include <fmt/format.h>

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "finance/cash_flow/cash_flow_lists.h"
#include "finance/cash_flow/realised_sheet.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/cash_flow/synthetic_grid.h"
#include "platform/ui/chart.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

using namespace finance::cash_flow;

namespace {

std::string standard(vb::Currency v) { return vb::Format(vb::Variant(v), "Standard"); }
std::string day_text(const vb::DateTime& d) { return vb::Format(vb::Variant(d), "dd/mm/yyyy"); }

// Row 0 and the column must already exist. The alignment is that of the whole column, while the
// caption cell alone is centred, which needs it to be the current cell. It stays current on
// return, and MontaGrid_Analitico_Diario relies on that to set its font and colour.
void header(ui::FlexGrid& g, int col, const std::string& caption, int width, int alignment) {
  g.SetTextMatrix(0, col, caption);
  g.SetColWidth(col, width);
  g.SetColAlignment(col, alignment);
  g.SetRow(0);
  g.SetCol(col);
  g.SetCellAlignment(ui::flexAlignCenterCenter);
}

}  // namespace

// False means that the run gave no rows and the user has already been told, so the caller has
// nothing to draw.
bool Cls_Grafics_Qry_Financeiro::MontaGrid_Futuro(const ProjectionFilter& filter,
                                                  const ProjectionProgress& progress) {
  if (ProjectionStore(Session().Connection(), Session().Computer).run(filter, progress))
    return true;
  ui::MsgBox("O período escolhido não retornou nenhuma movimentação!",
             ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return false;
}

// Each layout uses only part of the arguments: 1 and 2 the grouping and percentage flags, 4 the
// days, the dates and the opening balance, 5 and 6 the accounts and the kind of balance. Layout 3
// needs just the grid. Any other number leaves the grid untouched.
void Cls_Grafics_Qry_Financeiro::MontaGrid_Futuro_Layout_New(
    int eLayout, ui::FlexGrid& flgGrid, double days, vb::DateTime income_start,
    vb::DateTime disbursement_start, vb::DateTime final_date, bool bUseBuyOrder, bool bGroup,
    bool bShowPerc, bool bShowPerc_OnlyCredit, const std::vector<std::string>& cboContasAnalise,
    double dSaldo_Inicial, bool bSaldo_Previsto) {
  if (eLayout == 1 || eLayout == 2) {
    SyntheticOptions o;
    o.granularity = eLayout == 1 ? Granularity::Day : Granularity::Month;
    o.groups = bGroup;
    o.purchase_orders = bUseBuyOrder;
    // The daily grid never has percentages.
    o.percentages = eLayout == 2 && bShowPerc;
    o.percentages_over_credits = bShowPerc_OnlyCredit;
    build_synthetic_grid(flgGrid,
                         ProjectionStore(Session().Connection(), Session().Computer)
                             .synthetic_data(o.granularity, bUseBuyOrder),
                         o);
  } else if (eLayout == 3) {
    MontaGrid_Analitico_Diario(flgGrid);
  } else if (eLayout == 4) {
    MontaGrid_Resumo_Periodo(flgGrid, days, income_start, disbursement_start, final_date,
                             dSaldo_Inicial);
  } else if (eLayout == 5 || eLayout == 6) {
    const Granularity g = eLayout == 5 ? Granularity::Day : Granularity::Month;
    const SyntheticData data =
        ProjectionStore(Session().Connection(), Session().Computer).synthetic_data(g, bUseBuyOrder);
    // The balances at the end of the first due day; an entry that names no bank account (the
    // typed balance) opens nothing here.
    std::vector<OpeningAccount> accounts;
    finance::Cls_FinanceMoviment engine(Session().Connection());
    for (const std::string& key : cboContasAnalise) {
      const std::string caption = bank_account_label(key);
      if (caption.empty()) continue;
      // GetSaldo is asked with 3 for the predicted balance and with 1 otherwise. The first due day
      // is passed as yyyy-mm-dd text; when the data has none, the call goes without a date.
      accounts.push_back(
          {caption, data.first_due
                        ? engine.GetSaldo(key, bSaldo_Previsto ? 3 : 1,
                                          vb::Format(vb::Variant(*data.first_due), "yyyy-mm-dd"))
                        : engine.GetSaldo(key, bSaldo_Previsto ? 3 : 1)});
    }
    build_groups_grid(flgGrid, data, g, bUseBuyOrder, accounts);
  }
}

void Cls_Grafics_Qry_Financeiro::MontaGrid_Sintetico(int eLayout, ui::FlexGrid& flxGrid,
                                                     const RealisedFilter& filter, bool bShowGroup,
                                                     bool bShowPerc, bool bShowPerc_OnlyCredit) {
  // Tested before the refill, so that an unknown layout changes neither the stored rows nor the
  // grid.
  if (eLayout != 1 && eLayout != 2) return;
  RealisedFlowStore store(Session().Connection(), Session().Computer);
  const std::int64_t rows = store.refill(filter);
  // Cleared before the row count is tested, so that an empty result does not leave the previous
  // figures on screen; the grid then shrinks to a single cell.
  flxGrid.Clear();
  if (rows == 0) {
    flxGrid.SetRows(1);
    flxGrid.SetCols(1);
    ui::MsgBox("Não existem registros no período e filtros selecionados!",
               ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
    return;
  }
  SyntheticOptions o;
  o.granularity = eLayout == 1 ? Granularity::Day : Granularity::Month;
  o.groups = bShowGroup;
  // Unlike in the projected grids, the percentages are passed on for the daily layout too.
  o.percentages = bShowPerc;
  o.percentages_over_credits = bShowPerc_OnlyCredit;
  o.realised = true;
  build_synthetic_grid(flxGrid, store.synthetic_data(o.granularity, Session().BranchCode), o);
}

void Cls_Grafics_Qry_Financeiro::MontaGrid_Analitico_Diario(ui::FlexGrid& g) {
  // Drawing is off while the rows are added one by one. An early return added before the last line
  // would leave the grid frozen.
  g.SetRedraw(false);
  g.SetRows(1);
  g.SetCols(8);
  g.Clear();
  // The last column has no caption and a width of 0: it keeps the row's key in the grid, out of
  // the user's sight.
  const std::pair<const char*, int> columns[] = {
      {"Vencimento", 1200}, {"Conta Fluxo de Caixa", 2700},
      {"Documento", 1200},  {"Cliente/Fornecedor", 3600},
      {"Natureza", 1200},   {"Valor Líquido", 1300},
      {"Saldo", 1200},      {"", 0}};
  const int alignments[] = {ui::flexAlignCenterCenter, ui::flexAlignLeftCenter,
                            ui::flexAlignCenterCenter, ui::flexAlignLeftCenter,
                            ui::flexAlignCenterCenter, ui::flexAlignRightCenter,
                            ui::flexAlignRightCenter,  ui::flexAlignLeftCenter};
  for (int c = 0; c < 8; ++c) {
    header(g, c, columns[c].first, columns[c].second, alignments[c]);
    g.SetCellFontBold(true);
    g.SetCellBackColor(ui::RGB(212, 208, 200));  // the button face
  }
  int n = 0;
  for (const ProjectionStore::AnalyticRow& r :
       ProjectionStore(Session().Connection(), Session().Computer).analytic_rows()) {
    // The row count before growing is the index of the new row. The header is row 0, so the first
    // movement lands in row 1.
    const int row = g.Rows();
    g.SetRows(row + 1);
    const std::string cells[] = {day_text(r.due), r.account,         r.document,          r.party,
                                 r.nature,        standard(r.value), standard(r.balance), r.key};
    for (int c = 0; c < 8; ++c) g.SetTextMatrix(row, c, cells[c]);
    // Cell colours apply to the current cell, so row and column are set before each of them.
    g.SetRow(row);
    g.SetCol(0);
    g.SetCellForeColor(ui::RGB(0, 0, 192));
    // The counter is raised before the test, so the first, third and fifth movements are shaded.
    // Column 0 is left out and keeps its plain background under the blue date.
    if (++n % 2 == 1)
      for (int c = 1; c < 8; ++c) {
        g.SetCol(c);
        g.SetCellBackColor(ui::RGB(243, 243, 243));
      }
  }
  g.SetRedraw(true);
}

// Steps two windows of equal length side by side, one for income and one for disbursements, each
// from its own start. With 7 days, starts on 1 and 3 March and a final date of 10 March, the first
// row sums income of 1 to 7 and disbursements of 3 to 9, the second 8 to 14 and 10 to 16. The next
// starts, 15 and 17, are both past the final date and the loop ends.
void Cls_Grafics_Qry_Financeiro::MontaGrid_Resumo_Periodo(ui::FlexGrid& g, double days,
                                                          vb::DateTime income_start,
                                                          vb::DateTime disbursement_start,
                                                          vb::DateTime final_date,
                                                          double opening_balance) {
  g.SetRedraw(false);
  g.SetRows(1);
  g.SetCols(5);
  g.Clear();
  header(g, 0, "Período ", 2700, ui::flexAlignCenterCenter);
  int c = 1;
  for (const char* caption : {"Saldo", "Ingressos", "Desembolsos", "Diferença"})
    header(g, c++, caption, 1500, ui::flexAlignRightCenter);
  // Runs of at least one day, so that the windows always move on.
  const int d = std::max(1, static_cast<int>(days));
  ProjectionStore store(Session().Connection(), Session().Computer);
  // The time of day is dropped, so that the windows start on whole days and compare with the final
  // date by day alone.
  vb::DateTime in_from = income_start.date_part(), out_from = disbursement_start.date_part();
  vb::Currency balance = vb::Currency::from_double(opening_balance);
  // At least one row is written, even if both starts lie after the final date. The loop goes on
  // until both windows have passed it, so the last ones may reach beyond it.
  do {
    // Both ends belong to the window, hence d - 1: a run of one day starts and ends on the same
    // date.
    const vb::DateTime in_to = vb::DateAdd("d", d - 1, in_from);
    const vb::DateTime out_to = vb::DateAdd("d", d - 1, out_from);
    // Cut to cents before they are added up, so that the running balance agrees with the figures
    // shown in the rows.
    const vb::Currency in = cut_to_cents(store.window_sum(in_from, in_to, true));
    const vb::Currency out = cut_to_cents(store.window_sum(out_from, out_to, false));
    const int row = g.Rows();
    g.SetRows(row + 1);
    g.SetTextMatrix(row, 0, day_text(in_from) + " a " + day_text(in_to));
    // The balance shown is the one before this row's movement, which is added only at the end of
    // the pass. From 100.00, with 50.00 in and -30.00 out, the row shows 100.00 and a difference
    // of 20.00, and the next row opens at 120.00.
    g.SetTextMatrix(row, 1, standard(balance));
    g.SetTextMatrix(row, 2, standard(in));
    g.SetTextMatrix(row, 3, standard(out));
    // The disbursements are added, not subtracted, so their sum has to carry its own minus sign.
    g.SetTextMatrix(row, 4, standard(in + out));
    in_from = vb::DateAdd("d", 1, in_to);
    out_from = vb::DateAdd("d", 1, out_to);
    balance += in + out;
  } while (!(in_from > final_date.date_part() && out_from > final_date.date_part()));
  g.SetRedraw(true);
}

void Cls_Grafics_Qry_Financeiro::graph_FluxoCaixa(int layout, bool income, bool expense,
                                                  bool balance, bool total) {
  draw(ProjectionStore(Session().Connection(), Session().Computer)
           .chart_periods(layout == 1 ? Granularity::Day : Granularity::Month),
       layout, income, expense, balance, total, false);
}

// The unnamed flag stands where graph_FluxoCaixa takes the balance and is ignored: realised
// periods are drawn without a balance series.
void Cls_Grafics_Qry_Financeiro::graph_FluxoCaixa_Past(int layout, bool income, bool expense, bool,
                                                       bool total) {
  draw(RealisedFlowStore(Session().Connection(), Session().Computer)
           .chart_periods(layout == 1 ? Granularity::Day : Granularity::Month),
       layout, income, expense, false, total, true);
}

void Cls_Grafics_Qry_Financeiro::draw(const std::vector<ChartPeriod>& periods, int layout,
                                      bool income, bool expense, bool balance, bool total,
                                      bool realised) {
  // Without a chart there is nothing to draw on, and the call ends quietly.
  if (!chart_) return;
  chart_->ClearSeries();
  chart_->SetShowLegend(false);
  struct Series {
    bool shown;
    const char* name;
    ui::Color colour;
    // Points to the ChartPeriod member a series plots, so that one loop serves all of them.
    vb::Currency ChartPeriod::*value;
    // Multiplies each plotted value. Realised payments use -1, so a stored -150.00 is drawn as
    // 150.00; the other series keep their sign.
    int sign;
  };
  const Series series[] = {
      {expense, realised ? "Pagamentos" : "Desembolsos", ui::RGB(192, 0, 0), &ChartPeriod::expense,
       realised ? -1 : 1},
      {income, realised ? "Recebimentos" : "Ingressos", ui::RGB(0, 192, 0), &ChartPeriod::income,
       1},
      {total, layout == 1 ? "Total do Dia" : "Total do Mês", ui::RGB(192, 192, 0),
       &ChartPeriod::total, 1},
      {balance && !realised, "Saldo Bancário", ui::RGB(0, 0, 192), &ChartPeriod::balance, 1},
  };
  for (const Series& s : series) {
    if (!s.shown) continue;
    ui::ChartSeries& added = chart_->AddSeries(s.name);
    added.color = s.colour;
    // Read after AddSeries, so it is the index of the series just added. Hidden series take no
    // index: with the expenses off, income becomes series 0.
    const int index = chart_->SeriesCount() - 1;
    for (const ChartPeriod& p : periods) {
      // Day and month are written without leading zeros: 5 March 2024 is labelled "5/3/2024" by
      // day and "3/2024" by month.
      const std::string label =
          layout == 1 ? fmt::format("{}/{}/{}", p.period.day, p.period.month, p.period.year)
                      : fmt::format("{}/{}", p.period.month, p.period.year);
      chart_->AddPoint(index, label, (p.*s.value).to_double() * s.sign);
    }
  }
  chart_->Refresh();
}
