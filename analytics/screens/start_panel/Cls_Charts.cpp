/*
 * Fills a chart with monthly invoicing, monthly sales, sales against goals or sales per product,
 * from SQL built around the caller's condition, and loads the combos that pick a chart's style.
 * The monthly charts share one path: check the period, reset the chart, group the rows by month,
 * add the missing months, turn the rows into points and a running total, then set title, styles
 * and axis and refresh. Only the condition filters the rows; the start and end dates decide
 * whether a chart is drawn and, for the monthly ones, which empty months appear.
 */
#include "analytics/screens/start_panel/Cls_Charts.h"

#include <string_view>

#include "analytics/start_panel/panel_rules.h"
#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "platform/db/recordset.h"
#include "platform/ui/chart_styles.h"
#include "platform/ui/combo_box.h"
#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::start_panel {
namespace {

constexpr const char* kCurrency = "Currency";
constexpr const char* kNumber = "Standard";

vb::DateTime month_of(vb::DateTime d) { return vb::DateSerial(d.year(), d.month(), 1); }

// The first days of the two months, or nothing when a date is missing or the start month comes
// after the end month.
std::optional<std::pair<vb::DateTime, vb::DateTime>> months(Cls_Charts::Date start,
                                                            Cls_Charts::Date end) {
  if (!start || !end) return std::nullopt;
  const vb::DateTime a = month_of(*start), b = month_of(*end);
  // Only the months are compared: 20 March to 5 March passes, since both become 1 March, while
  // April to March gives nothing.
  if (a > b) return std::nullopt;
  return std::make_pair(a, b);
}

// An empty condition becomes TRUE, so the text after WHERE is still valid SQL and selects all the
// joined rows.
std::string where_of(const Condition& c) { return c.text.empty() ? "TRUE" : c.text; }

// The months of the period that the grouped rows `t` lack, as rows of zeros, then every row in
// year and month order. `zeros` are the zero amounts of a missing month.
std::string with_missing_months(Condition& c, const std::string& grouped, vb::DateTime from,
                                vb::DateTime to, const std::string& amounts,
                                const std::string& zeros) {
  // The caller hands in a copy of its condition, so the two bounds join the parameters that
  // `grouped` already refers to, and c.params then serves the whole statement.
  const std::string a = c.param(db::Value(from));
  const std::string b = c.param(db::Value(to));
  // generate_series includes both bounds, so 1 November to 1 February yields four months. NOT
  // EXISTS keeps a month that has rows from also getting a zero row. `amounts` and `zeros` must
  // list the same number of columns in the same order, or the UNION fails or mixes them up. Rows
  // of `t` outside the bounds are kept, because nothing here filters them.
  return "WITH t AS (" + grouped +
         "), m AS (SELECT EXTRACT(YEAR FROM g)::int AS Ano, EXTRACT(MONTH FROM g)::int AS Mes"
         " FROM generate_series(" +
         a + "::timestamp, " + b +
         "::timestamp, interval '1 month') AS g)"
         " SELECT Ano, Mes, " +
         amounts + " FROM t UNION ALL SELECT m.Ano, m.Mes, " + zeros +
         " FROM m WHERE NOT EXISTS (SELECT 1 FROM t WHERE t.Ano = m.Ano AND t.Mes = m.Mes)"
         " ORDER BY Ano, Mes";
}

// An amount as the charts show it: cut (not rounded) to two decimals, an empty one as 0.
vb::Currency amount(const db::Value& v) {
  // A SUM over nothing but nulls is null, so this test comes before the conversion to a number.
  if (v.is_null() || v.is_empty()) return {};
  const std::int64_t raw = vb::Currency::from_double(v.to_double()).raw();
  // Currency holds four decimals in a whole number, so dividing and multiplying by 100 drops the
  // last two: 12.3456 is 123456, becomes 123400 and reads 12.34. Integer division cuts toward
  // zero, so -12.3456 gives -12.34.
  return vb::Currency::from_raw(raw / 100 * 100);
}

std::string month_caption(const db::Recordset& rs) {
  const int year = static_cast<int>(rs.Fields("Ano").Value().to_long());
  const int month = static_cast<int>(rs.Fields("Mes").Value().to_long());
  return vb::Format(vb::DateSerial(year, month, 1), "mmm/yyyy");
}

// Clears what an earlier drawing left in the same control: series, constant lines and the axis
// format. The series get their indexes in the order of the names, and the later AddPoint and style
// calls rely on those positions.
void start_chart(ui::Chart& chart, const std::string& title, const std::string& subtitle,
                 std::initializer_list<const char*> series) {
  chart.SetTitle(title);
  chart.SetSubtitle(subtitle);
  chart.SetShowLegend(true);
  chart.ClearSeries();
  chart.ClearConstantLines();
  chart.SetValueAxisFormat({});
  for (const char* name : series) chart.AddSeries(name);
}

void style(ui::Chart& chart, int series, int type, const std::string& format) {
  ui::ChartSeries& s = chart.Series(series);
  s.type = type;
  s.label_format = format;
}

// Appends to the title already set, so it has to run once after start_chart; a second call would
// add a second total.
void title_total(ui::Chart& chart, vb::Currency total, bool units) {
  chart.SetTitle(chart.Title() + " (TOTAL: " + vb::Format(total, units ? kNumber : kCurrency) +
                 ")");
}

constexpr const char* kSalesFrom =
    " FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
    " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey";
// Kept apart from kSalesFrom so that a chart can put its own joins between them. kSalesValue reads
// moty_venda and therefore needs this join in the statement.
constexpr const char* kSalesMovement = " INNER JOIN Moviment_Type ON vivi_moty_fkey = moty_pkey";
constexpr const char* kSalesMonth =
    "EXTRACT(YEAR FROM vivi_regi_date)::int AS Ano, EXTRACT(MONTH FROM vivi_regi_date)::int AS"
    " Mes";
// The value of an item after cancellations: price 10, quantity 5 and 2 cancelled give 10 * (5 - 2)
// = 30. A null cancelled quantity counts as 0, since the subtraction would otherwise make the
// value null and SUM would skip the item. Movements that are not sales add 0 but still give their
// month a row.
constexpr const char* kSalesValue =
    "CASE WHEN moty_venda = 1 THEN seli_unit_pric * (seli_qty - COALESCE(seli_qty_cancelado, 0))"
    " ELSE 0 END";

}  // namespace

