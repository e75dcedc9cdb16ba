// The panels of the Quenda sales summary's sales page: the monthly sales chart against the
// sellers' goals, and the sales orders with their purchase status and profitability, their
// items or the ranking of the products sold.
#include "analytics/screens/pivots/Cls_Qry.h"
#include "analytics/screens/sales/Cls_Grafics_Qry.h"
#include "analytics/screens/start_panel/Cls_Charts.h"
#include "analytics/screens/start_panel/frmResumo.h"
#include "analytics/screens/start_panel/panel_grid.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "custom/screens/quenda/summary/frmResumo_QUENDA.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace custom {

namespace sp = analytics::start_panel;
using quenda_summary::SalesFilter;
using quenda_summary::SalesList;

namespace {

// An order at this position with a positive total is marked "PE" in the order list, whatever its
// purchase status.
constexpr const char* kOpenOrderPosition = "01001";

// Columns of the order list.
enum OrderColumn {
  // This order must match both the fields of the Orders query and the column list given to bind in
  // Carregar_Vendas_Sintetico. The columns from kKey on have width 0 there: they carry data for
  // the code, not for display.
  kVendedor,
  kCompra,
  kPedido,
  kCliente,
  kTotalProd,
  kRent,
  kKey,
  kPosition,
  kV,
  kC,
  kRT
};

// A null or empty cell counts as 0, so a missing figure does not upset the sums built on it.
double number_of(const ui::ReportRecordItem& cell) {
  const vb::Variant& v = cell.Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}

// The value is already in percent (12.5, not 0.125); nothing is multiplied here, the sign is just
// appended.
std::string percent(double value) { return vb::Format(value, "0.00") + "%"; }

// Runs a panel's reload under the busy state, which ends on every path; a failure goes to the
// shared error handler once nothing of the reload is left running.
template <class Fill>
void reload(const char* source, Fill fill) {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  try {
    fill();
  } catch (const std::exception&) {
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(false, false, source);
    return;
  }
  Marn_Generic::EndWork();
}

void print_list(ui::ReportControl& grid, const char* title, const std::string& caption) {
  grid_print::GridPrintOptions page;
  page.title = title;
  page.landscape = true;
  page.preview_caption = caption;
  grid_print::print_grid(grid, page);
}

// The chart as drawn, printed once the user confirms.
void print_chart(const ui::Chart& chart, const std::string& subtitle) {
  if (ui::MsgBox(kSummaryPrintChart, ui::vbQuestion + ui::vbYesNo, core::kAppTitle) != ui::vbYes)
    return;
  analytics::sales_centre::Cls_Grafics_Qry().PrintChart(chart, 100, 2, chart.Title(), {}, {}, {},
                                                        subtitle, {});
}

}  // namespace

// --- V_L0: the monthly sales -----------------------------------------------------------------

void frmResumo_QUENDA::cmdV_L0_Refresh_Click() {
  const std::optional<vb::DateTime> start = dtpV_L0_Inicio.Value();
  const std::optional<vb::DateTime> end = dtpV_L0_Fim.Value();
  // The empty pickers are tested before the dates are dereferenced. The check comes ahead of the
  // busy state and the query, so a refused period leaves the chart as it was.
  if (!start || !end || *start > *end) {
    ui::MsgBox(kSummaryBadPeriod, ui::vbExclamation, core::kAppTitle);
    return;
  }
  const SalesFilter f = sales_filter(dtpV_L0_Inicio, dtpV_L0_Fim);
  // Gathers one condition per filter in use. An empty filter adds nothing and so restricts
  // nothing: with no seller, product, customer or line of business chosen, the period and the
  // fixed condition below remain.
  sp::Condition c;
  if (!f.sellers.empty()) c.add("vivi_sell_fkey = " + c.any_of(f.sellers));
  if (!f.product.empty()) c.equals("seli_prod_fkey", f.product);
  if (!f.customer.empty()) c.equals("vivi_cust_fkey", f.customer);
  if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
  c.days("vivi_regi_date", *start, *end);
  // An item with any cancelled quantity drops out whole, even when just part of it was cancelled.
  c.add("moty_pkey = '010001' AND seli_qty_cancelado = 0");
  const std::string subtitle =
      "Período: " + vb::Format(*start, "dd/mm/yyyy") + " a " + vb::Format(*end, "dd/mm/yyyy");
  reload("frmResumo_QUENDA.cmdV_L0_Refresh_Click()", [&] {
    sp::Cls_Charts().Chart_Ven_Mes_Barras_Linhas_QUENDA(chartV_L1, c, subtitle, *start, *end, 0,
                                                        f.sellers);
  });
}

