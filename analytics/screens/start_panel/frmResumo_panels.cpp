// The panels of the start panel: the monthly sales chart, the sales orders, "Onde Estou?" and
// the monthly billing, each filled by its own refresh from the tab's filters and its period.
#include <cmath>
#include <vector>

#include "analytics/screens/pivots/Cls_Qry.h"
#include "analytics/screens/sales/Cls_Grafics_Qry.h"
#include "analytics/screens/start_panel/Cls_Charts.h"
#include "analytics/screens/start_panel/frmResumo.h"
#include "analytics/screens/start_panel/panel_grid.h"
#include "analytics/start_panel/maker_analysis.h"
#include "analytics/start_panel/panel_rules.h"
#include "analytics/start_panel/seller_goals.h"
#include "analytics/start_panel/start_panel_store.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::start_panel {
namespace {

constexpr const char* kFooter = "VoqMarn® 5.0";
constexpr const char* kStandard = "Standard";

std::string period_subtitle(vb::DateTime start, vb::DateTime end) {
  return "Período: " + vb::Format(start, "dd/mm/yyyy") + " a " + vb::Format(end, "dd/mm/yyyy");
}

// The period of two pickers, or nothing after the period message (an empty start, or a start
// day after the end day).
std::optional<std::pair<vb::DateTime, vb::DateTime>> checked_period(const ui::DatePicker& start,
                                                                    const ui::DatePicker& end) {
  // The checks run left to right, so neither picker is dereferenced while empty. Only the day
  // parts are compared: a start of 10 March 18:00 with an end of 10 March 08:00 passes, while 11
  // March to 10 March is refused.
  if (!start.Value() || !end.Value() || start.Value()->date_part() > end.Value()->date_part()) {
    ui::MsgBox(kBadPeriod, ui::vbExclamation, core::kAppTitle);
    return std::nullopt;
  }
  return std::make_pair(*start.Value(), *end.Value());
}

// A period a list panel takes as it stands: a reversed one lists nothing.
std::pair<vb::DateTime, vb::DateTime> list_period(const ui::DatePicker& start,
                                                  const ui::DatePicker& end) {
  // The server date is read once and stands in for either empty picker, so two empty pickers give
  // the same moment for start and end. Unlike checked_period, nothing is refused here and no
  // message appears.
  const vb::DateTime now = Marn_Generic::GetServerDate();
  return {start.Value().value_or(now), end.Value().value_or(now)};
}

// The seller-group term on the seller of `column`: the group's name, or no group at all.
void group_term(Condition& c, const PanelFilters& f, const std::string& column) {
  // The column name is pasted into the SQL text, so it must be a fixed name from this code and not
  // user input. The group name itself goes in as a parameter below.
  const std::string group =
      "(SELECT TRIM(sell_grupo) FROM Seller WHERE sell_pkey = " + column + ")";
  // Index 0 means no group was chosen and adds nothing, 1 asks for sellers without a group, and 2
  // or more compares with the chosen name. COALESCE makes a NULL group, or a seller key with no
  // Seller row, count as an empty one.
  if (f.group_index == 1)
    c.add("COALESCE(" + group + ", '') = ''");
  else if (f.group_index >= 2)
    c.add(group + " = " + c.param(db::Value(f.group)));
}

// The seller term of a billing panel: the customer's seller, or with the switch the invoice's
// seller; without a seller, the group of that same seller.
void seller_terms(Condition& c, const PanelFilters& f) {
  // Both branches below use this one column, so the seller and the group are tested on the same
  // person. With on_invoice set that is fiou_sell_fkey, otherwise cust_sell_fkey.
  const std::string column = f.on_invoice ? "fiou_sell_fkey" : "cust_sell_fkey";
  if (!f.seller.empty())
    c.equals(column, f.seller);
  else
    group_term(c, f, column);
}

// The print preview of a list as shown, under its title and period.
void print_list(ui::ReportControl& grid, const std::string& title, const ui::DatePicker& start,
                const ui::DatePicker& end, const std::string& caption) {
  // No query runs here: the rows are those of the last refresh, while the subtitle reads the
  // pickers at the moment of printing. An empty picker is printed as a default vb::DateTime, not
  // as today.
  grid_print::GridPrintOptions page;
  page.title = title;
  page.subtitle =
      period_subtitle(start.Value().value_or(vb::DateTime()), end.Value().value_or(vb::DateTime()));
  page.preview_caption = caption;
  grid_print::print_grid(grid, page);
}

}  // namespace

template <class Fill>
void frmResumo::run_panel(const char* source, ui::Label& state, Fill fill) {
  // A counter rather than a flag, so a refresh started inside another one does not end the outer
  // one's state: it goes 1, 2, 1, 0. The destructor lowers it on whichever path leaves the
  // function.
  struct Running {
    int& count;
    explicit Running(int& c) : count(c) { ++count; }
    ~Running() { --count; }
  } running(refreshing_);
  // Cleared before the fill, so the message of an earlier failure does not remain beside fresh
  // figures.
  state.SetCaption({});
  try {
    fill();
  } catch (const std::exception& e) {
    // Called inside the catch block, while the exception is still the current one.
    Marn_Generic::HandleError(false, false, source);
    state.SetCaption(kPanelFailed + std::string(e.what()));
  }
  // Placed after the try block so that it runs after a successful fill and after a caught failure
  // alike.
  Marn_Generic::EndWork();
}

// --- Conditions ------------------------------------------------------------------------------

