// Cls_Grafics_Qry_Estoque: the stock balance grid of the purchase information centre. Copies
// the balances of the products that pass the caller's filter into the workstation's rows of
// the work table and lists them, one line per product and warehouse, with cost and total.
#pragma once

#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/ui/flex_grid.h"

namespace stock {

// Conditions on Product and Stock columns written by the calling screen, its values as
// parameters $1, $2 ... of `params`; empty for none.
struct BalanceFilter {
  std::string condition;
  std::vector<db::Value> params;
};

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