// Sums sale and return movements side by side in one grouped query and draws their difference as
// the third series. The two LEFT JOINs to Seller keep invoices whose document or customer has no
// seller, and their aliases let the condition name either one.
void Cls_Charts::Chart_Fat_Mes_Barras_Linhas(ui::Chart& chart, const Condition& where,
                                             const std::string& subtitle, Date start, Date end,
                                             int kind, bool bUnidades) {
  const auto period = months(start, end);
  // Leaving before start_chart keeps whatever the chart showed before.
  if (!period) return;
  Marn_Generic::BusyWork busy(kChartBusy);
  start_chart(chart, bUnidades ? "Faturamento Mensal - Unidades" : "Faturamento Mensal - Valores",
              subtitle, {"Faturamento", "Devoluções", "Total"});
  // The same expression goes into both sums, so sales and returns are measured alike, in units or
  // in value.
  const std::string figure = bUnidades ? "fiot_qty" : "fiot_unit_pric * fiot_qty";
  Condition c = where;
  const std::string grouped =
      "SELECT EXTRACT(YEAR FROM fiou_date)::int AS Ano, EXTRACT(MONTH FROM fiou_date)::int AS"
      " Mes, SUM(CASE WHEN moty_venda = 1 THEN " +
      figure + " ELSE 0 END) AS Total_Faturamento, SUM(CASE WHEN moty_devo = 1 THEN " + figure +
      " ELSE 0 END) AS Total_Devolucao FROM Fiscal_Document_Out_Item"
      " INNER JOIN Fiscal_Document_Out AS Fiou ON fiot_fiou_fkey = fiou_pkey"
      " INNER JOIN Customer ON fiou_cust_fkey = cust_pkey"
      " LEFT JOIN Seller AS Seller_Fiou ON fiou_sell_fkey = Seller_Fiou.sell_pkey"
      " LEFT JOIN Seller AS Seller_Cli ON cust_sell_fkey = Seller_Cli.sell_pkey"
      " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey WHERE " +
      where_of(where) + " GROUP BY 1, 2";
  const std::string sql = with_missing_months(c, grouped, period->first, period->second,
                                              "Total_Faturamento, Total_Devolucao", "0, 0");
  db::Recordset rs = Marn_Generic::ExecuteSQL(sql, c.params);
  vb::Currency total;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Currency sold = amount(rs.Fields("Total_Faturamento").Value());
    const vb::Currency returned = amount(rs.Fields("Total_Devolucao").Value());
    const std::string caption = month_caption(rs);
    chart.AddPoint(0, caption, sold.to_double());
    chart.AddPoint(1, caption, returned.to_double());
    chart.AddPoint(2, caption, (sold - returned).to_double());
    // Adds up the cut monthly figures rather than the raw ones, so the total in the title equals
    // the sum of the points drawn.
    total += sold - returned;
  }
  title_total(chart, total, bUnidades);
  const std::string format = bUnidades ? kNumber : kCurrency;
  // Kind 0 draws bars with the total as a line, 1 draws bars throughout and 2 lines throughout.
  // Kinds 3 and 4 both make the total series a pie with its largest slice pulled out.
  if (kind >= 0 && kind <= 2) {
    const int bar_or_line = kind == 2 ? ui::chartLine : ui::chartBar;
    style(chart, 0, bar_or_line, format);
    chart.Series(0).labels_visible = false;
    style(chart, 1, bar_or_line, format);
    style(chart, 2, kind == 1 ? ui::chartBar : ui::chartLine, format);
    chart.SetValueAxisFormat(format);
  } else if (kind == 3 || kind == 4) {
    style(chart, 2, ui::chartPie, format);
    chart.Series(2).exploded_point = ui::largest_point(chart.Series(2));
  }
  chart.Refresh();
}