// The chart follows the order's own seller, as the orders list does, so both panels of the
// tab count the same orders for a seller.
Condition frmResumo::sales_chart_condition(const PanelFilters& f, vb::DateTime start,
                                           vb::DateTime end) {
  // The seller and group terms are independent here: with both chosen, both are added.
  // seller_terms differs, as it looks at the group only when no seller is given.
  Condition c;
  if (!f.seller.empty()) c.equals("vivi_sell_fkey", f.seller);
  group_term(c, f, "vivi_sell_fkey");
  if (!f.product.empty()) c.equals("seli_prod_fkey", f.product);
  if (!f.customer.empty()) c.equals("vivi_cust_fkey", f.customer);
  if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
  c.days("vivi_regi_date", start, end);
  // Narrower than orders_condition, which asks for moty_venda alone: an order whose moty_gera_nota
  // is not 1 can be listed there without being counted in the chart.
  c.add("moty_gera_nota = 1 AND moty_venda = 1");
  return c;
}

// whole_orders must suit the view it is used with: true for the list with one row per order, false
// for the item and product views, whose rows come from order items.
Condition frmResumo::orders_condition(const PanelFilters& f, vb::DateTime start, vb::DateTime end,
                                      bool whole_orders) {
  Condition c;
  c.days("vivi_regi_date", start, end);
  if (!f.seller.empty()) c.equals("vivi_sell_fkey", f.seller);
  group_term(c, f, "vivi_sell_fkey");
  if (!f.product.empty()) {
    // Take an order with products A and B, filtered on A. The subquery keeps the order as a whole
    // and does not depend on item rows being joined. The plain comparison keeps the A item and
    // drops the B item.
    if (whole_orders)
      c.add("vivi_pkey IN (SELECT seli_vivi_fkey FROM Sell_Order_Iten WHERE seli_prod_fkey = " +
            c.param(db::Value(f.product)) + ")");
    else
      c.equals("seli_prod_fkey", f.product);
  }
  if (!f.customer.empty()) c.equals("vivi_cust_fkey", f.customer);
  if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
  c.add("moty_venda = 1");
  return c;
}

// sales_only decides whether returns take part. cmdF_L1_Refresh_Click passes false for the charts,
// so they also receive moty_devo rows, and true for the two average lists.
Condition frmResumo::billing_condition(const PanelFilters& f, vb::DateTime start, vb::DateTime end,
                                       bool sales_only) {
  Condition c;
  seller_terms(c, f);
  if (!f.product.empty()) c.equals("fiot_prod_fkey", f.product);
  if (!f.customer.empty()) c.equals("fiou_cust_fkey", f.customer);
  if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
  c.days("fiou_date", start, end);
  // The OR stands in parentheses because AND binds tighter in SQL. Without them, a moty_devo row
  // would pass whatever its status.
  c.add(sales_only
            ? "fiou_stat = '4' AND moty_gera_nota = 1 AND moty_venda = 1"
            : "fiou_stat = '4' AND moty_gera_nota = 1 AND (moty_venda = 1 OR moty_devo = 1)");
  return c;
}

// Builds three condition texts that share one parameter list, filled in the order sales, returns
// issued, returns received. The query that joins them has to keep to that order and those
// parameters.
BillingListParts frmResumo::billing_list_parts(const PanelFilters& f, vb::DateTime start,
                                               vb::DateTime end) {
  Condition c;
  BillingListParts parts;
  // Works on the shared condition: it empties the text but leaves the parameters of earlier parts
  // in place, so they pile up across calls. The returned text is a copy, which the next clear
  // cannot touch.
  auto outgoing = [&](const char* movement) {
    c.text.clear();
    c.days("fiou_date", start, end);
    seller_terms(c, f);
    if (!f.customer.empty()) c.equals("fiou_cust_fkey", f.customer);
    if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
    c.add(std::string("fiou_stat = '4' AND ") + movement + " = 1");
    return c.text;
  };
  parts.sales = outgoing("moty_venda");
  // Returns net the sales of the same customers and sellers.
  parts.returns_issued = outgoing("moty_devo");
  // Again the text alone is cleared. Clearing the parameters too would leave the two texts already
  // taken without their values.
  c.text.clear();
  c.days("fiin_date", start, end);
  if (!f.customer.empty()) c.equals("fiin_cust_fkey", f.customer);
  if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
  if (f.on_invoice && (!f.seller.empty() || f.group_index > 0)) {
    // A received return names no seller of its own: it cannot be the invoice seller's.
    c.add("FALSE");
  } else if (!f.seller.empty()) {
    c.equals("cust_sell_fkey", f.seller);
  } else {
    // If on_invoice is set, this branch is reached only with group index 0, and group_term then
    // adds nothing. With it off, the group of the customer's seller is tested.
    group_term(c, f, "cust_sell_fkey");
  }
  c.add("moty_devo = 1");
  parts.returns_received = c.text;
  // Copied last, once all three parts have added their values.
  parts.params = c.params;
  return parts;
}

Condition frmResumo::other_invoices_condition(const PanelFilters& f, vb::DateTime start,
                                              vb::DateTime end) {
  Condition c;
  c.days("fiou_date", start, end);
  seller_terms(c, f);
  if (!f.customer.empty()) c.equals("fiou_cust_fkey", f.customer);
  if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
  // Anything with fiou_stat '4' that is not a sale is wanted, so a return passes too when its
  // moty_venda is 0. A NULL moty_venda does not match.
  c.add("fiou_stat = '4' AND moty_venda = 0");
  return c;
}

// --- V_L0: the monthly sales chart -----------------------------------------------------------

