// Cls_Grafics_Qry_Budget: the budgets by budget position. ShowGraph draws one series per
// position that has budgets with items (the number of budgets, their share and their value in
// the legend, the position's colour); MontaGrid_Analitico lists one line per budget with its
// totals by length and width, coloured by its position. Both read only; every value of the
// filter enters as a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/chart.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/datetime.h"

namespace analytics::sales_centre {

struct BudgetFilter {
  std::string seller;                  // "" for no seller condition
  std::vector<std::string> customers;  // none: every customer
  std::optional<vb::DateTime> start;   // no start: no period
  std::optional<vb::DateTime> end;
  bool by_delivery = false;    // the items' delivery date instead of the issue
  std::string our_number;      // budget numbers that end with it
  std::string customer_order;  // customer's order numbers that end with it
  std::string position;        // a position key; "" for every position
  enum class Revision { All, Revised, Latest };
  Revision revision = Revision::All;
};

class Cls_Grafics_Qry_Budget {
 public:
  static constexpr int kPositions = 1;  // "Comparativo por Posição de Orçamento"

  void ChartControl(ui::Chart* chart) { chart_ = chart; }
  void TipoGrafico(int kind) { kind_ = kind; }
  // Raises error -1 without a chart or with a kind other than 1.
  bool ShowGraph(const BudgetFilter& filter);
  void MontaGrid_Analitico(ui::FlexGrid& grid, const BudgetFilter& filter);

  struct PositionRow {
    std::string description;
    long color = 0;
    long count = 0;
    double total = 0;
  };
  static std::vector<PositionRow> Positions(const BudgetFilter& filter);

 private:
  void FormataGrid_Analitico(ui::FlexGrid& grid);
  bool graph_Posicoes(const BudgetFilter& filter);

  ui::Chart* chart_ = nullptr;
  int kind_ = kPositions;
};

}  // namespace analytics::sales_centre
