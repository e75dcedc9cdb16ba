/*
 * Builds the billing analyses: grids by period, line of business, family and product, and charts
 * by period or seller. Each method turns the filter into a WHERE clause with bound values, chooses
 * documents or their items as the source, lets the database do the grouping, and formats the rows
 * into the grid or chart it was given. The grids start by resetting their headings and then append
 * rows. Period labels serve both as visible text and as the key that matches database rows to
 * columns or points, so they must come from one function.
 */
#include "analytics/sales/Cls_Grafics_Qry_Faturamento.h"

#include <map>

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

constexpr const char* kSource = "Cls_Grafics_Faturamento.ShowGraph()";
constexpr const char* kSale = "(moty_venda = 1 AND fiou_stat = '4')";
constexpr const char* kReturn = "(moty_devo = 1 AND fiou_stat IN ('4', '5'))";
// This source yields one row per document, so `fiou_valu` may be summed over it. Over the item
// source the same value would repeat for each line: a document of 100 with three items would count
// as 300. The item source therefore goes with `kItemValue`.
constexpr const char* kDocuments =
    " FROM Fiscal_Document_Out INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
    " LEFT JOIN Customer ON fiou_cust_fkey = cust_pkey";
constexpr const char* kItems =
    " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey"
    " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
    " LEFT JOIN Customer ON fiou_cust_fkey = cust_pkey"
    " LEFT JOIN Product ON fiot_prod_fkey = prod_pkey"
    " LEFT JOIN FamilyL3 ON prod_fal3_fkey = fal3_pkey";
constexpr const char* kItemValue = "(fiot_unit_pric * fiot_qty)";
// The pivot refuses this many periods or more, so 62 is the longest range it shows, such as July
// and August by day.
constexpr int kMaxPeriods = 63;
constexpr const char* kDirectSaleFamily = "01999999";

// The position in the list is the order number callers pass. The expressions name output columns
// of the product query; PostgreSQL prefers those in ORDER BY, so `fiot_qty` here sorts by the
// summed quantity, not by a line's quantity.
const std::vector<Cls_Grafics_Qry_Faturamento::Order> kProductOrders = {
    {"Código do Produto", "fiot_prod_bar__code ASC"},
    {"Descrição do Produto", "fiot_prod_desc ASC"},
    {"Qtde Total Decrescente", "fiot_qty DESC"},
    {"Qtde Total Crescente", "fiot_qty ASC"},
    {"Preço Médio Decrescente", "Unitario_Medio DESC"},
    {"Preço Médio Crescente", "Unitario_Medio ASC"},
    {"Total Vendido Decrescente", "Faturamento_Total DESC"},
    {"Total Vendido Crescente", "Faturamento_Total ASC"},
};
// These name output columns of the ABC query, so renaming an alias there means changing it here
// too.
const std::vector<Cls_Grafics_Qry_Faturamento::Order> kAbcOrders = {
    {"Margem Decrescente", "Margem DESC"},
    {"Margem Crescente", "Margem ASC"},
    {"Código do Produto", "Codigo ASC"},
    {"Descrição do Produto", "Produto ASC"},
    {"Qtde Total Decrescente", "Total_Qtde DESC"},
    {"Qtde Total Crescente", "Total_Qtde ASC"},
    {"Preço Médio Decrescente", "Preco_Medio DESC"},
    {"Preço Médio Crescente", "Preco_Medio ASC"},
    {"Custo Médio Decrescente", "Custo_Medio DESC"},
    {"Custo Médio Crescente", "Custo_Medio ASC"},
    {"Total Vendido Decrescente", "Total_Vendido DESC"},
    {"Total Vendido Crescente", "Total_Vendido ASC"},
};

// An order number outside the list falls back to the first entry. ORDER BY text cannot be a bound
// value, so only these fixed expressions reach the statement.
const char* expression(const std::vector<Cls_Grafics_Qry_Faturamento::Order>& orders, int i) {
  return i >= 0 && i < static_cast<int>(orders.size()) ? orders[i].expression
                                                       : orders.front().expression;
}