void frmResumo::cmdV_L0_Refresh_Click() {
  // Checked before anything is touched, so a refused period leaves the chart and its state label
  // as the last refresh left them.
  const auto period = checked_period(dtpV_L0_Inicio, dtpV_L0_Fim);
  if (!period) return;
  const PanelFilters f = sales_filters();
  run_panel("frmResumo.cmdV_L0_Refresh_Click()", lblV_L0_Estado, [&] {
    Cls_Charts().Chart_Ven_Mes_Barras_Linhas(
        chartV_L1, sales_chart_condition(f, period->first, period->second),
        period_subtitle(period->first, period->second), period->first, period->second, 0);
  });
}

void frmResumo::cmdV_L0_Print_Click() {
  // Title and subtitle come from the chart, not from the pickers, so moving a picker after the
  // refresh does not put a new period over old bars. print_list works the other way round and
  // reads the pickers.
  sales_centre::Cls_Grafics_Qry().PrintChart(chartV_L1, 100, 2, chartV_L1.Title(), {}, {}, kFooter,
                                             chartV_L1.Subtitle(), {});
}

// --- L1: the sales orders --------------------------------------------------------------------

void frmResumo::cmdL1_Refresh_Click() {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  const PanelFilters f = sales_filters();
  const auto [start, end] = list_period(dtpL1_Inicio, dtpL1_Fim);
  run_panel("frmResumo.cmdL1_Refresh_Click()", lblL1_Estado, [&] {
    if (optL1_Sintetico.Value()) {
      // This view lists orders, so the product filter must keep whole orders. The other two views
      // pass false and keep just the matching items.
      db::Recordset rs = open_orders(OrdersView::Orders, orders_condition(f, start, end, true));
      bind(rptL1, rs, {{15}, {13}, {30}, {25}, {17, true, "Currency", true}, {0}});
    } else if (optL1_Analitico.Value()) {
      db::Recordset rs = open_orders(OrdersView::Items, orders_condition(f, start, end, false));
      bind(rptL1, rs,
           {{15},
            {35},
            {5},
            {15, true, "Standard"},
            {15, true, "Currency"},
            {15, true, "Currency", true},
            {0}});
    } else if (optL1_TopN.Value()) {
      db::Recordset rs = open_orders(OrdersView::Products, orders_condition(f, start, end, false));
      // The share step below relies on this layout: column 3 holds the value summed and column 4
      // receives the percentage. Adding or moving a column here means changing those indexes as
      // well.
      bind(rptL1, rs,
           {{36},
            {12, true, "#,###,##0.00##"},
            {13, true, "Currency"},
            {14, true, "Currency", true},
            {13, true},
            {12, true}});
      // Each product's share of the sales listed.
      vb::Currency sum;
      // A separate first pass, because no share can be worked out before the full sum is known.
      // With values 300 and 100 the sum is 400, and the second pass writes 75.00% and 25.00%.
      for (int i = 0; i < rptL1.Records().Count(); ++i)
        sum += Cls_CodeJock::cell_number(&rptL1.Records().Record(i).Item(3));
      for (int i = 0; i < rptL1.Records().Count(); ++i) {
        ui::ReportRecord& r = rptL1.Records().Record(i);
        const vb::Currency part = Cls_CodeJock::cell_number(&r.Item(3));
        // A sum of zero or less gives a share of 0 for all rows, which avoids a division by zero
        // on an empty or fully offset list.
        const double share =
            sum > vb::Currency() ? part.to_double() / sum.to_double() * 100.0 : 0.0;
        // The number stays in the value and the percent sign goes into the caption alone, so the
        // cell can still be read as a number.
        r.Item(4).SetValue(share);
        r.Item(4).SetCaption(vb::Format(share, "#0.00") + "%");
      }
      // The records were changed after bind, so the grid is populated again to show the shares.
      rptL1.Populate();
    }
  });
}

void frmResumo::cmdL1_Print_Click() {
  print_list(rptL1, orders_list_title(), dtpL1_Inicio, dtpL1_Fim, Caption());
}

// --- R1: the budgets by position -------------------------------------------------------------

Condition frmResumo::budgets_condition(const PanelFilters& f, vb::DateTime start, vb::DateTime end,
                                       bool whole_budgets, bool pending) {
  Condition c;
  // For pending follow-ups the period, product, customer and branch are all left out, so an old
  // budget still waiting for contact is not hidden by the dates. The seller and moty_venda terms
  // apply in both cases.
  if (!pending) {
    c.days("sebu_regi_date", start, end);
    if (!f.product.empty()) {
      // Same choice as in orders_condition: the subquery keeps a budget whole, the plain
      // comparison keeps single items. Only the budget list asks for whole budgets; the positions
      // and the item list pass false.
      if (whole_budgets)
        c.add(
            "sebu_pkey IN (SELECT sebi_sebu_fkey FROM Sell_Order_Budget_Iten WHERE"
            " sebi_prod_fkey = " +
            c.param(db::Value(f.product)) + ")");
      else
        c.equals("sebi_prod_fkey", f.product);
    }
    if (!f.customer.empty()) c.equals("sebu_cust_fkey", f.customer);
    if (!f.branch.empty()) c.equals("cust_ramo_fkey", f.branch);
  }
  if (!f.seller.empty()) c.equals("sebu_sell_fkey", f.seller);
  c.add("moty_venda = 1");
  return c;
}