// Prints the chart without reloading it. The subtitle is taken from the chart and not from the
// pickers, so the printout names the period drawn even if the dates were changed since.
void frmResumo_QUENDA::cmdV_L0_Print_Click() { print_chart(chartV_L1, chartV_L1.Subtitle()); }

// --- L1: the sales orders --------------------------------------------------------------------

void frmResumo_QUENDA::cmdL1_Refresh_Click() {
  // The three options share one grid, and the loader chosen binds its own set of columns to it.
  // The columns therefore mean different things per option, and code that reads rptL1 by index has
  // to know which one filled it.
  const SalesFilter f = sales_filter(dtpL1_Inicio, dtpL1_Fim);
  reload("frmResumo_QUENDA.cmdL1_Refresh_Click()", [&] {
    if (optL1_Sintetico.Value())
      Carregar_Vendas_Sintetico(f);
    else if (optL1_Analitico.Value())
      Carregar_Vendas_Analitico(f);
    else if (optL1_TopN.Value())
      Carregar_Vendas_TopN(f);
  });
}

void frmResumo_QUENDA::Carregar_Vendas_Sintetico(const SalesFilter& filter) {
  db::Recordset rs = quenda_summary::open_sales_list(SalesList::Orders, filter);
  sp::bind(
      rptL1, rs,
      {{17}, {7}, {14}, {36}, {13, true, "Currency", true}, {13, true}, {0}, {0}, {0}, {0}, {0}});
  // Open orders and returns take their mark before the purchase status; only open and fully
  // bought orders of a positive value count in the panel's profitability.
  double v = 0, c = 0, rt = 0;
  // Works on the rows bind has put in the grid. It settles the mark first, because the mark
  // decides whether the row's profitability is shown and summed.
  for (int i = 0; i < rptL1.Records().Count(); ++i) {
    ui::ReportRecord& r = rptL1.Records().Record(i);
    const double total = number_of(r.Item(kTotalProd));
    std::string mark = r.Item(kCompra).Value().text_or_empty();
    // The mark is chosen by position and sign: an order at the open position with total 500
    // becomes "PE", a total of -80 becomes "DV" at any position, and a total of 0 keeps the
    // purchase status read from the query.
    if (r.Item(kPosition).Value().text_or_empty() == kOpenOrderPosition && total > 0)
      mark = "PE";
    else if (total < 0)
      mark = "DV";
    r.Item(kCompra).SetValue(mark);
    r.Item(kCompra).SetCaption(mark);
    if (total > 0 && (mark == "PE" || mark == "CONF")) {
      v += number_of(r.Item(kV));
      c += number_of(r.Item(kC));
      rt += number_of(r.Item(kRT));
      r.Item(kRent).SetCaption(percent(number_of(r.Item(kRent))));
    } else {
      // A row that does not count loses its percentage as well as its caption, so the value behind
      // the blank cell is 0 and not a figure left out of the footer.
      r.Item(kRent).SetValue(0.0);
      r.Item(kRent).SetCaption(" ");
    }
  }
  // The footer percentage is worked out from the sums, not averaged over the rows. Take two orders
  // with v 100, c 50 and v 900, c 810, both with rt 0: they show 50% and 10%, and the footer gives
  // (1000 - 860) / 1000 = 14%, not 30%. With nothing counted v is 0, and the test avoids the
  // division.
  if (rptL1.FooterRecords().Count() > 0) {
    ui::ReportRecordItem& cell = rptL1.FooterRecords().Record(0).Item(kRent);
    const double share = v > 0 ? (v - c - rt) / v * 100.0 : 0.0;
    cell.SetValue(share);
    cell.SetCaption(percent(share));
    cell.SetBold(true);
  }
  // Marks and captions were changed after bind, so the grid is populated again to show them.
  rptL1.Populate();
}

void frmResumo_QUENDA::Carregar_Vendas_Analitico(const SalesFilter& filter) {
  // The rows stay as bind leaves them, so unlike the other two loaders this one does not populate
  // the grid afterwards.
  db::Recordset rs = quenda_summary::open_sales_list(SalesList::Items, filter);
  sp::bind(rptL1, rs,
           {{15},
            {35},
            {5},
            {15, true, "Standard"},
            {15, true, "Currency"},
            {15, true, "Currency", true},
            {0}});
}

