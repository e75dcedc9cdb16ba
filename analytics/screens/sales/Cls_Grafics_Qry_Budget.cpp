#include "analytics/screens/sales/Cls_Grafics_Qry_Budget.h"

#include "analytics/sales/sql_params.h"
#include "analytics/screens/sales/chart_series.h"
#include "analytics/screens/sales/list_cells.h"
#include "core/data/marn_generic_work.h"
#include "core/session/session_context.h"
#include "core/text/mod_shared_text.h"
#include "platform/ui/constants.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

constexpr const char* kSource = "Cls_Grafics_Budget.ShowGraph()";
constexpr ui::Color kWhite = 16777215;

using Conditions = SqlParams;

Conditions conditions(const BudgetFilter& f) {
  Conditions c;
  if (!f.seller.empty()) c.add("sebu_sell_fkey = " + c.next(db::Value(f.seller)));
  if (!f.customers.empty()) c.add("sebu_cust_fkey = " + c.any_of(f.customers));
  if (f.start) {
    const char* column = f.by_delivery ? "sebi_deli_date" : "sebu_regi_date";
    c.add(std::string(column) + " >= " + c.next(db::Value(f.start->date_part())) +
          "::timestamp AND " + column + " < " +
          c.next(db::Value(f.end.value_or(*f.start).date_part())) +
          "::timestamp + interval '1 day'");
  }
  if (!f.our_number.empty()) c.add("sebu_docu_numb LIKE " + c.next(db::Value("%" + f.our_number)));
  if (!f.customer_order.empty())
    c.add("sebi_cust_invo LIKE " + c.next(db::Value("%" + f.customer_order)));
  if (!f.position.empty()) c.add("sebu_bupo_fkey = " + c.next(db::Value(f.position)));
  if (f.revision == BudgetFilter::Revision::Revised) c.add("sebu_revisao_proxima IS NOT NULL");
  if (f.revision == BudgetFilter::Revision::Latest) c.add("sebu_revisao_proxima IS NULL");
  return c;
}

// An item's amount for `quantity`, by its length and width where it has them.
std::string by_dimensions(const std::string& quantity) {
  return "SUM(CASE WHEN sebi_comprimento > 0 AND sebi_largura = 0 THEN (" + quantity +
         " * sebi_comprimento) * sebi_unit_pric WHEN sebi_comprimento = 0 AND sebi_largura > 0"
         " THEN (" +
         quantity +
         " * sebi_largura) * sebi_unit_pric WHEN sebi_comprimento > 0 AND"
         " sebi_largura > 0 THEN (" +
         quantity + " * sebi_comprimento * sebi_largura) * sebi_unit_pric ELSE " + quantity +
         " * sebi_unit_pric END)";
}

ui::Color color_of(long stored) {
  return ui::RGB(mod_Shared::GetColorR(stored), mod_Shared::GetColorG(stored),
                 mod_Shared::GetColorB(stored));
}

}  // namespace

std::vector<Cls_Grafics_Qry_Budget::PositionRow> Cls_Grafics_Qry_Budget::Positions(
    const BudgetFilter& filter) {
  const Conditions c = conditions(filter);
  // The value of a position counts the items' length and width as the grid does.
  db::Recordset rs = Session().Connection().open(
      "SELECT sebu_bupo_fkey, MAX(bupo_desc) AS bupo_desc, MAX(bupo_color) AS bupo_color, " +
          by_dimensions("sebi_qty") +
          " AS Total, COUNT(DISTINCT sebu_pkey) AS Qtde"
          " FROM Sell_Order_Budget_Iten INNER JOIN Sell_Order_Budget ON sebi_sebu_fkey = sebu_pkey"
          " INNER JOIN Budget_Position ON bupo_pkey = sebu_bupo_fkey" +
          c.sql + " GROUP BY sebu_bupo_fkey ORDER BY sebu_bupo_fkey",
      c.params);
  std::vector<PositionRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    PositionRow r;
    r.description = cells::text(rs, "bupo_desc");
    r.color =
        rs.Fields("bupo_color").Value().is_null() ? 0 : rs.Fields("bupo_color").Value().to_long();
    r.count = rs.Fields("Qtde").Value().to_long();
    r.total = rs.Fields("Total").Value().is_null() ? 0 : rs.Fields("Total").Value().to_double();
    rows.push_back(r);
  }
  return rows;
}

bool Cls_Grafics_Qry_Budget::ShowGraph(const BudgetFilter& filter) {
  if (!chart_)
    throw vb::RuntimeError(
        -1, "Nenhum controle MSCHART foi especificado na propriedade \"ChartControl\".", kSource);
  if (kind_ != kPositions)
    throw vb::RuntimeError(
        -1, "Nenhum tipo de gráfico foi especificado na propriedade \"TipoGrafico\".", kSource);
  const bool drawn = graph_Posicoes(filter);
  chart_->Refresh();
  return drawn;
}