void frmResumo::cmdR1_Refresh_Click() {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  const PanelFilters f = sales_filters();
  const auto [start, end] = list_period(dtpR1_Inicio, dtpR1_Fim);
  // Read once, so the visibility, the query and the drawing below all follow the same choice.
  const bool chart = optOrc_Grafico.Value();
  if (!chart && !optOrc_Sintetico.Value() && !optOrc_Lista_Sint.Value() &&
      !optOrc_Lista_Anal.Value())
    return;
  // Chart and grid share the panel and exactly one of them is visible. The switch comes before the
  // query, so the matching control is in place even if the query fails.
  chartR1.SetVisible(chart);
  rptR1.SetVisible(!chart);
  chkR1_Somente_FollowUp_Pendentes.SetVisible(optOrc_Lista_Sint.Value());
  run_panel("frmResumo.cmdR1_Refresh_Click()", lblR1_Estado, [&] {
    // The grouping belongs to the layout of the previous refresh. The two lists add their own
    // again at the end, while the positions view stays ungrouped.
    rptR1.GroupsOrder().DeleteAll();
    if (chart || optOrc_Sintetico.Value()) {
      db::Recordset rs =
          open_budgets(BudgetsView::Positions, budgets_condition(f, start, end, false, false));
      if (!chart) {
        bind(rptR1, rs, {{70}, {30, true, "Currency", true}, {0}});
        // Leaves the lambda only; run_panel still finishes its closing steps.
        return;
      }
      const std::string label = "VENDEDOR: " + vb::Trim(vb::Left(cboSeller_Vendas.Text(), 50));
      chartR1.SetTitle("Orçamentos por Posição");
      chartR1.SetSubtitle({});
      chartR1.SetShowLegend(true);
      chartR1.ClearSeries();
      // Each position becomes a series of its own with a single point, all under the same label,
      // so the bars stand side by side and the legend names the positions.
      for (; !rs.EOF_(); rs.MoveNext()) {
        ui::ChartSeries& s =
            chartR1.AddSeries(vb::Trim(rs.Fields("Posição").Value().text_or_empty()));
        s.type = ui::chartBar;
        s.label_format = "Currency";
        // The index is that of the series just added: the first one has index 0 when SeriesCount
        // is 1. Going through Currency rounds the total to that type's four decimals before it is
        // drawn.
        chartR1.AddPoint(
            chartR1.SeriesCount() - 1, label,
            vb::Currency::from_double(rs.Fields("Total").Value().to_double()).to_double());
      }
      chartR1.SetArgumentAxisTitle(cboOrc_Periodo.Text());
      chartR1.SetValueAxisFormat("Currency");
      chartR1.Refresh();
      return;
    }
    const bool items = optOrc_Lista_Anal.Value();
    // The check box is hidden outside the budget list but keeps its value, so a tick left there
    // must not affect the item list.
    const bool pending = !items && chkR1_Somente_FollowUp_Pendentes.Value() == ui::vbChecked;
    // pending goes both to the condition, which then drops the period, and to the query itself.
    // The two must agree.
    db::Recordset rs = open_budgets(items ? BudgetsView::Items : BudgetsView::List,
                                    budgets_condition(f, start, end, !items, pending), pending);
    if (items) {
      bind(rptR1, rs,
           {{0},
            {14},
            {21},
            {25},
            {10, true, "#,###,##0.00##"},
            {14, true, "Currency"},
            {15, true, "Currency", true}});
    } else {
      bind(rptR1, rs,
           {{17}, {0}, {12}, {12, false, "dd/mm/yyyy"}, {35}, {12, true, "Currency", true}, {12}});
      for (int i = 0; i < rptR1.Records().Count(); ++i) {
        ui::ReportRecordItem& next = rptR1.Records().Record(i).Item(6);
        const std::string day = vb::Format(next.Value(), "yyyy-mm-dd");
        next.SetCaption(day == "2100-01-01" ? "N/A" : vb::Format(next.Value(), "dd/mm/yyyy"));
      }
    }
    // The group column differs by layout: column 0 for the items and column 1 for the budgets, the
    // ones given 0 in the lists above. Populate has to follow for the grouping to show.
    rptR1.GroupsOrder().Add(rptR1.Columns().Column(items ? 0 : 1));
    rptR1.Populate();
  });
}

void frmResumo::cmdR1_Print_Click() {
  // The option as it stands now decides what is printed, so it is the chart or the grid of the
  // last refresh that goes out. The chart's subtitle is passed empty because the refresh clears
  // it.
  if (optOrc_Grafico.Value()) {
    sales_centre::Cls_Grafics_Qry().PrintChart(chartR1, 100, 2, chartR1.Title(), {}, {}, kFooter,
                                               {}, {});
    return;
  }
  print_list(rptR1, budgets_list_title(), dtpR1_Inicio, dtpR1_Fim, Caption());
}

// --- V_L4 and F_L3: the manufacturer panels ---------------------------------------------------

void frmResumo::add_maker(ui::ComboBox& list) {
  // An empty key means nothing was picked in the search, and the list is then left alone. The same
  // holds when the key no longer finds a manufacturer.
  const std::string key =
      forms::search::show_generic("Factory", "fact_desc", "fact_pkey", "Fabricantes");
  if (key.empty()) return;
  const std::optional<start_panel::Found> f = factory_by_key(key);
  if (!f) return;
  // keyed_entry stores the key within the entry, and refresh_makers takes it out again with
  // entry_key and kFactoryKeyLength, so the two formats must stay in step.
  list.AddItem(keyed_entry(f->code + " - " + f->description, f->key));
  // NewIndex is where the entry really landed, which in a sorted list need not be the end.
  list.SetListIndex(list.NewIndex());
}

