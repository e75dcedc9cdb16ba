#include "analytics/screens/sales/Cls_Grafics_Qry_Faturamento.h"

#include <map>

#include "analytics/sales/billing_queries.h"
#include "analytics/sales/sales_centre_store.h"
#include "analytics/screens/sales/billing_grid.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/flex_grid.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

using namespace billing;

namespace {

constexpr const char* kSource = "Cls_Grafics_Faturamento.ShowGraph()";
constexpr std::size_t kMaxPeriods = 62;
constexpr const char* kDirectSaleFamily = "01999999";

const char* heading_of(PeriodLayout layout) {
  return layout == PeriodLayout::Year ? "ANO" : layout == PeriodLayout::Month ? "MÊS" : "DIA";
}

struct PeriodSums {
  vb::DateTime period;
  vb::Currency sales, returns;
};

// Sales and returns per period with movement, in order; of the items or of the documents.
std::vector<PeriodSums> period_sums(PeriodLayout layout, const BillingFilter& f, bool items,
                                    const std::string& document_seller = {}) {
  SqlParams q;
  const std::string value = items ? kItemValue : "fiou_valu";
  const std::string unit = unit_of(q, layout);
  const std::string where = conditions(q, f, document_seller);
  db::Recordset rs = Session().Connection().open(
      "SELECT date_trunc(" + unit + ", fiou_date) AS periodo, SUM(CASE WHEN " + kSale + " THEN " +
          value + " ELSE 0 END) AS vendas, SUM(CASE WHEN " + kReturn + " THEN " + value +
          " ELSE 0 END) AS devolucoes" + (items ? kItems : kDocuments) + where + " AND (" + kSale +
          " OR " + kReturn + ") GROUP BY 1 ORDER BY 1",
      q.params);
  std::vector<PeriodSums> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {rs.Fields("periodo").Value().to_date(), money(rs, "vendas"), money(rs, "devolucoes")});
  return out;
}

// Every day, month or year of the filter's range, first to last; at most `limit`.
std::vector<vb::DateTime> range_periods(PeriodLayout layout, const BillingFilter& f,
                                        std::size_t limit) {
  std::vector<vb::DateTime> out;
  if (!f.start) return out;
  const vb::DateTime end = f.end.value_or(*f.start);
  vb::DateTime p = f.start->date_part();
  if (layout == PeriodLayout::Month) p = vb::DateSerial(vb::Year(p), vb::Month(p), 1);
  if (layout == PeriodLayout::Year) p = vb::DateSerial(vb::Year(p), 1, 1);
  const char* step = layout == PeriodLayout::Year    ? "yyyy"
                     : layout == PeriodLayout::Month ? "m"
                                                     : "d";
  for (; p <= end && out.size() < limit; p = vb::DateAdd(step, 1, p)) out.push_back(p);
  return out;
}

void period_header(ui::FlexGrid& grid, PeriodLayout layout) {
  header(grid, {{heading_of(layout), 1200, ui::flexAlignCenterCenter},
                {"Vendas", 1800, ui::flexAlignRightCenter},
                {"Devoluções", 1800, ui::flexAlignRightCenter},
                {"TOTAL", 1800, ui::flexAlignRightCenter}});
}

}  // namespace

// --- Grids by period ---

void Cls_Grafics_Qry_Faturamento::MontaGrid_Sintetico(PeriodLayout layout, ui::FlexGrid& grid,
                                                      const BillingFilter& filter) {
  if (from_items(filter)) {
    MontaGrid_porProduto(filter.product.empty() ? kFamilia : kProduto, layout, grid, filter);
    return;
  }
  ui::BusyPointer busy;
  period_header(grid, layout);
  vb::Currency sales, returns, net;
  for (const PeriodSums& p : period_sums(layout, filter, false)) {
    // The total adds what the rows show to the cent: each amount cut to two decimals.
    const vb::Currency s = cut2(p.sales), r = cut2(p.returns);
    sales += s;
    returns += r;
    net += s - r;
    append(grid,
           {label_of(layout, p.period), currency(p.sales), currency(p.returns), currency(s - r)});
  }
  append(grid, {"TOTAL", currency(sales), currency(returns), currency(net)});
}

