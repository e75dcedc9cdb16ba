// Report grids filled row by row through the row builder (a Populate after every row) against
// appending the same records in bulk with one Populate, and a 50,000-row grid filled and given
// its footer totals against the same fill without totals, and the same grid grouped by customer
// with two group subtotals against it grouped without them.
#include <benchmark/benchmark.h>

#include <string>

#include "core/screens/grids/frmCodeJock_SubTotal.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/format.h"

namespace {

// Member order matters here: form is declared before rpt, so it exists when rpt takes its address
// and is destroyed after it. The constructor body runs once both are built and adds columns 0 to
// 4, the same positions both fill functions use for their items.
struct Grid {
  Grid() {
    rpt.Columns().Add(0, "Código", 60);
    rpt.Columns().Add(1, "Cliente", 200);
    rpt.Columns().Add(2, "Valor", 80);
    rpt.Columns().Add(3, "Qtde", 60);
    rpt.Columns().Add(4, "Situação", 60);
  }
  ui::Form form{"frmBench"};
  ui::ReportControl rpt{&form, "rptBench"};
};

std::string code(int i) { return "P" + std::to_string(100000 + i); }
// Amounts repeat every 997 rows and run from 0.05 at row 0 to 1364.57 at row 996 (996 * 1.37 +
// 0.05).
double value(int i) { return (i % 997) * 1.37 + 0.05; }
double quantity(int i) { return (i % 13) * 0.5; }

void fill_through_builder(ui::ReportControl& rpt, int rows) {
  for (int i = 0; i < rows; ++i) {
    Cls_CodeJock_Report row;
    row.AddItem(0, code(i));
    row.AddItem(1, "CLIENTE DE TESTE " + std::to_string(i % 500));
    row.AddItem(2, value(i), "", "CURRENCY");
    row.AddItem(3, quantity(i), "", "#,##0.000");
    row.AddItem(4, i % 3 == 0 ? "ABERTO" : "FECHADO");
    row.UpdateItem(rpt, nullptr);
  }
}

// Items are appended in column order, because AddItem takes no column number here: the first call
// lands in column 0 and the fifth in column 4. The number formats are applied on the spot with
// vb::Format and must stay the same as those given to the row builder, or the two cases stop
// filling equal grids.
void fill_in_bulk(ui::ReportControl& rpt, int rows) {
  for (int i = 0; i < rows; ++i) {
    ui::ReportRecord& r = rpt.Records().Add();
    const std::string c = code(i);
    r.AddItem(c).SetCaption(c);
    const std::string name = "CLIENTE DE TESTE " + std::to_string(i % 500);
    r.AddItem(name).SetCaption(name);
    r.AddItem(value(i)).SetCaption(vb::Format(value(i), "CURRENCY"));
    r.AddItem(quantity(i)).SetCaption(vb::Format(quantity(i), "#,##0.000"));
    const char* state = i % 3 == 0 ? "ABERTO" : "FECHADO";
    r.AddItem(state).SetCaption(state);
  }
  rpt.Populate();
}

void BM_RowBuilder(benchmark::State& state) {
  ui_test::TestHost host;
  for (auto _ : state) {
    // The grid is built and destroyed inside the timed loop, so each iteration fills an empty
    // control and the cost of the five columns counts in every case alike.
    Grid g;
    fill_through_builder(g.rpt, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(g.rpt.Rows().Count());
  }
}
BENCHMARK(BM_RowBuilder)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_BulkAppendOnePopulate(benchmark::State& state) {
  ui_test::TestHost host;
  for (auto _ : state) {
    Grid g;
    fill_in_bulk(g.rpt, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(g.rpt.Rows().Count());
  }
}
BENCHMARK(BM_BulkAppendOnePopulate)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_FillWithoutTotals(benchmark::State& state) {
  ui_test::TestHost host;
  for (auto _ : state) {
    Grid g;
    fill_through_builder(g.rpt, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(g.rpt.Rows().Count());
  }
}
BENCHMARK(BM_FillWithoutTotals)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FillAndFooterTotals(benchmark::State& state) {
  ui_test::TestHost host;
  for (auto _ : state) {
    Grid g;
    fill_through_builder(g.rpt, static_cast<int>(state.range(0)));
    Cls_CodeJock totals;
    // Columns 2 and 3 are the two numeric ones, totalled with the formats of their cells.
    totals.AddSubtotal(2, "CURRENCY");
    totals.AddSubtotal(3, "#,##0.000");
    // The footer text is a literal that agrees with Arg(50000) below; it is not counted from the
    // rows.
    totals.AddSubtotal(4, "", "50.000 itens");
    totals.DoSubtotal(g.rpt);
    benchmark::DoNotOptimize(g.rpt.FooterRows().Count());
  }
}
BENCHMARK(BM_FillAndFooterTotals)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FillGroupedWithoutTotals(benchmark::State& state) {
  ui_test::TestHost host;
  for (auto _ : state) {
    Grid g;
    fill_through_builder(g.rpt, static_cast<int>(state.range(0)));
    // With i % 500 in the customer name, 50,000 rows fall into 500 groups of 100. The grid was
    // populated ungrouped by the fill, so the new group order is followed by another Populate.
    g.rpt.GroupsOrder().Add(g.rpt.Columns().Column(1));
    g.rpt.Populate();
    benchmark::DoNotOptimize(g.rpt.Rows().Count());
  }
}
BENCHMARK(BM_FillGroupedWithoutTotals)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FillAndGroupSubtotals(benchmark::State& state) {
  ui_test::TestHost host;
  for (auto _ : state) {
    Grid g;
    fill_through_builder(g.rpt, static_cast<int>(state.range(0)));
    g.rpt.GroupsOrder().Add(g.rpt.Columns().Column(1));
    g.rpt.Populate();
    Cls_CodeJock groups;
    // Both subtotals are set after the grouping Populate, so the time beyond the case without
    // totals is theirs.
    groups.Set_ReportGroup_SubTotal(g.rpt, 2, "CURRENCY", "Valor");
    groups.Set_ReportGroup_SubTotal(g.rpt, 3, "#,##0.000", "Qtde");
    benchmark::DoNotOptimize(g.rpt.Rows().Count());
  }
}
BENCHMARK(BM_FillAndGroupSubtotals)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