void frmResumo::remove_maker(ui::ComboBox& list) {
  if (list.ListIndex() < 0) return;
  list.RemoveItem(list.ListIndex());
  // Selects the last remaining entry: with three entries and one removed, that is index 1. When
  // the list becomes empty this gives -1, which is no selection.
  list.SetListIndex(list.ListCount() - 1);
}

void frmResumo::refresh_makers(bool billing) {
  ui::ComboBox& list = billing ? cboF_Fabricante : cboV_Fabricante;
  if (list.ListCount() == 0) {
    ui::MsgBox(kNoMakers, ui::vbExclamation, core::kAppTitle);
    return;
  }
  // All entries in the list take part, not just the selected one.
  std::vector<std::string> keys;
  for (int i = 0; i < list.ListCount(); ++i)
    keys.push_back(entry_key(list.List(i), kFactoryKeyLength));
  ui::DatePicker& start = billing ? dtpF_L3_Inicio : dtpV_L4_Inicio;
  ui::DatePicker& end = billing ? dtpF_L3_Fim : dtpV_L4_Fim;
  const auto [from, to] = list_period(start, end);
  ui::ReportControl& grid = billing ? rptF_L3 : rptV_L4;
  ui::Screen::SetMousePointer(ui::vbHourglass);
  // A seller who may not look at other sellers' figures sees his own sales only.
  const MakerPeriod period{billing, from, to, seller_locked_ ? own_seller_ : std::string()};
  run_panel(billing ? "frmResumo.cmdF_L3_Refresh_Click()" : "frmResumo.cmdV_L4_Refresh_Click()",
            billing ? lblF_L3_Estado : lblV_L4_Estado, [&] {
              // Fetched before the grid is cleared, so a failure in this query leaves the previous
              // rows on screen.
              const std::vector<MakerFigures> rows = maker_figures(keys, period);
              grid.Records().DeleteAll();
              grid.Columns().DeleteAll();
              const char* word = billing ? "Faturamento" : "Venda";
              std::vector<std::string> captions = {
                  "Fabricante", billing ? "Faturamento Direto" : "Venda Direta",
                  billing ? "Faturamento Indireto" : "Venda Indireta", std::string(word) + " Total",
                  "Compra Total"};
              // These five columns have fixed places: maker_row_step reads the name from 0, the
              // total from 3 and the purchases from 4, and the currency columns start at 5.
              for (size_t i = 0; i < captions.size(); ++i) {
                ui::ReportColumn& c =
                    grid.Columns().Add(static_cast<int>(i), captions[i], i == 0 ? 40 : 15);
                if (i > 0) {
                  c.SetAlignment(ui::vbRightJustify);
                  c.SetHeaderAlignment(ui::vbRightJustify);
                }
              }
              // The import orders' currencies, one column each, in currency order.
              std::vector<ImportOrders> imports;
              std::vector<std::string> currencies;
              if (billing) {
                imports = import_orders(keys, from, to);
                // Only the last currency found is compared, so import_orders must return its rows
                // grouped by currency. A, A, B gives two columns, but A, B, A would give three,
                // with A twice.
                for (const ImportOrders& o : imports)
                  if (currencies.empty() || currencies.back() != o.currency) {
                    currencies.push_back(o.currency);
                    // The entry has already been pushed, hence the minus one: the first currency
                    // gets 5 + 1 - 1 = 5, the same index the row loop computes as 5 + c.
                    ui::ReportColumn& c = grid.Columns().Add(
                        static_cast<int>(captions.size() + currencies.size() - 1),
                        "Compras em " + o.description, 15);
                    c.SetAlignment(ui::vbRightJustify);
                    c.SetHeaderAlignment(ui::vbRightJustify);
                  }
              }
              // The manufacturer's key goes into a hidden column after all the others, at 5
              // without currencies and at 7 with two. Taking the count before Add gives that
              // index.
              const int key_column = grid.Columns().Count();
              grid.Columns().Add(key_column, "prod_fact_fkey", 0).SetVisible(false);
              for (const MakerFigures& m : rows) {
                Cls_CodeJock_Report row;
                row.AddItem(0, m.caption);
                row.AddItem(1, m.direct, {}, kStandard);
                row.AddItem(2, m.indirect, {}, kStandard);
                row.AddItem(3, m.total(), {}, kStandard);
                row.AddItem(4, m.purchases, {}, kStandard);
                for (size_t c = 0; c < currencies.size(); ++c) {
                  // The starting values serve a manufacturer with no import orders in this
                  // currency, so the cell shows a formatted zero instead of staying blank.
                  double value = 0;
                  std::string shown = vb::Format(0.0, kStandard);
                  for (const ImportOrders& o : imports)
                    if (o.currency == currencies[c] && o.maker == m.key) {
                      // The stored value is cut to two decimals while the caption formats the full
                      // total: 1234.567 is kept as 1234.56 but shown rounded, as 1234.57. The
                      // currency symbol is in the caption alone.
                      value = std::trunc(o.total * 100) / 100;
                      shown = o.symbol + " " + vb::Format(o.total, kStandard);
                    }
                  row.AddItem(static_cast<short>(5 + c), value, shown);
                }
                row.AddItem(static_cast<short>(key_column), m.key);
                row.UpdateItem(grid);
              }
              grid.Populate();
              // Gives maker_row_step a row to draw from; an empty grid has none to focus.
              if (grid.Rows().Count() > 0) grid.SetFocusedRow(&grid.Rows().Row(0));
            });
  // Runs after run_panel, hence also after a failed refresh, and draws from whatever row is
  // selected then.
  maker_row_step(billing);
}