// Collects the values of a statement and hands out their placeholders: the first call to `next`
// returns "$1", the second "$2". Each placeholder is returned for the value just stored, so the
// two stay matched even when several calls stand in one expression.
struct Query {
  std::string sql;
  std::vector<db::Value> params;
  std::string next(db::Value v) {
    params.push_back(std::move(v));
    return "$" + std::to_string(params.size());
  }
};

// Values come from the items where the filter names a product or a family.
bool from_items(const BillingFilter& f) { return !f.family.empty() || !f.product.empty(); }

// The family and product tests name columns that only the item source joins, so a caller must
// select from `kItems` whenever `from_items` is true. Without a start date the end date is ignored
// and the whole history is read.
std::string conditions(Query& q, const BillingFilter& f) {
  std::string w = " WHERE fiou_date IS NOT NULL";
  // The end day is included whole: an end on the 31st becomes "before the 1st at midnight". A
  // missing end means the start day alone.
  if (f.start)
    w += " AND fiou_date >= " + q.next(db::Value(f.start->date_part())) +
         "::timestamp AND fiou_date < " + q.next(db::Value(f.end.value_or(*f.start).date_part())) +
         "::timestamp + interval '1 day'";
  if (!f.seller.empty())
    w += std::string(f.customer_seller ? " AND cust_sell_fkey = " : " AND fiou_sell_fkey = ") +
         q.next(db::Value(f.seller));
  // The list travels as one parameter, joined with the unit separator character and split on the
  // same character, chr(31), in the statement. The citext cast makes the keys compare without
  // regard to case.
  if (!f.customers.empty())
    w += " AND fiou_cust_fkey = ANY(string_to_array(" +
         q.next(db::Value(vb::Join(f.customers, "\x1f"))) + "::text, chr(31))::citext[])";
  if (!f.family.empty()) w += " AND fal3_pkey = " + q.next(db::Value(f.family));
  if (!f.product.empty()) w += " AND fiot_prod_fkey = " + q.next(db::Value(f.product));
  return w;
}

const char* unit_of(PeriodLayout layout) {
  return layout == PeriodLayout::Year ? "year" : layout == PeriodLayout::Month ? "month" : "day";
}
const char* heading_of(PeriodLayout layout) {
  return layout == PeriodLayout::Year ? "ANO" : layout == PeriodLayout::Month ? "MÊS" : "DIA";
}
// Pivot cells and chart points are looked up by this text, so the mask must give each period of a
// layout its own label. Labels with the month or day first do not sort in time order.
std::string label_of(PeriodLayout layout, const vb::DateTime& period) {
  const char* mask = layout == PeriodLayout::Year    ? "yyyy"
                     : layout == PeriodLayout::Month ? "mm/yyyy"
                                                     : "dd/mm/yyyy";
  return vb::Format(db::Value(period), mask);
}
std::string money(double v) { return vb::Format(db::Value(v), "Currency"); }
std::string standard(double v) { return vb::Format(db::Value(v), "Standard"); }
// A NULL counts as zero, as with an average whose quantities add up to nothing.
double number(const db::Recordset& rs, const char* column) {
  const db::Value v = rs.Fields(column).Value();
  return v.is_null() ? 0 : v.to_double();
}

// Takes the grid back to its heading row, so it must run before the first `append`. Column 0 is
// centred and the others are set to the right; callers with a description column change that
// column's alignment afterwards.
void header(ui::FlexGrid& grid, const std::vector<std::pair<std::string, int>>& columns) {
  grid.SetRows(1);
  grid.SetCols(static_cast<int>(columns.size()));
  grid.SetFixedRows(1);
  grid.SetFixedCols(0);
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    grid.SetTextMatrix(0, c, columns[c].first);
    grid.SetColWidth(c, columns[c].second);
    grid.SetColAlignment(c, c == 0 ? ui::flexAlignCenterCenter : ui::flexAlignRightCenter);
  }
}
// Cells beyond the grid's columns are dropped.
void append(ui::FlexGrid& grid, const std::vector<std::string>& cells) {
  const int row = grid.Rows();
  grid.SetRows(row + 1);
  for (int c = 0; c < static_cast<int>(cells.size()) && c < grid.Cols(); ++c)
    grid.SetTextMatrix(row, c, cells[c]);
}