void Cls_Grafics_Qry_Faturamento::MontaGrid_porProduto(int eTipoBusca, PeriodLayout layout,
                                                       ui::FlexGrid& grid,
                                                       const BillingFilter& filter) {
  ui::BusyPointer busy;
  period_header(grid, layout);
  BillingFilter f = filter;
  // The kind says what the items are restricted to: one product, or one family.
  if (eTipoBusca == kProduto) f.family.clear();
  if (eTipoBusca == kFamilia) f.product.clear();
  for (const PeriodSums& p : period_sums(layout, f, true))
    append(grid, {label_of(layout, p.period), standard(p.sales), standard(p.returns),
                  standard(p.sales - p.returns)});
}

// --- Grids per line of business and per family ---

void Cls_Grafics_Qry_Faturamento::MontaGrid_PorRamoAtividade(PeriodLayout layout,
                                                             ui::FlexGrid& grid,
                                                             const BillingFilter& filter,
                                                             bool bPorProduto) {
  pivot(layout, grid, filter, false, bPorProduto || from_items(filter));
}

void Cls_Grafics_Qry_Faturamento::MontaGrid_porFamilia(PeriodLayout layout, ui::FlexGrid& grid,
                                                       const BillingFilter& filter) {
  pivot(layout, grid, filter, true, true);
}

void Cls_Grafics_Qry_Faturamento::pivot(PeriodLayout layout, ui::FlexGrid& grid,
                                        const BillingFilter& filter, bool by_family, bool items) {
  ui::BusyPointer busy;
  grid.Clear();
  grid.SetCols(2);
  grid.SetRows(1);
  SqlParams q;
  const std::string value = items ? kItemValue : "fiou_valu";
  const std::string unit = unit_of(q, layout);
  std::string where = conditions(q, filter);
  // The direct-sale family is no family of the analysis; items of products without a family
  // belong to none.
  if (by_family) where += " AND prod_fal3_fkey <> " + q.next(db::Value(kDirectSaleFamily));
  const std::string key = by_family ? "prod_fal3_fkey" : "cust_ramo_fkey";
  const std::string descriptions =
      by_family ? "(SELECT fal3_pkey AS chave, btrim(fal3_desc) AS descricao FROM FamilyL3)"
                : "(SELECT ramo_pkey AS chave, btrim(ramo_desc) AS descricao FROM Ramos)";
  // Grouped first, then the descriptions joined to the groups.
  db::Recordset rs = Session().Connection().open(
      "SELECT g.chave, d.descricao, g.periodo, g.liquido FROM (SELECT " + key +
          " AS chave, date_trunc(" + unit + ", fiou_date) AS periodo, SUM(CASE WHEN " + kSale +
          " THEN " + value + " ELSE 0 END) - SUM(CASE WHEN " + kReturn + " THEN " + value +
          " ELSE 0 END) AS liquido" + (items ? kItems : kDocuments) + where + " AND (" + kSale +
          " OR " + kReturn + ") GROUP BY 1, 2) AS g LEFT JOIN " + descriptions +
          " AS d ON d.chave = g.chave ORDER BY 1 NULLS LAST, 3",
      q.params);
  struct Line {
    std::string key, description;
    bool classified = true;
    std::map<vb::DateTime, vb::Currency> cells;
  };
  std::vector<Line> lines;
  std::map<vb::DateTime, vb::Currency> totals;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const db::Value k = rs.Fields("chave").Value();
    const std::string text = k.is_null() ? std::string() : vb::Trim(k.text_or_empty());
    if (lines.empty() || lines.back().classified == k.is_null() || lines.back().key != text)
      lines.push_back(
          {text, vb::Trim(rs.Fields("descricao").Value().text_or_empty()), !k.is_null(), {}});
    const vb::DateTime period = rs.Fields("periodo").Value().to_date();
    const vb::Currency net = money(rs, "liquido");
    lines.back().cells[period] += net;
    totals[period] += net;
  }
  if (totals.size() > kMaxPeriods) {
    ui::MsgBox(kTooManyPeriods, ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Customers without a line of business have their own row, also when there are none.
  if (!by_family && (lines.empty() || lines.back().classified))
    lines.push_back({"", "", false, {}});
  const int periods = static_cast<int>(totals.size());
  grid.SetCols(periods + 2);
  grid.SetRows(static_cast<int>(lines.size()) + 2);
  grid.SetTextMatrix(0, 0, by_family ? "Família" : "Ramo de Atividade");
  grid.SetColWidth(0, 2200);
  grid.SetColAlignment(0, ui::flexAlignLeftCenter);
  int col = 1;
  for (const auto& [period, sum] : totals) {
    Marn_Generic::SetGridHeader(grid, label_of(layout, period), 1300, col);
    grid.SetColAlignment(col++, ui::flexAlignRightCenter);
  }
  grid.SetColWidth(periods + 1, 0);
  const auto fill = [&](int row, const std::map<vb::DateTime, vb::Currency>& cells, bool cut) {
    int c = 1;
    for (const auto& [period, sum] : totals) {
      const auto at = cells.find(period);
      const vb::Currency v = at == cells.end() ? vb::Currency() : at->second;
      grid.SetTextMatrix(row, c++, currency(cut ? cut2(v) : v));
    }
  };
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const Line& line = lines[i];
    grid.SetTextMatrix(i + 1, 0, line.classified ? line.description : "NÃO CLASSIFICADOS");
    if (line.classified) grid.SetTextMatrix(i + 1, periods + 1, line.key);
    // A line's cells are cut to the cent; the total row is the exact sum, rounded by the
    // format.
    fill(i + 1, line.cells, true);
  }
  const int last = grid.Rows() - 1;
  grid.SetTextMatrix(last, 0, "TOTAL");
  fill(last, totals, false);
}

