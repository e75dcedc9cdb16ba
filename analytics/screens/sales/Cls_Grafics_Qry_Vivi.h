// Cls_Grafics_Qry_Vivi: the sales orders by order type. ShowGraph draws one series per order
// type (orders without a type under "<SEM TIPO DEFINIDO>" in light grey) with the number of
// orders, their share and their value; only orders with items count, each once with its order
// value. The orders are those a statement hands over by key (every order when it is empty),
// read in one grouped query: nothing is created on the server for a drawing.
#pragma once

#include <string>
#include <vector>

#include "platform/db/value.h"
#include "platform/ui/chart.h"

namespace analytics::sales_centre {

// A statement whose first column is the key (vivi_pkey) of each order to chart, with its
// parameters; an empty text charts every order.
struct OrderSource {
  std::string sql;
  std::vector<db::Value> params;
};

class Cls_Grafics_Qry_Vivi {
 public:
  static constexpr int kOrderTypes = 1;
  static constexpr long kNoTypeColor = 14737632;  // light grey

  void ChartControl(ui::Chart* chart) { chart_ = chart; }
  void TipoGrafico(int kind) { kind_ = kind; }
  // Raises error -1 without a chart or with a kind other than 1.
  bool ShowGraph(const OrderSource& source);

  struct TypeRow {
    std::string description;
    long color = 0;
    long count = 0;
    double total = 0;
  };
  static std::vector<TypeRow> Types(const OrderSource& source);

 private:
  bool graph_TipoPedido(const OrderSource& source);

  ui::Chart* chart_ = nullptr;
  int kind_ = kOrderTypes;
};

}  // namespace analytics::sales_centre