// Sales and returns per period.
db::Recordset period_sums(PeriodLayout layout, const BillingFilter& f) {
  Query q;
  const bool items = from_items(f);
  const std::string value = items ? kItemValue : "fiou_valu";
  const std::string unit = q.next(db::Value(unit_of(layout)));
  const std::string where = conditions(q, f);
  // Returns come out as a positive sum and callers subtract them. The WHERE clause asks for a sale
  // or a return, so a period with neither has no row at all.
  return Session().Connection().open(
      "SELECT date_trunc(" + unit + ", fiou_date) AS periodo, SUM(CASE WHEN " + kSale + " THEN " +
          value + " ELSE 0 END) AS vendas, SUM(CASE WHEN " + kReturn + " THEN " + value +
          " ELSE 0 END) AS devolucoes" + (items ? kItems : kDocuments) + where + " AND (" + kSale +
          " OR " + kReturn + ") GROUP BY 1 ORDER BY 1",
      q.params);
}

// The periods of the filter's range, first to last; at most `limit` and one more, so that a
// caller sees the range is longer.
std::vector<vb::DateTime> periods_of(PeriodLayout layout, const BillingFilter& f,
                                     std::size_t limit = kMaxPeriods) {
  std::vector<vb::DateTime> out;
  if (!f.start) return out;
  const vb::DateTime end = f.end.value_or(*f.start);
  // The first period is moved back to the start of its month or year to agree with `date_trunc`.
  // By month, a range from 15 March to 2 May gives 1 March, 1 April and 1 May; stepping from the
  // 15th would miss May.
  vb::DateTime p = f.start->date_part();
  if (layout == PeriodLayout::Month) p = vb::DateSerial(vb::Year(p), vb::Month(p), 1);
  if (layout == PeriodLayout::Year) p = vb::DateSerial(vb::Year(p), 1, 1);
  const char* step = layout == PeriodLayout::Year    ? "yyyy"
                     : layout == PeriodLayout::Month ? "m"
                                                     : "d";
  while (p <= end && out.size() <= limit) {
    out.push_back(p);
    p = vb::DateAdd(step, 1, p);
  }
  return out;
}

}  // namespace

const std::vector<Cls_Grafics_Qry_Faturamento::Order>&
Cls_Grafics_Qry_Faturamento::product_orders() {
  return kProductOrders;
}
const std::vector<Cls_Grafics_Qry_Faturamento::Order>& Cls_Grafics_Qry_Faturamento::abc_orders() {
  return kAbcOrders;
}

// Values taken from items are shown in the plain number format and get no TOTAL row; document
// values are shown as currency and end with one.
void Cls_Grafics_Qry_Faturamento::MontaGrid_Sintetico(PeriodLayout layout, ui::FlexGrid& grid,
                                                      const BillingFilter& filter) {
  ui::BusyPointer busy;
  header(grid,
         {{heading_of(layout), 1200}, {"Vendas", 1800}, {"Devoluções", 1800}, {"TOTAL", 1800}});
  const bool items = from_items(filter);
  double sales = 0, returns = 0;
  for (db::Recordset rs = period_sums(layout, filter); !rs.EOF_(); rs.MoveNext()) {
    const double s = number(rs, "vendas"), r = number(rs, "devolucoes");
    sales += s;
    returns += r;
    const auto show = items ? standard : money;
    append(grid, {label_of(layout, rs.Fields("periodo").Value().to_date()), show(s), show(r),
                  show(s - r)});
  }
  if (!items) append(grid, {"TOTAL", money(sales), money(returns), money(sales - returns)});
}

void Cls_Grafics_Qry_Faturamento::MontaGrid_PorRamoAtividade(PeriodLayout layout,
                                                             ui::FlexGrid& grid,
                                                             const BillingFilter& filter) {
  pivot(layout, grid, filter, false);
}

void Cls_Grafics_Qry_Faturamento::MontaGrid_porFamilia(PeriodLayout layout, ui::FlexGrid& grid,
                                                       const BillingFilter& filter) {
  pivot(layout, grid, filter, true);
}

