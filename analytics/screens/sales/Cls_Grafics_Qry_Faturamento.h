// Cls_Grafics_Qry_Faturamento: the billing analyses of a period. Sales are the documents of a
// sale movement type with status '4', returns those of a return type with status '4' or '5';
// values are whole documents, or their items where a product or a family is analysed. The
// grids: per day, month or year (of documents, or of one product's or one family's items); per
// line of business or product family with one column a period that had movement; per product
// (by value sold with the average purchase cost, in a chosen order, the ABC curve with the
// stock's average cost). The charts: returns, sales and their difference per period (of
// documents or of items), or the total and every seller's sales less returns. Every value of
// the filter enters as a parameter; the statements join the customer wherever the seller of
// the customer may restrict them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analytics/sales/billing_filter.h"
#include "platform/ui/chart.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/datetime.h"

namespace analytics::sales_centre {

class Cls_Grafics_Qry_Faturamento {
 public:
  // eTipoBusca: the analysis of one product's or one family's items.
  static constexpr int kProduto = 0;
  static constexpr int kFamilia = 1;

  void ChartControl(ui::Chart* chart) { chart_ = chart; }
  void TipoGrafico(int kind) { kind_ = kind; }
  // Kinds 0 to 2 (by day, month, year): returns, sales and their difference, each series
  // filled only when its switch is on; of the items when eTipoBusca is kProduto or kFamilia
  // (`seller` then not applied), else of the documents of `seller` too when it is given. Kinds
  // 3 to 5: the total of every seller within the filter and one series a seller (only
  // `seller` when given). Raises error -1 without a chart or with another kind. With
  // `every_period` the billing charts show each day, month or year of the filter's range,
  // those without movement at zero; otherwise only the periods with movement.
  bool ShowGraph(bool bShowTotal, bool bShowDevolucoes, bool bShowVendas,
                 const BillingFilter& filter, const std::string& seller = {}, int eTipoBusca = -1,
                 bool every_period = false);
  // The rows the chart was last given.
  const std::vector<ChartRow>& ChartData() const { return chart_data_; }

  // Period, "Vendas", "Devoluções", "TOTAL" of the documents in currency format, and the
  // "TOTAL" row of the amounts cut to two decimals. A filter of a product or a family goes to
  // MontaGrid_porProduto.
  void MontaGrid_Sintetico(PeriodLayout layout, ui::FlexGrid& grid, const BillingFilter& filter);
  // The same columns from the items of the filter's product (kProduto) or family (kFamilia),
  // in the standard format, without a total row.
  void MontaGrid_porProduto(int eTipoBusca, PeriodLayout layout, ui::FlexGrid& grid,
                            const BillingFilter& filter);
  // One row per line of business by key, "NÃO CLASSIFICADOS" for customers without one and
  // "TOTAL"; one column per period with movement, sales less returns of the documents (of the
  // items with `bPorProduto`, or where the filter names a product or a family); a hidden last
  // column holds the key. 63 periods or more are refused with a message and an empty grid.
  void MontaGrid_PorRamoAtividade(PeriodLayout layout, ui::FlexGrid& grid,
                                  const BillingFilter& filter, bool bPorProduto = false);
  // The same per product family of the items, the direct-sale family left out.
  void MontaGrid_porFamilia(PeriodLayout layout, ui::FlexGrid& grid, const BillingFilter& filter);
  // Every product of the completed documents, by value sold, highest first, with its share,
  // the cost at its average purchase price and the margin, and "TOTAL GERAL".
  void MontaGrid_TopN(ui::FlexGrid& grid, const BillingFilter& filter);
  // Every product sold in the order of `order` (an index of product_orders()).
  void MontaGrid_Produto(ui::FlexGrid& grid, const BillingFilter& filter, int order);
  // The ABC curve of the products sold in the order of `order` (an index of abc_orders()):
  // average price and stock cost, markup and share, with "TOTAL:".
  void MontaGrid_Curva_ABC(ui::FlexGrid& grid, const BillingFilter& filter, int order);

  struct Order {
    const char* caption;
    const char* expression;
  };
  static const std::vector<Order>& product_orders();
  static const std::vector<Order>& abc_orders();

  inline static constexpr const char* kTooManyPeriods =
      "O período selecionado contém muitos registros. Selecione um período menor.";

 private:
  bool graph_Sintetico(PeriodLayout layout, bool total, bool returns, bool sales,
                       const BillingFilter& filter, const std::string& seller, bool every_period);
  bool graph_porProduto(PeriodLayout layout, bool total, bool returns, bool sales,
                        const BillingFilter& filter, bool every_period);
  bool graph_porVendedor(PeriodLayout layout, const std::string& seller,
                         const BillingFilter& filter);
  void billing_chart(PeriodLayout layout, bool total, bool returns, bool sales,
                     const BillingFilter& filter, const std::string& seller, bool items,
                     bool every_period);
  void hand_to_chart(const std::vector<std::string>& series, bool legend);
  void pivot(PeriodLayout layout, ui::FlexGrid& grid, const BillingFilter& filter, bool by_family,
             bool items);

  ui::Chart* chart_ = nullptr;
  int kind_ = 0;
  std::vector<ChartRow> chart_data_;
};

}  // namespace analytics::sales_centre
