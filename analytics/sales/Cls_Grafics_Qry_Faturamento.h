// Cls_Grafics_Qry_Faturamento: the billing analyses of a period. Sales are the documents of a
// sale movement type with status '4', returns those of a sale-return type with status '4' or
// '5'; values are whole documents, or their items where a product family restricts them. The
// grids: per day, month or year; per line of business or product family with one column a
// period; per product (top sellers, by a chosen order, the ABC curve). The charts: sales,
// returns and their difference per period, or every seller's sales less returns. Every value
// of the filter enters as a parameter; the statements join the customer wherever the seller
// of the customer may restrict them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/chart.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/datetime.h"

namespace analytics::sales_centre {

struct BillingFilter {
  std::optional<vb::DateTime> start;  // whole days; no start: no period
  std::optional<vb::DateTime> end;
  std::string seller;                  // "" for no seller condition
  bool customer_seller = false;        // the customer's seller instead of the document's
  std::vector<std::string> customers;  // none: every customer
  std::string family;                  // a level-3 family; "" for none
  std::string product;                 // one product (the analysis windows); "" for none
};

enum class PeriodLayout { Day = 0, Month = 1, Year = 2 };

class Cls_Grafics_Qry_Faturamento {
 public:
  void ChartControl(ui::Chart* chart) { chart_ = chart; }
  void TipoGrafico(int kind) { kind_ = kind; }
  // Kinds 0 to 2: sales, returns and their difference per day, month or year (each series
  // only when its switch is on); 3 to 5: every seller's sales less returns per period and
  // their total (only the filter's seller when it has one). Raises error -1 without a chart
  // or with another kind.
  // With `every_period` the billing charts show each day, month or year of the filter's range,
  // those without movement at zero; otherwise only the periods with movement.
  bool ShowGraph(bool show_total, bool show_returns, bool show_sales, const BillingFilter& filter,
                 bool every_period = false);

  // Period, "Vendas", "Devoluções", "TOTAL"; in currency format with a "TOTAL" row, or with a
  // family or a product from the items in the standard format and no total row.
  void MontaGrid_Sintetico(PeriodLayout layout, ui::FlexGrid& grid, const BillingFilter& filter);
  // One row per line of business ("NÃO CLASSIFICADOS" for customers without one) or per
  // family, one column per period of the filter's range, sales less returns, and "TOTAL". A
  // range of 63 periods or more is refused with a message and leaves the grid empty.
  void MontaGrid_PorRamoAtividade(PeriodLayout layout, ui::FlexGrid& grid,
                                  const BillingFilter& filter);
  void MontaGrid_porFamilia(PeriodLayout layout, ui::FlexGrid& grid, const BillingFilter& filter);
  // Every product sold, by value sold, highest first, with its share, cost and margin, and
  // "TOTAL GERAL".
  void MontaGrid_TopN(ui::FlexGrid& grid, const BillingFilter& filter);
  // Every product sold in the order of `order` (an index of product_orders()).
  void MontaGrid_Produto(ui::FlexGrid& grid, const BillingFilter& filter, int order);
  // The ABC curve of the products sold in the order of `order` (an index of abc_orders()),
  // with "TOTAL:".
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
  void pivot(PeriodLayout layout, ui::FlexGrid& grid, const BillingFilter& filter, bool by_family);

  ui::Chart* chart_ = nullptr;
  int kind_ = -1;
};

}  // namespace analytics::sales_centre
