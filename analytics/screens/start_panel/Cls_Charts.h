// Cls_Charts: draws finished charts on a chart control the caller hands in. The monthly
// builders sum the rows the caller's condition admits per calendar month, add the months of the
// chosen period that have none as zeros, draw one point per month (captioned "mmm/yyyy"), append
// the period's total to the title and style the series; the sales summary draws the sales by
// product; the two list fillers offer the charts' appearances and palettes. Each builder runs
// one statement (the months come from the server's series of months, no work table) inside the
// busy state, which ends on every path. The condition's values are parameters numbered from $1;
// the builders add their own after them. A start month after the end month, or a missing date,
// leaves the chart untouched. The class keeps nothing between calls.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/start_panel/panel_condition.h"
#include "platform/ui/chart.h"
#include "platform/vb/datetime.h"

namespace ui {
class ComboBox;
}

namespace analytics::start_panel {

inline constexpr const char* kChartBusy = "Processando gráfico...";

class Cls_Charts {
 public:
  using Date = std::optional<vb::DateTime>;

  // Outgoing invoice items: "Faturamento", "Devoluções" and their difference "Total", in
  // amounts or (bUnidades) quantities. The condition may name Fiscal_Document_Out_Item,
  // Fiscal_Document_Out as Fiou, Customer, Seller as Seller_Fiou and Seller_Cli, Moviment_Type.
  // Kind 0 bars and a line, 1 bars, 2 lines, 3 and 4 a pie of "Total"; other kinds no style.
  void Chart_Fat_Mes_Barras_Linhas(ui::Chart& chart, const Condition& where,
                                   const std::string& subtitle, Date start, Date end, int kind,
                                   bool bUnidades);
  // Sales order items, price times the quantity not cancelled, as one line "Total". The
  // condition may name Sell_Order_Iten, Sell_Order, Customer, Seller as Seller_Cli_1 (the
  // customer's seller) and Moviment_Type.
  void Chart_Ven_Mes_Barras_Linhas(ui::Chart& chart, const Condition& where,
                                   const std::string& subtitle, Date start, Date end, int kind);
  // The same weighted by each of the order's two sellers' share (a condition on vivi_sell_fkey
  // is applied to the second seller in the second pass), with a line "Meta" of the monthly
  // goals of the given sellers (every active seller when none is given).
  void Chart_Ven_Mes_Barras_Linhas_QUENDA(ui::Chart& chart, const Condition& where,
                                          const std::string& subtitle, Date start, Date end,
                                          int kind, const std::vector<std::string>& sellers);
  // The sales by product of the orders the condition admits (it may name Sell_Order_Iten,
  // Product, Sell_Order, Customer, Acerto_Financeiro_Itens, Acerto_Financeiro): kind 1 a bar
  // series per product, 2 a pie of the products, other kinds one series without a style.
  void Chart_Acerto_Resumo_Vendas_Valor(ui::Chart& chart, const Condition& where,
                                        const std::string& subtitle, Date start, Date end,
                                        int kind);

  // The appearances ("Natureza" chosen) and the 31 palettes ("Pós-Moderna" chosen when the
  // list was empty); each entry is the caption, 200 blanks and the name the chart knows.
  static void Load_Combo_Aparencia(ui::ComboBox& combo);
  static void Load_Combo_Paleta(ui::ComboBox& combo);
  // The name of a style entry (its last 100 characters, trimmed).
  static std::string style_name(const std::string& entry);
};

}  // namespace analytics::start_panel