void frmResumo::maker_row_step(bool billing) {
  ui::ReportControl& grid = billing ? rptF_L3 : rptV_L4;
  ui::Chart& chart = billing ? chartF_L3 : chartV_L4;
  // Cleared before the checks, so with no usable selection no manufacturer's name stays above the
  // chart.
  chart.SetTitle({});
  chart.SetSubtitle({});
  // A row without a record, such as a group heading, has no figures to draw.
  if (grid.SelectedRows().Count() == 0 || grid.SelectedRows().Row(0).Record() == nullptr) return;
  const ui::ReportRecord& r = *grid.SelectedRows().Row(0).Record();
  const std::string maker = r.Item(0).Value().text_or_empty();
  if (maker.empty()) return;
  const double total = r.Item(3).Value().to_double();
  const double purchases = r.Item(4).Value().to_double();
  const std::string word = billing ? "Faturamento" : "Venda";
  chart.SetTitle(maker);
  chart.SetSubtitle(
      period_subtitle((billing ? dtpF_L3_Inicio : dtpV_L4_Inicio).Value().value_or(vb::DateTime()),
                      (billing ? dtpF_L3_Fim : dtpV_L4_Fim).Value().value_or(vb::DateTime())));
  chart.SetShowLegend(true);
  chart.ClearSeries();
  // The margin is the total less the purchases: 1000 against 600 gives 400, and it turns negative
  // when more was bought than sold.
  const std::pair<std::string, double> bars[] = {
      {word + " Total", total}, {"Compra Total", purchases}, {"Margem Bruta", total - purchases}};
  for (int i = 0; i < 3; ++i) {
    ui::ChartSeries& s = chart.AddSeries(bars[i].first);
    s.type = ui::chartBar;
    s.label_format = "Currency";
    chart.AddPoint(i, "", bars[i].second);
  }
  chart.SetValueAxisFormat("Currency");
  chart.Refresh();
}

// --- L3: the customer portfolio -------------------------------------------------------------

void frmResumo::cmdL3_Refresh_Click() {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  const PanelFilters f = sales_filters();
  // Neither an empty selection (-1) nor the first entry (0) narrows the contacts. From the second
  // entry on, the key is taken from the entry's text.
  const std::string kind =
      cboL3_Tipo.ListIndex() <= 0 ? std::string() : entry_key(cboL3_Tipo.Text(), kKindKeyLength);
  // This panel has a start date and no end. An empty picker means today by the server's date.
  const vb::DateTime start = dtpL3_Inicio.Value().value_or(Marn_Generic::GetServerDate());
  run_panel("frmResumo.cmdL3_Refresh_Click()", lblL3_Estado, [&] {
    if (optUltimosContatos.Value()) {
      db::Recordset rs = open_last_contacts(f.seller, kind, start);
      // The days stand in column 2 here and in the customer layout below. The loop after the
      // branches depends on that shared position.
      bind(rptL3, rs, {{35}, {19}, {10, true}, {18}, {18}, {0}, {0}});
    } else if (optCarteiraCliente.Value()) {
      db::Recordset rs = open_new_customers(f.seller, start);
      bind(rptL3, rs, {{60}, {20}, {20, true}, {0}});
    } else {
      return;
    }
    for (int i = 0; i < rptL3.Records().Count(); ++i) {
      ui::ReportRecordItem& days = rptL3.Records().Record(i).Item(2);
      // Only the caption gets the word; the value remains a plain number.
      days.SetCaption(std::to_string(days.Value().to_long()) + " Dias");
    }
    rptL3.Populate();
  });
}

void frmResumo::cmdL3_Print_Click() {
  grid_print::GridPrintOptions page;
  page.title = optUltimosContatos.Value() ? "Últimos Contatos Realizados"
                                          : "Últimos Novos Clientes de sua Carteira";
  page.preview_caption = Caption();
  grid_print::print_grid(rptL3, page);
}

void frmResumo::cmdL3_Export_Click() {
  if (Cls_CodeJock().ExportCSVAsked(rptL3))
    ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbExclamation, core::kAppTitle);
}

// --- L2 and R2: the seller goals ------------------------------------------------------------

namespace {

// The share is expected as a percentage, not a fraction: 1500 with 75 reads "1,500.00 [75.00%]"
// where the point is the decimal sign.
std::string with_share(double amount, double share) {
  return vb::Format(amount, kStandard) + " [" + vb::Format(share, kStandard) + "%]";
}

}  // namespace

void frmResumo::cmdL2_Refresh_Click() {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  run_panel("frmResumo.cmdL2_Refresh_Click()", lblL2_Estado, [&] { Carregar_Metas(); });
}