// Shows sales less returns with a row per group and a column per period. The columns come from the
// filter's range, so the filter needs a start date. Families can only be told apart by item, so
// that grouping always reads items; lines of business read documents unless the filter names a
// product or family.
void Cls_Grafics_Qry_Faturamento::pivot(PeriodLayout layout, ui::FlexGrid& grid,
                                        const BillingFilter& filter, bool by_family) {
  ui::BusyPointer busy;
  const std::vector<vb::DateTime> periods = periods_of(layout, filter);
  std::vector<std::pair<std::string, int>> columns{
      {by_family ? "Família" : "Ramo de Atividade", 3000}};
  // The range is checked before the query runs, and the grid is left with its first heading only,
  // so figures of an earlier filter do not stay beside the message.
  if (periods.size() >= static_cast<std::size_t>(kMaxPeriods)) {
    header(grid, columns);
    ui::MsgBox(kTooManyPeriods, ui::vbExclamation, core::kAppTitle);
    return;
  }
  for (const vb::DateTime& p : periods) columns.push_back({label_of(layout, p), 1500});
  columns.push_back({"TOTAL", 1800});
  header(grid, columns);
  grid.SetColAlignment(0, ui::flexAlignLeftCenter);
  Query q;
  const bool items = by_family || from_items(filter);
  const std::string value = items ? kItemValue : "fiou_valu";
  const std::string unit = q.next(db::Value(unit_of(layout)));
  std::string where = conditions(q, filter);
  // The direct-sale family is no family of the analysis: its items never count.
  if (by_family)
    where += " AND COALESCE(prod_fal3_fkey, '') <> " + q.next(db::Value(kDirectSaleFamily));
  // Rows with no family or line of business, or with one that has no description, are gathered
  // under one heading instead of being lost.
  const std::string group = by_family ? "COALESCE(btrim(fal3_desc), 'NÃO CLASSIFICADOS')"
                                      : "COALESCE(btrim(ramo_desc), 'NÃO CLASSIFICADOS')";
  // Movements that are neither sale nor return add zero but are not filtered out, so a group that
  // has only those still gets a row.
  db::Recordset rs = Session().Connection().open(
      "SELECT " + group + " AS grupo, date_trunc(" + unit +
          ", fiou_date) AS periodo, SUM(CASE WHEN " + kSale + " THEN " + value + " WHEN " +
          kReturn + " THEN -" + value + " ELSE 0 END) AS liquido" + (items ? kItems : kDocuments) +
          (by_family ? "" : " LEFT JOIN Ramos ON cust_ramo_fkey = ramo_pkey") + where +
          " GROUP BY 1, 2 ORDER BY 1, 2",
      q.params);
  // Group name, then period label, to net value. The map puts the rows in name order, and `+=`
  // joins groups whose names become equal after trimming.
  std::map<std::string, std::map<std::string, double>> table;
  for (; !rs.EOF_(); rs.MoveNext())
    table[vb::Trim(rs.Fields("grupo").Value().text_or_empty())]
         [label_of(layout, rs.Fields("periodo").Value().to_date())] += number(rs, "liquido");
  // One slot per period and a last one for the TOTAL column. Groups with 100 and 50, and with 0
  // and -20, leave 100, 30 and 130 here.
  std::vector<double> totals(periods.size() + 1, 0);
  for (const auto& [name, cells] : table) {
    std::vector<std::string> row{name};
    double sum = 0;
    for (std::size_t i = 0; i < periods.size(); ++i) {
      const auto at = cells.find(label_of(layout, periods[i]));
      const double v = at == cells.end() ? 0 : at->second;
      row.push_back(money(v));
      totals[i] += v;
      sum += v;
    }
    row.push_back(money(sum));
    totals.back() += sum;
    append(grid, row);
  }
  std::vector<std::string> last{"TOTAL"};
  for (double t : totals) last.push_back(money(t));
  append(grid, last);
}