// --- Charts ---

bool Cls_Grafics_Qry_Faturamento::ShowGraph(bool bShowTotal, bool bShowDevolucoes, bool bShowVendas,
                                            const BillingFilter& filter, const std::string& seller,
                                            int eTipoBusca, bool every_period) {
  if (!chart_)
    throw vb::RuntimeError(
        -1, "Nenhum controle MSCHART foi especificado na propriedade \"ChartControl\".", kSource);
  if (kind_ < 0 || kind_ > 5)
    throw vb::RuntimeError(
        -1, "Nenhum tipo de gráfico foi especificado na propriedade \"TipoGrafico\".", kSource);
  const PeriodLayout layout = static_cast<PeriodLayout>(kind_ % 3);
  bool drawn;
  if (kind_ >= 3) {
    drawn = graph_porVendedor(layout, seller, filter);
  } else if (eTipoBusca == kProduto || eTipoBusca == kFamilia) {
    BillingFilter f = filter;
    if (eTipoBusca == kProduto) f.family.clear();
    if (eTipoBusca == kFamilia) f.product.clear();
    drawn = graph_porProduto(layout, bShowTotal, bShowDevolucoes, bShowVendas, f, every_period);
  } else {
    drawn = graph_Sintetico(layout, bShowTotal, bShowDevolucoes, bShowVendas, filter, seller,
                            every_period);
  }
  chart_->Refresh();
  return drawn;
}

bool Cls_Grafics_Qry_Faturamento::graph_Sintetico(PeriodLayout layout, bool total, bool returns,
                                                  bool sales, const BillingFilter& filter,
                                                  const std::string& seller, bool every_period) {
  billing_chart(layout, total, returns, sales, filter, seller, from_items(filter), every_period);
  return true;
}

bool Cls_Grafics_Qry_Faturamento::graph_porProduto(PeriodLayout layout, bool total, bool returns,
                                                   bool sales, const BillingFilter& filter,
                                                   bool every_period) {
  billing_chart(layout, total, returns, sales, filter, {}, true, every_period);
  return true;
}

void Cls_Grafics_Qry_Faturamento::billing_chart(PeriodLayout layout, bool total, bool returns,
                                                bool sales, const BillingFilter& filter,
                                                const std::string& seller, bool items,
                                                bool every_period) {
  std::vector<PeriodSums> sums = period_sums(layout, filter, items, seller);
  if (every_period && filter.start) {
    std::map<vb::DateTime, PeriodSums> by_period;
    for (const PeriodSums& p : sums) by_period[p.period] = p;
    sums.clear();
    // Ten years of days at the most.
    for (const vb::DateTime& p : range_periods(layout, filter, 3660))
      sums.push_back(by_period.count(p) ? by_period[p] : PeriodSums{p, {}, {}});
  }
  chart_data_.clear();
  for (const PeriodSums& p : sums) {
    ChartRow row{label_of(layout, p.period), std::vector<std::optional<double>>(3)};
    if (layout == PeriodLayout::Year) row.label = "Ano " + row.label;
    if (returns) row.cells[0] = p.returns.to_double();
    if (sales) row.cells[1] = p.sales.to_double();
    if (total) row.cells[2] = (p.sales - p.returns).to_double();
    chart_data_.push_back(std::move(row));
  }
  // Without a period the chart still gets one row, all of its cells empty.
  if (chart_data_.empty()) chart_data_.push_back({"", std::vector<std::optional<double>>(3)});
  hand_to_chart({"Devoluções", "Vendas", "Total"}, false);
  chart_->Series(0).color = ui::RGB(192, 0, 0);
  chart_->Series(1).color = ui::RGB(0, 112, 192);
  chart_->Series(2).color = ui::RGB(0, 150, 60);
}