void frmResumo::Carregar_Metas() {
  const PanelFilters f = sales_filters();
  // The same index meaning as in group_term: 0 sets no group, 1 asks for sellers without one, and
  // from 2 on the name is used.
  const GroupChoice group = f.group_index == 0   ? GroupChoice{}
                            : f.group_index == 1 ? GroupChoice{GroupChoice::NoGroup, {}}
                                                 : GroupChoice{GroupChoice::Named, f.group};
  // The grid is emptied before the goals are loaded. If loading fails it stays empty, and the
  // chart step at the end is not reached.
  rptL2.Records().DeleteAll();
  rptL2.Columns().DeleteAll();
  const struct {
    const char* caption;
    int width;
    int alignment;
  } columns[] = {{"Meta", 13, ui::vbLeftJustify},
                 {"Alvo", 17, ui::vbRightJustify},
                 {"Cumprido", 29, ui::vbRightJustify},
                 {"Tempo", 10, ui::vbRightJustify},
                 {"", 5, ui::vbCenter},
                 {"Meta Extrapolada", 26, ui::vbRightJustify}};
  for (int i = 0; i < 6; ++i) {
    ui::ReportColumn& c = rptL2.Columns().Add(i, columns[i].caption, columns[i].width);
    c.SetAlignment(columns[i].alignment);
    c.SetHeaderAlignment(columns[i].alignment);
    c.SetEditable(false);
  }
  // One date for both loading steps, so goals and achieved sales refer to the same periods even if
  // midnight passes between them.
  const vb::DateTime today = Marn_Generic::GetServerDate();
  std::array<GoalRow, 5> rows = goal_rows(today, load_goals(f.seller, group));
  // Fills in the achieved amounts, so it must come before the loop: the shares, the projection and
  // the indicator are read from these rows.
  load_achieved(rows, today, f.seller, group);
  // The row order matters beyond this grid: chosen_goal_period and goal_option treat row 0 as the
  // first option and row 4 as the last.
  for (const GoalRow& r : rows) {
    Cls_CodeJock_Report row;
    row.AddItem(0, std::string(r.name));
    row.AddItem(1, r.goal, {}, kStandard);
    row.AddItem(2, r.achieved, with_share(r.achieved, r.achieved_share()));
    row.AddItem(3, r.time_share, vb::Format(r.time_share, kStandard) + "%");
    // The indicator: down, level or up, in red, blue or green.
    const int mark = r.indicator();
    row.AddItem(4, std::string(), mark < 0 ? "▼" : mark > 0 ? "▲" : "■");
    row.AddItem(5, r.projected(), with_share(r.projected(), r.projected_share()));
    // UpdateItem may return no record, in which case the row simply goes without bold and colour.
    if (ui::ReportRecord* record = row.UpdateItem(rptL2)) {
      record->Item(0).SetBold(true);
      record->Item(4).SetForeColor(mark < 0   ? ui::RGB(220, 0, 0)
                                   : mark > 0 ? ui::RGB(0, 150, 0)
                                              : ui::RGB(0, 90, 200));
    }
  }
  rptL2.Populate();
  // Comes last because the chart reads its figures back from the grid's records, not from the
  // database.
  Carregar_Grafico_Metas();
}

int frmResumo::chosen_goal_period() const {
  // The position in this array is also the grid row and the index into kGoalPeriods, so the three
  // orders must match. goal_option repeats the same order for the way back.
  const ui::OptionButton* options[] = {&optSemanal, &optMensal, &optTrimestral, &optSemestral,
                                       &optAnual};
  for (int i = 0; i < 5; ++i)
    if (options[i]->Value()) return i;
  // With no option set, the first period is used, so callers get a valid index.
  return 0;
}

ui::OptionButton* frmResumo::goal_option(int position) {
  ui::OptionButton* options[] = {&optSemanal, &optMensal, &optTrimestral, &optSemestral, &optAnual};
  // Positions outside 0 to 4 give nullptr, which the caller has to test.
  return position >= 0 && position < 5 ? options[position] : nullptr;
}

// The chosen period's figures against its goal; zeros until the grid has its rows.
void frmResumo::Carregar_Grafico_Metas() {
  const int period = chosen_goal_period();
  double goal = 0, achieved = 0, projected = 0;
  if (period < rptL2.Records().Count()) {
    const ui::ReportRecord& r = rptL2.Records().Record(period);
    // The cells' values are read, not their captions, since the captions of columns 2 and 5 also
    // carry a share in brackets.
    goal = r.Item(1).Value().to_double();
    achieved = r.Item(2).Value().to_double();
    projected = r.Item(5).Value().to_double();
  }
  const std::string label = "VENDEDOR: " + vb::Trim(vb::Left(cboSeller_Vendas.Text(), 50));
  chartR2.SetTitle(std::string("Meta de Venda ") + kGoalPeriods[period]);
  chartR2.SetSubtitle({});
  chartR2.SetShowLegend(true);
  chartR2.ClearSeries();
  // Constant lines are held apart from the series. Each drawing adds one, so the previous goal's
  // line has to be removed too.
  chartR2.ClearConstantLines();
  const struct {
    const char* name;
    double value;
    int type;
  } series[] = {{"Cumprido", achieved, ui::chartBar},
                {"Extrapolado", projected, ui::chartBar},
                {"Meta", goal, ui::chartLine}};
  for (int i = 0; i < 3; ++i) {
    ui::ChartSeries& s = chartR2.AddSeries(series[i].name);
    s.type = series[i].type;
    s.label_format = "Currency";
    chartR2.AddPoint(i, label, series[i].value);
  }
  // The goal series has a single point and so cannot span the chart; the constant line marks the
  // same goal across it.
  chartR2.AddConstantLine("Meta", goal);
  chartR2.SetValueAxisFormat("Currency");
  chartR2.Refresh();
}

void frmResumo::rptL2_SelectionChanged() {
  if (rptL2.SelectedRows().Count() == 0) return;
  const ui::ReportRow& row = rptL2.SelectedRows().Row(0);
  // A row without a record is ignored.
  if (row.Record() == nullptr) return;
  // The row's position picks the option, so the rows must stand in the order of the options. The
  // option is set first because the chart asks chosen_goal_period which period to draw.
  if (ui::OptionButton* option = goal_option(row.Index())) {
    option->SetValue(true);
    Carregar_Grafico_Metas();
  }
}