// Lists each product sold in the range, largest sale first, with no limit on the rows. Only sales
// are read, so returns do not lower the figures.
void Cls_Grafics_Qry_Faturamento::MontaGrid_TopN(ui::FlexGrid& grid, const BillingFilter& filter) {
  ui::BusyPointer busy;
  header(grid, {{"Descrição", 3600},
                {"Código", 1400},
                {"Qtde", 1100},
                {"Valor Venda", 1500},
                {"% Geral", 900},
                {"Valor Custo", 1500},
                {"Dif Bruto", 1500},
                {"% Mrg Lucro", 1100}});
  grid.SetColAlignment(0, ui::flexAlignLeftCenter);
  Query q;
  const std::string where = conditions(q, filter);
  db::Recordset rs = Session().Connection().open(
      "SELECT MAX(btrim(prod_desc)) AS produto, MAX(btrim(prod_bar__code)) AS codigo,"
      " SUM(fiot_qty) AS qtde, SUM(" +
          std::string(kItemValue) +
          ") AS venda, SUM(COALESCE(fiot_prod_buy__pric, 0) * fiot_qty) AS custo" + kItems + where +
          " AND " + kSale + " GROUP BY fiot_prod_fkey ORDER BY venda DESC, fiot_prod_fkey",
      q.params);
  struct Row {
    std::string description, code;
    double qty, sale, cost;
  };
  // The rows are held back because the share of each one needs the total of them all.
  std::vector<Row> rows;
  double total_sale = 0, total_cost = 0, total_qty = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({rs.Fields("produto").Value().text_or_empty(),
                    rs.Fields("codigo").Value().text_or_empty(), number(rs, "qtde"),
                    number(rs, "venda"), number(rs, "custo")});
    total_sale += rows.back().sale;
    total_cost += rows.back().cost;
    total_qty += rows.back().qty;
  }
  // The "%" in the mask multiplies by 100, so a fraction is passed, and a whole of zero gives zero
  // instead of a division. With a total of 1000, a product sold for 200 that cost 150 shows 20.0%
  // of the total and a 25.0% margin.
  const auto share = [](double part, double whole) {
    return vb::Format(db::Value(whole ? part / whole : 0.0), "#0.0%");
  };
  for (const Row& r : rows)
    append(grid, {r.description, r.code, vb::Format(db::Value(r.qty), "#0.000"), money(r.sale),
                  share(r.sale, total_sale), money(r.cost), money(r.sale - r.cost),
                  share(r.sale - r.cost, r.sale)});
  append(grid, {"TOTAL GERAL", "", vb::Format(db::Value(total_qty), "#0.000"), money(total_sale),
                share(total_sale, total_sale), money(total_cost), money(total_sale - total_cost),
                share(total_sale - total_cost, total_sale)});
}

void Cls_Grafics_Qry_Faturamento::MontaGrid_Produto(ui::FlexGrid& grid, const BillingFilter& filter,
                                                    int order) {
  ui::BusyPointer busy;
  header(grid, {{"Código", 1400},
                {"Descrição", 3600},
                {"Qtde Total", 1200},
                {"Preço Médio", 1400},
                {"Total Vendido", 1600}});
  grid.SetColAlignment(1, ui::flexAlignLeftCenter);
  Query q;
  const std::string where = conditions(q, filter);
  // The average price is weighted by quantity: 10 units at 5.00 and 30 at 7.00 give 260 / 40 =
  // 6.50. NULLIF turns a total quantity of zero into a NULL average instead of an error. The
  // product key ends the sort so that ties keep a fixed order.
  db::Recordset rs = Session().Connection().open(
      "SELECT MAX(btrim(fiot_prod_bar__code)) AS fiot_prod_bar__code,"
      " MAX(btrim(fiot_prod_desc)) AS fiot_prod_desc, SUM(fiot_qty) AS fiot_qty, SUM(" +
          std::string(kItemValue) + ") / NULLIF(SUM(fiot_qty), 0) AS Unitario_Medio, SUM(" +
          kItemValue + ") AS Faturamento_Total" + kItems + where + " AND " + kSale +
          " GROUP BY fiot_prod_fkey ORDER BY " + expression(kProductOrders, order) +
          ", fiot_prod_fkey",
      q.params);
  for (; !rs.EOF_(); rs.MoveNext())
    append(grid,
           {rs.Fields("fiot_prod_bar__code").Value().text_or_empty(),
            rs.Fields("fiot_prod_desc").Value().text_or_empty(),
            vb::Format(db::Value(number(rs, "fiot_qty")), "#0.000"),
            standard(number(rs, "Unitario_Medio")), standard(number(rs, "Faturamento_Total"))});
}

