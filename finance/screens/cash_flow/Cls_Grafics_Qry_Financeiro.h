// Cls_Grafics_Qry_Financeiro: the cash-flow grids of the planning screen. MontaGrid_Futuro runs
// the projection of a period into the workstation's rows; MontaGrid_Futuro_Layout_New draws one
// of its layouts from those rows (the synthetic grid by day or month, with groups and
// percentages, the analytic daily list, the summary by runs of days); MontaGrid_Sintetico
// refills the workstation's realised rows and draws the realised synthetic grid.
#pragma once

#include <string>

#include "finance/cash_flow/projection_store.h"
#include "finance/cash_flow/realised_flow_store.h"

namespace ui {
class Chart;
class FlexGrid;
}  // namespace ui

class Cls_Grafics_Qry_Financeiro {
 public:
  // False when the period gives nothing to project ("O período escolhido não retornou nenhuma
  // movimentação!" has been shown); the rows are then those of the last run.
  bool MontaGrid_Futuro(const finance::cash_flow::ProjectionFilter& filter,
                        const finance::cash_flow::ProjectionProgress& progress = {});

  // Layouts 1 (by day) and 2 (by month) of the synthetic grid, 3 the analytic daily list, 4
  // the summary, 5 (by day) and 6 (by month) the grid by groups opened by the balances of the
  // analysed bank accounts; any other number draws nothing.
  void MontaGrid_Futuro_Layout_New(int eLayout, ui::FlexGrid& flgGrid,
                                   double ResumoSimplesPeriodo_QtdDias,
                                   vb::DateTime ResumoSimplesPeriodo_DataInicioIngresso,
                                   vb::DateTime ResumoSimplesPeriodo_DataInicioDesembolso,
                                   vb::DateTime ResumoSimplesPeriodo_DataFinal, bool bUseBuyOrder,
                                   bool bGroup, bool bShowPerc, bool bShowPerc_OnlyCredit,
                                   const std::vector<std::string>& cboContasAnalise,
                                   double dSaldo_Inicial, bool bSaldo_Previsto);

  // 1 by day, 2 by month. "Não existem registros no período e filtros selecionados!" when the
  // refill finds nothing.
  void MontaGrid_Sintetico(int eLayout, ui::FlexGrid& flxGrid,
                           const finance::cash_flow::RealisedFilter& filter, bool bShowGroup,
                           bool bShowPerc, bool bShowPerc_OnlyCredit);

  // The chart the two drawings draw into.
  void ChartControl(ui::Chart* chart) { chart_ = chart; }
  // The projected (from the workstation's projection) and the realised (from its realised rows)
  // cash flow by day (1) or month (2): payments, receipts, the period's net and, projected only,
  // the closing bank balance, each series when asked. Payments are drawn positive in the
  // projected chart and negative in the realised one.
  void graph_FluxoCaixa(int layout, bool income, bool expense, bool balance, bool total);
  void graph_FluxoCaixa_Past(int layout, bool income, bool expense, bool balance, bool total);

  void MontaGrid_Analitico_Diario(ui::FlexGrid& flgGrid);
  void MontaGrid_Resumo_Periodo(ui::FlexGrid& flgGrid, double days, vb::DateTime income_start,
                                vb::DateTime disbursement_start, vb::DateTime final_date,
                                double opening_balance);

 private:
  void draw(const std::vector<finance::cash_flow::ChartPeriod>& periods, int layout, bool income,
            bool expense, bool balance, bool total, bool realised);

  ui::Chart* chart_ = nullptr;
};