void frmResumo_QUENDA::Carregar_Vendas_TopN(const SalesFilter& filter) {
  db::Recordset rs = quenda_summary::open_sales_list(SalesList::Products, filter);
  sp::bind(rptL1, rs,
           {{36},
            {12, true, "#,###,##0.00##"},
            {13, true, "Currency"},
            {14, true, "Currency", true},
            {13, true},
            {12, true}});
  // Two passes are needed, since a product's share depends on the total of all rows. Item 3 holds
  // the amount and item 4 receives the share: 300 out of 1200 gives 25.00%. A total of zero or
  // less gives 0 for every product.
  double sum = 0;
  for (int i = 0; i < rptL1.Records().Count(); ++i)
    sum += number_of(rptL1.Records().Record(i).Item(3));
  for (int i = 0; i < rptL1.Records().Count(); ++i) {
    ui::ReportRecord& r = rptL1.Records().Record(i);
    const double share = sum > 0 ? number_of(r.Item(3)) / sum * 100.0 : 0.0;
    r.Item(4).SetValue(share);
    r.Item(4).SetCaption(vb::Format(share, "#0.00") + "%");
  }
  rptL1.Populate();
}

void frmResumo_QUENDA::cmdL1_Print_Click() { print_list(rptL1, orders_list_title(), Caption()); }

void frmResumo_QUENDA::cmdL1_Export_Click() {
  // The message depends on the export's answer: when it returns false, the click ends without one.
  if (Cls_CodeJock().ExportCSVAsked(rptL1))
    ui::MsgBox(kSummaryCsvDone, ui::vbInformation, core::kAppTitle);
}

// --- R1: the budgets by position -------------------------------------------------------------

void frmResumo_QUENDA::cmdR1_Refresh_Click() {
  const SalesFilter f = sales_filter(dtpR1_Inicio, dtpR1_Fim);
  const bool chart = optOrc_Grafico.Value();
  // Grid and chart take turns in the panel. The switch is made before the reload, so the control
  // that belongs to the option is on view even if the load fails.
  rptR1.SetVisible(!chart);
  chartR1.SetVisible(chart);
  reload("frmResumo_QUENDA.cmdR1_Refresh_Click()", [&] {
    if (optOrc_Sintetico.Value()) {
      Carregar_Orc_Sintetico(f);
    } else if (optOrc_Lista_Sint.Value()) {
      // The entry's place in the combo decides its meaning, so this must follow the order in which
      // fill_positions adds the entries. Index 0 or no selection (-1) gives an empty position,
      // index 1 gives kNoPosition, and later entries carry their key in the last 20 characters.
      // The other three views do not use this combo.
      const int i = cboPosition_Orcamento.ListIndex();
      const std::string position = i <= 0   ? std::string()
                                   : i == 1 ? std::string(quenda_summary::kNoPosition)
                                            : vb::Trim(vb::Right(cboPosition_Orcamento.Text(), 20));
      Carregar_Orc_Lista_Sint(f, position);
    } else if (optOrc_Lista_Anal.Value()) {
      Carregar_Orc_Lista_Anal(f);
    } else if (chart) {
      Carregar_Orc_Grafico(f);
    }
  });
}

void frmResumo_QUENDA::Carregar_Orc_Grafico(const SalesFilter& filter) {
  db::Recordset rs = quenda_summary::open_budgets(quenda_summary::BudgetView::Chart, filter);
  // Takes the first 50 characters of the seller's entry, trimmed. The points of all series get
  // this same label, which puts the bars side by side in one group.
  const std::string label = "VENDEDOR: " + vb::Trim(vb::Left(cboSeller_Vendas.Text(), 50));
  chartR1.SetTitle("Orçamentos por Posição");
  chartR1.SetSubtitle({});
  chartR1.SetShowLegend(true);
  chartR1.ClearSeries();
  // One bar per position at the seller's label, its value cut to cents.
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ChartSeries& s = chartR1.AddSeries(vb::Trim(rs.Fields("Posicao").Value().text_or_empty()));
    s.type = ui::chartBar;
    s.label_format = "Currency";
    chartR1.AddPoint(chartR1.SeriesCount() - 1, label,
                     vb::Val(Marn_Generic::SqlNumber(rs.Fields("Total").Value(), 2)));
  }
  if (chartR1.SeriesCount() > 0) {
    chartR1.SetArgumentAxisTitle(cboOrc_Periodo.Text());
    chartR1.SetValueAxisFormat("Currency");
  }
  // Called outside the test above, so a period without budgets also redraws the chart and removes
  // the bars of the previous refresh.
  chartR1.Refresh();
}