// Works like the invoicing chart but on sales-order items, with one series and always as a line.
// The condition may use the alias Seller_Cli_1 for the customer's seller.
void Cls_Charts::Chart_Ven_Mes_Barras_Linhas(ui::Chart& chart, const Condition& where,
                                             const std::string& subtitle, Date start, Date end,
                                             int /*kind*/) {
  const auto period = months(start, end);
  if (!period) return;
  Marn_Generic::BusyWork busy(kChartBusy);
  start_chart(chart, "Venda Mensal", subtitle, {"Total"});
  Condition c = where;
  const std::string grouped =
      std::string("SELECT ") + kSalesMonth + ", SUM(" + kSalesValue + ") AS Total" + kSalesFrom +
      " LEFT JOIN Seller AS Seller_Cli_1 ON cust_sell_fkey = Seller_Cli_1.sell_pkey" +
      kSalesMovement + " WHERE " + where_of(where) + " GROUP BY 1, 2";
  const std::string sql =
      with_missing_months(c, grouped, period->first, period->second, "Total", "0");
  db::Recordset rs = Marn_Generic::ExecuteSQL(sql, c.params);
  vb::Currency total;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Currency month = amount(rs.Fields("Total").Value());
    chart.AddPoint(0, month_caption(rs), month.to_double());
    total += month;
  }
  title_total(chart, total, false);
  style(chart, 0, ui::chartLine, kCurrency);
  chart.SetValueAxisFormat(kCurrency);
  chart.Refresh();
}

// Splits each order between its two sellers by their percentages and draws the result beside the
// monthly goals. An item of 1000 shared 60 and 40 adds 600 in the first pass and 400 in the
// second; a condition on one seller keeps only that seller's part. No Seller table is joined, so
// the condition cannot name one.
void Cls_Charts::Chart_Ven_Mes_Barras_Linhas_QUENDA(ui::Chart& chart, const Condition& where,
                                                    const std::string& subtitle, Date start,
                                                    Date end, int /*kind*/,
                                                    const std::vector<std::string>& sellers) {
  const auto period = months(start, end);
  if (!period) return;
  Marn_Generic::BusyWork busy(kChartBusy);
  start_chart(chart, "Venda Mensal", subtitle, {"Total", "Meta"});
  Condition c = where;
  // Builds the query of one seller's share; a null percentage counts as 0. The cast rounds the
  // month's sum of each pass to two decimals before the passes are added.
  auto pass = [&](const char* share, const std::string& condition) {
    return std::string("SELECT ") + kSalesMonth + ", CAST(SUM(" + kSalesValue + " * COALESCE(" +
           share + ", 0) / 100.0) AS NUMERIC(15,2)) AS Total" + kSalesFrom + kSalesMovement +
           " WHERE " + condition + " GROUP BY 1, 2";
  };
  // The second seller's pass applies the seller condition to the second seller.
  const std::string second = vb::Replace(where_of(where), "vivi_sell_fkey", "vivi_sell2_fkey");
  const std::string grouped = "SELECT Ano, Mes, SUM(Total) AS Total FROM (" +
                              pass("vivi_sell_1_participacao_perc", where_of(where)) +
                              " UNION ALL " + pass("vivi_sell_2_participacao_perc", second) +
                              ") AS passes GROUP BY Ano, Mes";
  // Both passes carry the same placeholders, as only the column name was replaced, so c holds
  // their values once.
  const std::string sql =
      with_missing_months(c, grouped, period->first, period->second, "Total", "0");
  db::Recordset rs = Marn_Generic::ExecuteSQL(sql, c.params);
  // The twelve monthly goals in one read; a month without any goal counts 0.
  Condition g;
  // The goals have their own condition `g`, because this is a separate statement with its own
  // parameters. Aggregates without GROUP BY return exactly one row even when no seller matches, so
  // the goals are read without an end test.
  std::string goal_sql = "SELECT";
  for (int m = 1; m <= 12; ++m)
    goal_sql += std::string(m > 1 ? "," : "") + " COALESCE(SUM(sell_meta_mes_" + std::to_string(m) +
                "), 0) AS m" + std::to_string(m);
  goal_sql += " FROM Seller WHERE sell_inativo = 0";
  if (!sellers.empty()) goal_sql += " AND sell_pkey = " + g.any_of(sellers);
  db::Recordset goals = Marn_Generic::ExecuteSQL(goal_sql, g.params);
  vb::Currency total;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Currency month = amount(rs.Fields("Total").Value());
    const std::string caption = month_caption(rs);
    chart.AddPoint(0, caption, month.to_double());
    const int m = static_cast<int>(rs.Fields("Mes").Value().to_long());
    // Columns count from 0, so March reads field 2. The goals carry no year: a period over two
    // years shows the same goal for both Marches.
    chart.AddPoint(1, caption, goals.Fields(m - 1).Value().to_double());
    total += month;
  }
  title_total(chart, total, false);
  style(chart, 0, ui::chartLine, kCurrency);
  style(chart, 1, ui::chartLine, kCurrency);
  chart.SetValueAxisFormat(kCurrency);
  chart.Refresh();
}