void frmResumo::cmdL2_Print_Click() {
  grid_print::GridPrintOptions page;
  page.title = "Meta de Vendas";
  page.preview_caption = Caption();
  grid_print::print_grid(rptL2, page);
}

void frmResumo::cmdR2_Print_Click() {
  sales_centre::Cls_Grafics_Qry().PrintChart(chartR2, 100, 2, chartR2.Title(), {}, {}, kFooter, {},
                                             {});
}

// --- R3: "Onde Estou?" -----------------------------------------------------------------------

void frmResumo::cmdR3_Refresh_Click() {
  // Only the grid is passed on: neither the tab's filters nor a period from this screen takes
  // part.
  run_panel("frmResumo.cmdR3_Refresh_Click()", lblR3_Estado,
            [&] { Cls_Qry().Qry_Onde_Estou(rptR3); });
}

// --- F_L1: the monthly billing ---------------------------------------------------------------

void frmResumo::cmdF_L1_Refresh_Click() {
  const auto period = checked_period(dtpF_L1_Inicio, dtpF_L1_Fim);
  if (!period) return;
  const PanelFilters f = billing_filters();
  // The units chart counts one product's units; without a product it gives way to the values.
  if (optF_L1_Chart_Uni.Value() && f.product.empty()) {
    // This call draws nothing: after the message it selects the values chart and returns, with the
    // previous picture still in place.
    ui::MsgBox(kUnitsNeedProduct, ui::vbExclamation, core::kAppTitle);
    optF_L1_Chart.SetValue(true);
    return;
  }
  const bool chart = optF_L1_Chart.Value() || optF_L1_Chart_Uni.Value();
  // With no view chosen it returns before the visibility changes, so the panel stays as it was.
  if (!chart && !optF_L1_ProdUni.Value() && !optF_L1_ProdVal.Value()) return;
  chartF_L1.SetVisible(chart);
  rptF_L1.SetVisible(!chart);
  // The negated flag becomes sales_only: the charts include returns, the two average lists do not.
  // The charts take the condition itself, the lists its filter().
  const Condition where = billing_condition(f, period->first, period->second, !chart);
  run_panel("frmResumo.cmdF_L1_Refresh_Click()", lblF_L1_Estado, [&] {
    if (chart)
      Cls_Charts().Chart_Fat_Mes_Barras_Linhas(
          chartF_L1, where, period_subtitle(period->first, period->second), period->first,
          period->second, 0, optF_L1_Chart_Uni.Value());
    else if (optF_L1_ProdUni.Value())
      Cls_Qry().Qry_Media_Faturamento_Qtde(rptF_L1, period->first, period->second, where.filter());
    else
      Cls_Qry().Qry_Media_Faturamento_Total(rptF_L1, period->first, period->second, where.filter());
  });
}

// --- F_L2: the billing list and F_R2: the other invoices ------------------------------------

void frmResumo::cmdF_L2_Refresh_Click() {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  const PanelFilters f = billing_filters();
  const auto [start, end] = list_period(dtpF_L2_Inicio, dtpF_L2_Fim);
  run_panel("frmResumo.cmdF_L2_Refresh_Click()", lblF_L2_Estado, [&] {
    db::Recordset rs = open_billing_list(billing_list_parts(f, start, end));
    bind(rptF_L2, rs, {{8}, {14}, {38}, {0}, {17, true, "Currency", true}, {0}});
    for (int i = 0; i < rptF_L2.Records().Count(); ++i) {
      ui::ReportRecordItem& kind = rptF_L2.Records().Record(i).Item(0);
      // "V" marks a sale and any other code is shown as a return, so issued and received returns
      // look alike here. The value keeps the code.
      kind.SetCaption(kind.Value().text_or_empty() == "V" ? "Venda" : "Devolução");
    }
    rptF_L2.Populate();
  });
}

void frmResumo::cmdF_L2_Print_Click() {
  print_list(rptF_L2, "Faturamento Sintético", dtpF_L2_Inicio, dtpF_L2_Fim, Caption());
}

void frmResumo::cmdF_R2_Refresh_Click() {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  const PanelFilters f = billing_filters();
  const auto [start, end] = list_period(dtpF_R2_Inicio, dtpF_R2_Fim);
  // Read once, because the query and the column layout must belong to the same view: the item
  // layout has six columns, the invoice layout five.
  const bool per_item = optF_R2_Analitico.Value();
  run_panel("frmResumo.cmdF_R2_Refresh_Click()", lblF_R2_Estado, [&] {
    db::Recordset rs = open_other_invoices(per_item, other_invoices_condition(f, start, end));
    if (per_item)
      bind(rptF_R2, rs, {{20}, {14}, {26}, {25}, {15, true, "Currency", true}, {0}});
    else
      bind(rptF_R2, rs, {{31}, {14}, {38}, {17, true, "Currency", true}, {0}});
  });
}

void frmResumo::cmdF_R2_Print_Click() {
  print_list(rptF_R2, "Demais Notas Emitidas", dtpF_R2_Inicio, dtpF_R2_Fim, Caption());
}

void frmResumo::cmdF_L1_Print_Click() {
  // As with the sales chart, title and subtitle are those the chart carries, so they belong to the
  // figures drawn.
  sales_centre::Cls_Grafics_Qry().PrintChart(chartF_L1, 100, 2, chartF_L1.Title(), {}, {}, kFooter,
                                             chartF_L1.Subtitle(), {});
}

}  // namespace analytics::start_panel
