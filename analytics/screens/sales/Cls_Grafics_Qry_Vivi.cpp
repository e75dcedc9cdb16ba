/*
 * Reads the sales orders grouped by type and draws each type as one labelled series. ShowGraph
 * checks that a chart and the right kind were set, has graph_TipoPedido build the series from the
 * rows of Types, and then refreshes the chart. Types needs no chart and can be called on its own.
 */
#include "analytics/screens/sales/Cls_Grafics_Qry_Vivi.h"

#include "analytics/screens/sales/chart_series.h"
#include "core/session/session_context.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

constexpr const char* kSource = "Cls_Grafics_Qry_Vivi.ShowGraph()";

}  // namespace

std::vector<Cls_Grafics_Qry_Vivi::TypeRow> Cls_Grafics_Qry_Vivi::Types(const OrderSource& source) {
  // The given statement is wrapped as a subquery whose first column is renamed k, so its own
  // column name does not matter. Its placeholders are the only ones in the query, which is why
  // source.params is passed on unchanged. EXISTS keeps an order with several items from being
  // counted and summed more than once, as a join would.
  const std::string chosen = vb::Trim(source.sql).empty() ? std::string()
                                                          : " AND vivi_pkey IN (SELECT k FROM (" +
                                                                source.sql + ") AS chosen (k))";
  // The orders are summed by type first and each type's description and colour looked up
  // once: taken per order and kept by MAX, each order's description cost a case-blind
  // comparison.
  db::Recordset rs = Session().Connection().open(
      "SELECT COALESCE(sopo_desc, '<SEM TIPO DEFINIDO>') AS sopo_desc,"
      " COALESCE(sopo_color, 14737632) AS sopo_color, Total, Qtde FROM (SELECT vivi_sopo_fkey,"
      " SUM(vivi_valu) AS Total, COUNT(0) AS Qtde FROM Sell_Order"
      " WHERE EXISTS (SELECT 1 FROM Sell_Order_Iten WHERE seli_vivi_fkey = vivi_pkey)" +
          chosen +
          " GROUP BY vivi_sopo_fkey) AS types LEFT JOIN Sell_Order_Position ON sopo_pkey ="
          " types.vivi_sopo_fkey ORDER BY types.vivi_sopo_fkey NULLS FIRST",
      source.params);
  std::vector<TypeRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    TypeRow r;
    r.description = vb::Trim(rs.Fields("sopo_desc").Value().text_or_empty());
    r.color = rs.Fields("sopo_color").Value().to_long();
    r.count = rs.Fields("Qtde").Value().to_long();
    // SUM is null when every order of the type has a null value; such a type is drawn with 0.
    r.total = rs.Fields("Total").Value().is_null() ? 0 : rs.Fields("Total").Value().to_double();
    rows.push_back(r);
  }
  return rows;
}

bool Cls_Grafics_Qry_Vivi::ShowGraph(const OrderSource& source) {
  if (!chart_)
    throw vb::RuntimeError(
        -1, "Nenhum controle MSCHART foi especificado na propriedade \"ChartControl\".", kSource);
  if (kind_ != kOrderTypes)
    throw vb::RuntimeError(
        -1, "Nenhum tipo de gráfico foi especificado na propriedade \"TipoGrafico\".", kSource);
  const bool drawn = graph_TipoPedido(source);
  chart_->Refresh();
  return drawn;
}

bool Cls_Grafics_Qry_Vivi::graph_TipoPedido(const OrderSource& source) {
  const std::vector<TypeRow> rows = Types(source);
  long count = 0;
  for (const TypeRow& r : rows) count += r.count;
  std::vector<GroupSeries> series;
  for (const TypeRow& r : rows) {
    // The cast avoids an integer division: 3 orders of 12 give 0.25, which the percent sign in the
    // format shows as 25 %.
    const double share = count ? static_cast<double>(r.count) / count : 0;
    series.push_back({vb::Format(db::Value(share), "#0.0%") + "[" + std::to_string(r.count) +
                          "] - " + vb::Format(db::Value(r.total), "Currency") + " - " +
                          r.description,
                      r.color, r.count});
  }
  draw_groups(*chart_, series,
              vb::UCase("Distribuição por Tipo de Pedidos (Universo de: " + std::to_string(count) +
                        " pedidos)"));
  // True even when no order matched; the chart is then given an empty list and a title with 0
  // orders.
  return true;
}

}  // namespace analytics::sales_centre