void frmResumo_QUENDA::Carregar_Orc_Sintetico(const SalesFilter& filter) {
  // The two list views group this same grid by one of their columns. The grouping is dropped
  // before the new columns are bound; otherwise it would carry over into this view, which has
  // none.
  rptR1.GroupsOrder().DeleteAll();
  db::Recordset rs = quenda_summary::open_budgets(quenda_summary::BudgetView::Positions, filter);
  sp::bind(rptR1, rs, {{70}, {30, true, "Currency", true}, {0}});
}

void frmResumo_QUENDA::Carregar_Orc_Lista_Anal(const SalesFilter& filter) {
  rptR1.GroupsOrder().DeleteAll();
  db::Recordset rs = quenda_summary::open_budgets(quenda_summary::BudgetView::Items, filter);
  sp::bind(rptR1, rs,
           {{0},
            {14},
            {21},
            {25},
            {10, true, "#,###,##0.00##"},
            {14, true, "Currency"},
            {15, true, "Currency", true}});
  rptR1.Columns().Column(1).SetAlignment(ui::vbCenter);
  // Column 0 has width 0: its value is meant to appear as the heading of each group, not as a
  // column of its own. Populate follows because the grouping is set after bind.
  rptR1.GroupsOrder().Add(rptR1.Columns().Column(0));
  rptR1.Populate();
}

void frmResumo_QUENDA::Carregar_Orc_Lista_Sint(const SalesFilter& filter,
                                               const std::string& position) {
  rptR1.GroupsOrder().DeleteAll();
  db::Recordset rs =
      quenda_summary::open_budgets(quenda_summary::BudgetView::List, filter, position);
  sp::bind(rptR1, rs,
           {{17}, {0}, {12}, {12, false, "dd/mm/yyyy"}, {35}, {12, true, "Currency", true}, {12}});
  for (int c : {2, 3, 6}) rptR1.Columns().Column(c).SetAlignment(ui::vbCenter);
  for (int i = 0; i < rptR1.Records().Count(); ++i) {
    ui::ReportRecordItem& next = rptR1.Records().Record(i).Item(6);
    // The date 2100-01-01 is shown as "N/A" and any other as day, month and year. The comparison
    // is made on formatted text, so a time of day in the value does not matter. The item's value
    // stays the date; just the caption changes.
    next.SetCaption(vb::Format(next.Value(), "yyyy-mm-dd") == "2100-01-01"
                        ? "N/A"
                        : vb::Format(next.Value(), "dd/mm/yyyy"));
  }
  // Groups by column 1, which has width 0, once the captions are ready; the Populate after it
  // shows both changes.
  rptR1.GroupsOrder().Add(rptR1.Columns().Column(1));
  rptR1.Populate();
}

void frmResumo_QUENDA::cmdR1_Print_Click() {
  // Follows the chart option, as the refresh does. The subtitle is empty because
  // Carregar_Orc_Grafico gives this chart none.
  if (optOrc_Grafico.Value()) return print_chart(chartR1, {});
  print_list(rptR1, budgets_list_title(), Caption());
}

// --- F_L1: the monthly billing ---------------------------------------------------------------

void frmResumo_QUENDA::cmdF_L1_Refresh_Click() {
  const std::optional<vb::DateTime> start = dtpF_L1_Inicio.Value();
  const std::optional<vb::DateTime> end = dtpF_L1_Fim.Value();
  // Compares the dates without their times, so the same day in both pickers is accepted whatever
  // hours they hold.
  if (!start || !end || start->date_part() > end->date_part()) {
    ui::MsgBox(kSummaryBadPeriod, ui::vbExclamation, core::kAppTitle);
    return;
  }
  const bool chart = optF_L1_Chart.Value() || optF_L1_Chart_Uni.Value();
  // With none of the four options on there is nothing to load, so it leaves before either control
  // is shown or hidden.
  if (!chart && !optF_L1_ProdUni.Value() && !optF_L1_ProdVal.Value()) return;
  bool on_invoice = false;
  const SalesFilter f = billing_filter(dtpF_L1_Inicio, dtpF_L1_Fim, on_invoice);
  sp::Condition c;
  // The box on the billing page decides whose sale it is: the seller written on the invoice, or
  // the seller of the invoice's customer.
  if (!f.sellers.empty())
    c.add(std::string(on_invoice ? "fiou_sell_fkey" : "cust_sell_fkey") + " = " +
          c.any_of(f.sellers));
  if (!f.product.empty()) c.equals("fiot_prod_fkey", f.product);
  if (!f.customer.empty()) c.equals("fiou_cust_fkey", f.customer);
  if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
  c.days("fiou_date", *start, *end);
  // The chart takes in returns beside sales, while the two product lists keep to sales. The choice
  // between chart and list thus changes which invoices are read, not just how they are shown.
  c.add(chart ? "fiou_stat = '4' AND moty_gera_nota = 1 AND (moty_venda = 1 OR moty_devo = 1)"
              : "fiou_stat = '4' AND moty_gera_nota = 1 AND moty_venda = 1");
  chartF_L1.SetVisible(chart);
  rptF_L1.SetVisible(!chart);
  reload("frmResumo_QUENDA.cmdF_L1_Refresh_Click()", [&] {
    if (chart)
      sp::Cls_Charts().Chart_Fat_Mes_Barras_Linhas(
          chartF_L1, c,
          "Período: " + vb::Format(*start, "dd/mm/yyyy") + " a " + vb::Format(*end, "dd/mm/yyyy"),
          *start, *end, 0, optF_L1_Chart_Uni.Value());
    else if (optF_L1_ProdUni.Value())
      analytics::Cls_Qry().Qry_Media_Faturamento_Qtde(rptF_L1, *start, *end, c.filter());
    else
      analytics::Cls_Qry().Qry_Media_Faturamento_Total(rptF_L1, *start, *end, c.filter());
  });
}