// Draws one point per product, grouped by product key so that two products with the same
// description stay apart. The dates are only checked; no month is filled in. Kind 1 gives each
// product a series of its own, any other kind puts them all into one.
void Cls_Charts::Chart_Acerto_Resumo_Vendas_Valor(ui::Chart& chart, const Condition& where,
                                                  const std::string& subtitle, Date start, Date end,
                                                  int kind) {
  if (!months(start, end)) return;
  Marn_Generic::BusyWork busy(kChartBusy);
  start_chart(chart, "Resumo de Vendas por Produto", subtitle, {});
  const std::string sql =
      "SELECT UPPER(MAX(seli_prod_desc)) AS Produto, UPPER(MAX(seli_prod_bar__code)) AS Codigo,"
      " SUM(seli_qty * seli_unit_pric) AS Subtotal FROM Sell_Order_Iten"
      " INNER JOIN Product ON seli_prod_fkey = prod_pkey"
      " INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
      " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"
      " LEFT JOIN Acerto_Financeiro_Itens ON seli_vivi_fkey = acit_vivi_fkey"
      " LEFT JOIN Acerto_Financeiro ON acit_acer_fkey = acer_pkey WHERE " +
      where_of(where) +
      " GROUP BY seli_prod_fkey ORDER BY UPPER(MAX(seli_prod_desc)), seli_prod_fkey";
  db::Recordset rs = Marn_Generic::ExecuteSQL(sql, where.params);
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The series are added while reading, so a result without rows leaves the chart with none, and
    // the styling below tests the count before it touches series 0.
    if (kind == 1 || chart.SeriesCount() == 0)
      chart.AddSeries(kind == 1 ? vb::Trim(rs.Fields("Produto").Value().text_or_empty())
                                : std::string("tavinor"));
    chart.AddPoint(chart.SeriesCount() - 1, vb::Trim(rs.Fields("Codigo").Value().text_or_empty()),
                   amount(rs.Fields("Subtotal").Value()).to_double());
  }
  if (kind == 1) {
    for (int s = 0; s < chart.SeriesCount(); ++s) style(chart, s, ui::chartBar, kCurrency);
    if (chart.SeriesCount() > 0) chart.SetValueAxisFormat(kCurrency);
  } else if (kind == 2 && chart.SeriesCount() > 0) {
    style(chart, 0, ui::chartPie, kCurrency);
    chart.Series(0).exploded_point = ui::largest_point(chart.Series(0));
  }
  chart.Refresh();
}

// Adds to the combo without clearing it, then selects the first entry. Each entry carries the
// style's name along with its caption.
void Cls_Charts::Load_Combo_Aparencia(ui::ComboBox& combo) {
  for (const auto& [caption, name] : ui::kChartAppearances)
    combo.AddItem(keyed_entry(caption, name));
  combo.SetListIndex(0);
}

void Cls_Charts::Load_Combo_Paleta(ui::ComboBox& combo) {
  for (const auto& [caption, name] : ui::kChartPalettes) {
    combo.AddItem(keyed_entry(caption, name));
    // The entry just added is the last in the list, so its index is the count less one.
    if (std::string_view(name) == "Postmodern") combo.SetListIndex(combo.ListCount() - 1);
  }
}

// Gets the style's name back from an entry made by the two loaders above, so it has to agree with
// keyed_entry on where the key stands.
std::string Cls_Charts::style_name(const std::string& entry) {
  return entry_key(entry, kStyleKeyLength);
}

}  // namespace analytics::start_panel
