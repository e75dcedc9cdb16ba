// Cls_Grafics_Qry_Estoque: the stock balance grid of the purchase information centre: the
// lines of stock/queries/balance_lines.h, one per product and warehouse, with cost and total.
#pragma once

#include <string>

#include "platform/ui/flex_grid.h"
#include "stock/queries/balance_lines.h"

namespace stock {

class Cls_Grafics_Qry_Estoque {
 public:
  // Layout 1 costs at the purchase price, layout 2 at the average cost in sAlmx_Pkey; any other
  // layout leaves the grid and the work table as they are. sOrderBy is a list of column names,
  // each optionally ASC or DESC; anything else raises.
  void MontaGrid_Balanco(int eLayout, ui::FlexGrid& grid, const BalanceFilter& filter,
                         const std::string& sOrderBy, const std::string& sAlmx_Pkey);

  void SetChartControl(void* chart) { chart_ = chart; }
  void SetTipoGrafico(long tipo) { tipo_ = tipo; }

 private:
  void* chart_ = nullptr;
  long tipo_ = 0;
};

}  // namespace stock