bool Cls_Grafics_Qry_Budget::graph_Posicoes(const BudgetFilter& filter) {
  const std::vector<PositionRow> rows = Positions(filter);
  long count = 0;
  double value = 0;
  for (const PositionRow& r : rows) {
    count += r.count;
    value += r.total;
  }
  const std::string label =
      vb::UCase("Distribuição das Posições Existentes [Total: " + std::to_string(count) +
                "   |   " + vb::Format(db::Value(value), "Currency") + " ]");
  std::vector<GroupSeries> series;
  for (const PositionRow& r : rows) {
    const double share = count ? static_cast<double>(r.count) / count : 0;
    series.push_back({vb::Format(db::Value(share), "#0.0%") + " / " +
                          vb::Format(db::Value(r.total), "Currency") + " - " + r.description,
                      r.color, r.count});
  }
  draw_groups(*chart_, series, label);
  return true;
}

void Cls_Grafics_Qry_Budget::FormataGrid_Analitico(ui::FlexGrid& grid) {
  struct Column {
    const char* header;
    int width;
    int alignment;
  };
  static const Column kColumns[] = {{"Orçamento", 1100, ui::flexAlignCenterCenter},
                                    {"Emissão", 1100, ui::flexAlignCenterCenter},
                                    {"Cliente", 4400, ui::flexAlignLeftCenter},
                                    {"T. Orçamento", 1200, ui::flexAlignRightCenter},
                                    {"Vendedor", 1900, ui::flexAlignLeftCenter},
                                    {"T. Produtos", 1200, ui::flexAlignRightCenter},
                                    {"T. Fechado", 1200, ui::flexAlignRightCenter},
                                    {"T. Pendente", 1200, ui::flexAlignRightCenter},
                                    {"", 0, ui::flexAlignLeftCenter}};
  grid.SetRows(1);
  grid.SetCols(9);
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  for (int c = 0; c < 9; ++c) {
    grid.SetTextMatrix(0, c, kColumns[c].header);
    grid.SetColWidth(c, kColumns[c].width);
    grid.SetColAlignment(c, kColumns[c].alignment);
  }
  grid.SetRow(0);
}

void Cls_Grafics_Qry_Budget::MontaGrid_Analitico(ui::FlexGrid& grid, const BudgetFilter& filter) {
  FormataGrid_Analitico(grid);
  Marn_Generic::BusyWork busy("Carregando orçamentos...");
  grid.SetVisible(false);
  struct Show {
    ui::FlexGrid& g;
    ~Show() { g.SetVisible(true); }
  } show{grid};
  const Conditions c = conditions(filter);
  db::Recordset rs = Session().Connection().open(
      "SELECT sebu_pkey, MAX(sebu_docu_numb) AS sebu_docu_numb,"
      " MAX(sebu_regi_date) AS sebu_regi_date, MAX(sebu_bupo_fkey) AS sebu_bupo_fkey,"
      " MAX(bupo_color) AS bupo_color, MAX(cust_alia) AS cust_alia,"
      " MAX(sell_alia) AS sell_alia, MAX(sebu_valu) AS Total_Orcamento, " +
          by_dimensions("sebi_qty") + " AS Total_Produtos, " + by_dimensions("sebi_qty_converted") +
          " AS Total_Fechado, " + by_dimensions("(sebi_qty - sebi_qty_converted)") +
          " AS Total_Pendente"
          " FROM Sell_Order_Budget_Iten INNER JOIN Sell_Order_Budget ON sebi_sebu_fkey = sebu_pkey"
          " LEFT JOIN Budget_Position ON sebu_bupo_fkey = bupo_pkey"
          " LEFT JOIN Customer ON sebu_cust_fkey = cust_pkey"
          " LEFT JOIN Seller ON sebu_sell_fkey = sell_pkey" +
          c.sql + " GROUP BY sebu_pkey ORDER BY MAX(sebu_regi_date), sebu_pkey",
      c.params);
  for (; !rs.EOF_(); rs.MoveNext()) {
    const int row = grid.Rows();
    grid.SetRows(row + 1);
    const std::string values[] = {cells::text(rs, "sebu_docu_numb"),
                                  cells::shown(rs, "sebu_regi_date", cells::kDate),
                                  cells::text(rs, "cust_alia"),
                                  cells::shown(rs, "Total_Orcamento", cells::kAmount),
                                  cells::text(rs, "sell_alia"),
                                  cells::shown(rs, "Total_Produtos", cells::kAmount),
                                  cells::shown(rs, "Total_Fechado", cells::kAmount),
                                  cells::shown(rs, "Total_Pendente", cells::kAmount),
                                  cells::text(rs, "sebu_pkey")};
    const db::Value stored = rs.Fields("bupo_color").Value();
    const ui::Color back = rs.Fields("sebu_bupo_fkey").Value().is_null() || stored.is_null()
                               ? kWhite
                               : color_of(stored.to_long());
    grid.SetRow(row);
    for (int col = 0; col < 9; ++col) {
      grid.SetTextMatrix(row, col, values[col]);
      grid.SetCol(col);
      grid.SetCellBackColor(back);
    }
  }
}

}  // namespace analytics::sales_centre