void Cls_Grafics_Qry_Faturamento::MontaGrid_Curva_ABC(ui::FlexGrid& grid,
                                                      const BillingFilter& filter, int order) {
  ui::BusyPointer busy;
  header(grid, {{"Código", 1400},
                {"Descrição", 3600},
                {"Qtde Total", 1200},
                {"Preço Médio", 1400},
                {"Custo Médio", 1400},
                {"Total Vendido", 1600},
                {"Margem", 1000},
                {"Participação", 1100}});
  grid.SetColAlignment(1, ui::flexAlignLeftCenter);
  Query q;
  const std::string where = conditions(q, filter);
  // The cost of a line is the product's cost the document stored with it.
  db::Recordset rs = Session().Connection().open(
      "SELECT *, CASE WHEN Total_Vendido = 0 THEN 0 ELSE (Total_Vendido - Total_Custo) * 100 /"
      " Total_Vendido END AS Margem FROM (SELECT MAX(btrim(prod_bar__code)) AS Codigo,"
      " MAX(btrim(prod_desc)) AS Produto, SUM(fiot_qty) AS Total_Qtde, SUM(" +
          std::string(kItemValue) +
          ") / NULLIF(SUM(fiot_qty), 0) AS Preco_Medio,"
          " SUM(COALESCE(fiot_prod_buy__pric, 0) * fiot_qty) / NULLIF(SUM(fiot_qty), 0) AS"
          " Custo_Medio, SUM(" +
          kItemValue +
          ") AS Total_Vendido, SUM(COALESCE(fiot_prod_buy__pric, 0) * fiot_qty) AS"
          " Total_Custo, fiot_prod_fkey" +
          kItems + where + " AND " + kSale + " GROUP BY fiot_prod_fkey) AS abc ORDER BY " +
          expression(kAbcOrders, order) + ", fiot_prod_fkey",
      q.params);
  // The cells lack their last column, the participation, until all rows are read; `sold` keeps the
  // unformatted amount for it.
  struct Row {
    std::vector<std::string> cells;
    double sold;
  };
  std::vector<Row> rows;
  double total = 0, qty = 0, cost = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const double sold = number(rs, "Total_Vendido");
    total += sold;
    qty += number(rs, "Total_Qtde");
    cost += number(rs, "Total_Custo");
    rows.push_back(
        {{rs.Fields("Codigo").Value().text_or_empty(), rs.Fields("Produto").Value().text_or_empty(),
          vb::Format(db::Value(number(rs, "Total_Qtde")), "#0.000"),
          standard(number(rs, "Preco_Medio")), standard(number(rs, "Custo_Medio")), standard(sold),
          vb::Format(db::Value(number(rs, "Margem") / 100), "#0.0%")},
         sold});
  }
  for (Row& r : rows) {
    r.cells.push_back(vb::Format(db::Value(total ? r.sold / total : 0.0), "#0.0%"));
    append(grid, r.cells);
  }
  // The overall margin comes from the summed amounts, not from averaging the rows: sales of 200
  // and 100 with costs of 150 and 100 give 50 / 300 = 16.7%, where the row margins of 25% and 0%
  // would average 12.5%.
  append(grid, {"TOTAL:", "", vb::Format(db::Value(qty), "#0.000"), "", "", standard(total),
                vb::Format(db::Value(total ? (total - cost) / total : 0.0), "#0.0%"),
                vb::Format(db::Value(total ? 1.0 : 0.0), "#0.0%")});
}