bool Cls_Grafics_Qry_Faturamento::graph_porVendedor(PeriodLayout layout, const std::string& seller,
                                                    const BillingFilter& filter) {
  SqlParams q;
  const bool items = from_items(filter);
  const std::string value = items ? kItemValue : "fiou_valu";
  const std::string unit = unit_of(q, layout);
  const std::string where = conditions(q, filter);
  // A return counts only against its seller's sales, whatever its status.
  db::Recordset rs = Session().Connection().open(
      "SELECT date_trunc(" + unit + ", fiou_date) AS periodo, fiou_sell_fkey, SUM(CASE WHEN " +
          kSale + " THEN " + value + " ELSE 0 END) - SUM(CASE WHEN " + kReturn + " THEN " + value +
          " ELSE 0 END) AS liquido" + (items ? kItems : kDocuments) + where + " AND (" + kSale +
          " OR " + kReturn + ") GROUP BY 1, 2 ORDER BY 1, 2",
      q.params);
  std::map<vb::DateTime, vb::Currency> totals;
  std::map<std::string, std::map<vb::DateTime, vb::Currency>> by_seller;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::DateTime period = rs.Fields("periodo").Value().to_date();
    const vb::Currency net = money(rs, "liquido");
    totals[period] += net;
    by_seller[vb::UCase(vb::Trim(rs.Fields("fiou_sell_fkey").Value().text_or_empty()))][period] +=
        net;
  }
  // The seller only chooses the series drawn: the total covers every seller of the filter.
  std::vector<std::string> series{"TOTAL"};
  std::vector<std::string> keys;
  const std::string only = vb::Trim(seller);
  for (db::Recordset s = sellers(Session().Connection(),
                                 only.empty() ? std::nullopt : std::optional<std::string>(only));
       !s.EOF_(); s.MoveNext()) {
    keys.push_back(vb::UCase(vb::Trim(s.Fields("sell_pkey").Value().text_or_empty())));
    series.push_back(vb::Trim(s.Fields("sell_alia").Value().text_or_empty()));
  }
  chart_data_.clear();
  for (const auto& [period, sum] : totals) {
    ChartRow row{label_of(layout, period), {sum.to_double()}};
    for (const std::string& k : keys) {
      // A seller without movement in the period: 0.
      double v = 0;
      if (const auto at = by_seller.find(k); at != by_seller.end())
        if (const auto p = at->second.find(period); p != at->second.end())
          v = p->second.to_double();
      row.cells.push_back(v);
    }
    chart_data_.push_back(std::move(row));
  }
  if (chart_data_.empty())
    chart_data_.push_back({"", std::vector<std::optional<double>>(series.size())});
  hand_to_chart(series, true);
  chart_->SetLegendAtBottom(true);
  chart_->SetLegendFontSize(8);
  return true;
}

void Cls_Grafics_Qry_Faturamento::hand_to_chart(const std::vector<std::string>& series,
                                                bool legend) {
  chart_->ClearSeries();
  for (const std::string& name : series) chart_->AddSeries(name).labels_visible = false;
  for (const ChartRow& row : chart_data_)
    for (std::size_t c = 0; c < row.cells.size() && c < series.size(); ++c)
      if (row.cells[c]) chart_->AddPoint(static_cast<int>(c), row.label, *row.cells[c]);
  chart_->SetShowLegend(legend);
  chart_->SetLegendAtBottom(false);
  chart_->SetLegendFontSize(0);
}

}  // namespace analytics::sales_centre
