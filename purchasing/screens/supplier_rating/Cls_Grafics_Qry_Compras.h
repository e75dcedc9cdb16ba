// Cls_Grafics_Qry_Compras: the purchases against the purchase returns (of one supplier, or of
// all) per day, month or year, drawn into a chart (ShowGraph) or listed in a grid with a
// closing total row (MontaGrid_Sintetico). Both read the same sums
// (purchase_analysis::period_totals); a period's net is its purchases less its returns, each
// cut to the cent first.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/chart.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/currency.h"
#include "purchasing/supplier_rating/purchase_analysis_store.h"

namespace purchasing {

class Cls_Grafics_Qry_Compras {
 public:
  // The series colours, which the window's legend swatches repeat.
  static constexpr ui::Color kReturnedColor = ui::RGB(192, 0, 0);
  static constexpr ui::Color kPurchasedColor = ui::RGB(0, 112, 192);
  static constexpr ui::Color kTotalColor = ui::RGB(0, 150, 60);

  // The chart layouts the screens offer: the number before " - " is the chart-type code.
  static constexpr const char* kLayouts[] = {
      "0 - 3D Barras",     "1 - 2D Barras",     "2 - 3D Linhas", "3 - 2D Linhas",
      "4 - 3D Área",       "5 - 2D Área",       "6 - 3D Passo",  "7 - 2D Passo",
      "8 - 3D Combinação", "9 - 2D Combinação", "14 - 2D Pizza", "16 - 2D XY"};
  static constexpr int kDefaultLayout = 3;  // "3 - 2D Linhas"
  // How the chart control draws a chart-type code: bars, lines (steps and XY included), areas
  // or a pie.
  static int chart_kind(int code);

  struct PeriodRow {
    std::string label;  // "dd/mm/yyyy", "mm/yyyy" or "yyyy" (the chart says "Ano yyyy")
    vb::Currency purchased;
    vb::Currency returned;
  };
  static std::vector<PeriodRow> Totals(purchase_analysis::Period period,
                                       const purchase_analysis::PeriodFilter& filter);

  void ChartControl(ui::Chart* chart) { chart_ = chart; }
  void TipoGrafico(int kind) { kind_ = kind; }

  // Fills the chart with one point per period of the series returned, purchased and their
  // difference, each only when its switch is on, and refreshes it. Raises when no chart is set.
  void ShowGraph(bool show_total, bool show_returned, bool show_purchased,
                 const purchase_analysis::PeriodFilter& filter);
  // Columns "DIA", "MÊS" or "ANO", "Compras", "Devoluções", "TOTAL"; one row per period in
  // date order, amounts in the currency format, then the row "TOTAL" with the sums.
  void MontaGrid_Sintetico(int kind, ui::FlexGrid& grid,
                           const purchase_analysis::PeriodFilter& filter);

 private:
  ui::Chart* chart_ = nullptr;
  int kind_ = 0;
};

}  // namespace purchasing