void frmResumo_QUENDA::cmdF_L1_Print_Click() { print_chart(chartF_L1, chartF_L1.Subtitle()); }

// --- F_L2: the invoices billed, F_R2: the other invoices ------------------------------------

namespace {

// The analytics filters of the billing page's single seller (none for every seller).
sp::PanelFilters panel_filters(const SalesFilter& f, bool on_invoice) {
  sp::PanelFilters p;
  // The test guards front(), which must not be called on an empty list. An empty seller stands for
  // no choice of seller.
  p.seller = f.sellers.empty() ? std::string() : f.sellers.front();
  p.customer = f.customer;
  p.branch = f.branch;
  p.on_invoice = on_invoice;
  return p;
}

}  // namespace

// The returns net the sales of the same customers and sellers: those issued follow the
// customer and line of business too, and those received the customer's seller.
void frmResumo_QUENDA::cmdF_L2_Refresh_Click() {
  // billing_filter fills on_invoice through its reference parameter, so it has to run before
  // panel_filters reads the flag.
  bool on_invoice = false;
  const SalesFilter f = billing_filter(dtpF_L2_Inicio, dtpF_L2_Fim, on_invoice);
  reload("frmResumo_QUENDA.cmdF_L2_Refresh_Click()", [&] {
    db::Recordset rs = quenda_summary::open_billed(
        sp::frmResumo::billing_list_parts(panel_filters(f, on_invoice), f.start, f.end));
    sp::bind(rptF_L2, rs, {{10}, {14}, {38}, {17, true, "Currency", true}, {0}});
    rptF_L2.Columns().Column(0).SetAlignment(ui::vbCenter);
    rptF_L2.Columns().Column(0).SetHeaderAlignment(ui::vbCenter);
    for (int i = 0; i < rptF_L2.Records().Count(); ++i) {
      ui::ReportRecordItem& kind = rptF_L2.Records().Record(i).Item(0);
      // "V" is captioned as a sale and any other code, an empty one included, as a return. The
      // code stays the item's value.
      kind.SetCaption(kind.Value().text_or_empty() == "V" ? "Venda" : "Devolução");
    }
    rptF_L2.Populate();
  });
}

void frmResumo_QUENDA::cmdF_R2_Refresh_Click() {
  bool on_invoice = false;
  const SalesFilter f = billing_filter(dtpF_R2_Inicio, dtpF_R2_Fim, on_invoice);
  // Read once and used for both the query and the columns, which must agree: the list per item
  // binds six columns, the other five.
  const bool per_item = optF_R2_Analitico.Value();
  reload("frmResumo_QUENDA.cmdF_R2_Refresh_Click()", [&] {
    db::Recordset rs = sp::open_other_invoices(
        per_item,
        sp::frmResumo::other_invoices_condition(panel_filters(f, on_invoice), f.start, f.end));
    if (per_item)
      sp::bind(rptF_R2, rs, {{20}, {14}, {26}, {25}, {15, true, "Currency", true}, {0}});
    else
      sp::bind(rptF_R2, rs, {{31}, {14}, {38}, {17, true, "Currency", true}, {0}});
  });
}

void frmResumo_QUENDA::cmdF_L2_Print_Click() {
  print_list(rptF_L2, "Faturamento Sintético", Caption());
}

void frmResumo_QUENDA::cmdF_R2_Print_Click() {
  print_list(rptF_R2,
             optF_R2_Analitico.Value() ? "Demais Notas Emitidas Analítico"
                                       : "Demais Notas Emitidas Sintético",
             Caption());
}

}  // namespace custom