// Kinds 0 to 2 draw returns, sales and net per period; kinds 3 to 5 draw net value per seller and
// ignore the three show flags and `every_period`. A missing chart or an unknown kind throws before
// the chart is touched.
bool Cls_Grafics_Qry_Faturamento::ShowGraph(bool show_total, bool show_returns, bool show_sales,
                                            const BillingFilter& filter, bool every_period) {
  if (!chart_)
    throw vb::RuntimeError(
        -1, "Nenhum controle MSCHART foi especificado na propriedade \"ChartControl\".", kSource);
  if (kind_ < 0 || kind_ > 5)
    throw vb::RuntimeError(
        -1, "Nenhum tipo de gráfico foi especificado na propriedade \"TipoGrafico\".", kSource);
  // The remainder picks the period layout, so kinds 0 and 3 share one, as do 1 and 4, and 2 and 5.
  // This ties the kind numbers to the numeric values of `PeriodLayout`.
  const PeriodLayout layout = static_cast<PeriodLayout>(kind_ % 3);
  chart_->ClearSeries();
  if (kind_ < 3) {
    // All three series are added even when a flag hides one, because the points below are
    // addressed by the fixed positions 0, 1 and 2.
    chart_->AddSeries("Devoluções").color = ui::RGB(192, 0, 0);
    chart_->AddSeries("Vendas").color = ui::RGB(0, 112, 192);
    chart_->AddSeries("Total").color = ui::RGB(0, 150, 60);
    std::map<std::string, std::pair<double, double>> sums;
    std::vector<std::string> labels;
    for (db::Recordset rs = period_sums(layout, filter); !rs.EOF_(); rs.MoveNext()) {
      const std::string label = label_of(layout, rs.Fields("periodo").Value().to_date());
      sums[label] = {number(rs, "vendas"), number(rs, "devolucoes")};
      labels.push_back(label);
    }
    // The labels found in the data give way to those of the whole range, so periods without
    // movement are drawn as zero.
    if (every_period && filter.start) {
      labels.clear();
      // Ten years of days at the most.
      for (const vb::DateTime& p : periods_of(layout, filter, 3660))
        labels.push_back(label_of(layout, p));
    }
    for (const std::string& label : labels) {
      const auto [s, r] = sums.count(label) ? sums[label] : std::pair<double, double>{0, 0};
      // The prefix is added after the lookup, since `sums` is keyed by the bare label.
      const std::string shown = layout == PeriodLayout::Year ? "Ano " + label : label;
      if (show_returns) chart_->AddPoint(0, shown, r);
      if (show_sales) chart_->AddPoint(1, shown, s);
      if (show_total) chart_->AddPoint(2, shown, s - r);
    }
    chart_->SetShowLegend(false);
  } else {
    Query q;
    const bool items = from_items(filter);
    const std::string value = items ? kItemValue : "fiou_valu";
    const std::string unit = q.next(db::Value(unit_of(layout)));
    const std::string where = conditions(q, filter);
    db::Recordset rs = Session().Connection().open(
        "SELECT date_trunc(" + unit +
            ", fiou_date) AS periodo, fiou_sell_fkey,"
            " MAX(btrim(sell_alia)) AS vendedor, SUM(CASE WHEN " +
            kSale + " THEN " + value + " WHEN " + kReturn + " THEN -" + value +
            " ELSE 0 END) AS liquido" + (items ? kItems : kDocuments) +
            " LEFT JOIN Seller ON fiou_sell_fkey = sell_pkey" + where +
            " GROUP BY 1, 2 ORDER BY 1, 2",
        q.params);
    // Series are found by seller key, not by name, so two sellers with the same alias keep
    // separate lines.
    std::map<std::string, int> series;
    std::map<std::string, double> totals;
    // Keeps the labels in the order the rows bring them, which is time order. The `totals` map
    // would sort them as text and put 01/2025 before 12/2024.
    std::vector<std::string> order;
    // The total must be the first series added, as its points go to position 0 at the end.
    chart_->AddSeries("TOTAL");
    for (; !rs.EOF_(); rs.MoveNext()) {
      std::string label = label_of(layout, rs.Fields("periodo").Value().to_date());
      if (layout == PeriodLayout::Year) label = "Ano " + label;
      const std::string seller = rs.Fields("fiou_sell_fkey").Value().text_or_empty();
      auto at = series.find(seller);
      if (at == series.end()) {
        chart_->AddSeries(rs.Fields("vendedor").Value().text_or_empty());
        at = series.emplace(seller, chart_->SeriesCount() - 1).first;
      }
      const double v = number(rs, "liquido");
      chart_->AddPoint(at->second, label, v);
      if (!totals.count(label)) order.push_back(label);
      totals[label] += v;
    }
    // The totals are complete only once the rows of all sellers are read, so their points are
    // added last.
    for (const std::string& label : order) chart_->AddPoint(0, label, totals[label]);
    chart_->SetShowLegend(true);
  }
  chart_->Refresh();
  return true;
}

}  // namespace analytics::sales_centre
