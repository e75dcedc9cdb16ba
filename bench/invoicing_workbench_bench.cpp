// The invoicing workbench's goals:
// - the grid refresh over 1,000 released orders and 1,000 pending documents within 1.5x
//   (counter ratio) of one union plus the two batched aggregates through libpq, p95 < 1.5 s;
// - the orders list of 2,000 open orders within 1.5x of one grouped join (counter ratio);
// - a selection change in the grid, p95 < 100 ms;
// - taking 200 ticked rows out of 2,000 within 2x of one pass over the records (ratio).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "invoicing/workbench/workbench_store.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

using Clock = std::chrono::steady_clock;
using invoicing::frmFaturamento;

// Released orders of two lines each (`released` of them) and orders with quantities still to
// release (`open`), one customer and seller each; `documents` pending documents, half waiting
// at status '2' and half issued NF-e waiting for their DANFE, three items each.
void seed(int released, int open, int documents) {
  // The orders share one key sequence: the first `released` of them have all 10 units of each line
  // in seli_qty_faturar, the rest have 0 there and so all 10 still open. Even documents get series
  // 1, status 4, a number and a protocol; odd ones get series D1, status 2 and leave both null.
  // Item 3 has another fiot_clas_fkey than items 1 and 2, so a document's distinct codes are two.
  // ANALYZE comes last, so that the planner has statistics on the loaded rows.
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Customer (cust_pkey, cust_desc, cust_alia, cust_stat) SELECT 'C' || n,"
      " 'Cliente ' || n, 'Cli ' || n, 'SP' FROM generate_series(1, 200) n;"
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_inativo) VALUES ('010010000001', 'Vera', 0);"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo) VALUES ('1', '1', '55'),"
      " ('D1', 'D1', '01') ON CONFLICT DO NOTHING;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
      " vivi_seri, vivi_site, vivi_regi_date) SELECT 'V' || n, lpad(n::text, 10, '0'), 'C' ||"
      " (1 + n % 200), '010010000001', '1', '001', '2024-03-05' FROM generate_series(1, {0}) n;"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey, seli_qty,"
      " seli_qty_faturar, seli_qty_conferido, seli_qty_faturado, seli_qty_cancelado,"
      " seli_unit_pric) SELECT 'L' || n || '_' || i, 'V' || n, i, 'P' || i, 10, CASE WHEN n <="
      " {1} THEN 10 ELSE 0 END, CASE WHEN n <= {1} THEN 10 ELSE 0 END, 0, 0, 12.5 FROM"
      " generate_series(1, {0}) n, generate_series(1, 2) i;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_date, fiou_stat,"
      " fiou_valu, fiou_docu_numb, fiou_cust_fkey, fiou_cust_desc, fiou_sell_fkey, fiou_nfe_email,"
      " fiou_nfe_danfe, fiou_nfe_protocolo) SELECT 'F' || n, '001', CASE WHEN n % 2 = 0 THEN"
      " '1' ELSE 'D1' END, '2024-03-05', CASE WHEN n % 2 = 0 THEN '4' ELSE '2' END, 100, CASE"
      " WHEN n % 2 = 0 THEN lpad(n::text, 10, '0') END, 'C' || (1 + n % 200), 'Cliente',"
      " '010010000001', 0, 0, CASE WHEN n % 2 = 0 THEN '1' || n END FROM generate_series(1, {2})"
      " n;"
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) SELECT fiou_pkey FROM"
      " Fiscal_Document_Out;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_clas_fkey) SELECT"
      " 'I' || n || '_' || i, 'F' || n, CASE WHEN i = 3 THEN '6102' ELSE '5102' END FROM"
      " generate_series(1, {2}) n, generate_series(1, 3) i;"
      "ANALYZE;",
      released + open, released, documents));
}

// A database of its own seeded as `seed` says, its session signed in, and the workbench open.
struct Setup {
  // The steps depend on their order: the new database is in use and signed in before seed runs
  // through Session(), and the rows exist before the form is shown. The unload precedes get so
  // that a form left by an earlier benchmark in the process is not reused.
  Setup(int released, int open, int documents) : params(bench_support::new_database()) {
    bench_support::use_database(params);
    bench_support::sign_in();
    // With three zeros not even the customers, seller and series are inserted; BM_RemoveTicked
    // relies on this, as it fills the grid in memory.
    if (released + open + documents > 0) seed(released, open, documents);
    Forms().unload<frmFaturamento>();
    form = &Forms().get<frmFaturamento>();
    form->Show();
  }
  db::ConnectionParams params;
  ui_test::TestHost host;
  frmFaturamento* form = nullptr;
};

// The bare figure: the union and the two aggregates, prepared once, every value read.
double bare_refresh(bench_support::BareConnection& bare, const invoicing::workbench::Clause& c,
                    const std::string& orders, const std::string& documents) {
  // `values` holds pointers into the strings of `texts`, so `texts` must be complete first: a
  // later push_back could move the strings and leave the pointers dangling. The conversion ends
  // before the clock starts, so only the three statements are timed.
  std::vector<std::string> texts;
  for (const db::Value& v : c.params) texts.push_back(v.text_or_empty());
  std::vector<const char*> values;
  for (const std::string& t : texts) values.push_back(t.c_str());
  const auto t0 = Clock::now();
  bare.exec_and_read("grid", values);
  bare.exec_and_read("totals", {orders.c_str()});
  bare.exec_and_read("cfops", {documents.c_str()});
  return bench_support::ms_since(t0);
}

// Builds the key list that the statements split at chr(31), which is the same character as \x1f:
// for "V", 1, 3 it gives V1, V2 and V3 with one separator between neighbours. If `from` exceeds
// `to` the result is empty.
std::string joined(const std::string& prefix, int from, int to) {
  std::string out;
  for (int n = from; n <= to; ++n) {
    if (!out.empty()) out += '\x1f';
    out += prefix + std::to_string(n);
  }
  return out;
}

void BM_GridRefresh(benchmark::State& state) {
  Setup setup(1000, 0, 1000);
  frmFaturamento& form = *setup.form;
  const db::ConnectionParams& params = setup.params;
  invoicing::workbench::GridFilter f;
  const invoicing::workbench::Clause c = invoicing::workbench::grid_statement(f);
  bench_support::BareConnection bare(params);
  bare.prepare("grid", c.text);
  // The whole key list travels as one text parameter, so a single execution totals all 1,000
  // orders. A seeded order comes to 2 lines * 10 * 12.5 = 250.
  bare.prepare("totals",
               "SELECT i.seli_vivi_fkey, SUM(i.seli_qty_faturar * i.seli_unit_pric) FROM"
               " Sell_Order_Iten i WHERE i.seli_vivi_fkey = ANY(string_to_array($1, chr(31))::"
               "citext[]) GROUP BY i.seli_vivi_fkey");
  bare.prepare("cfops",
               "SELECT fiot_fiou_fkey, string_agg(DISTINCT fiot_clas_fkey, '/') FROM"
               " Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = ANY(string_to_array($1,"
               " chr(31))::citext[]) GROUP BY fiot_fiou_fkey");
  // These keys must follow the 'V' || n and 'F' || n patterns of seed. They are built outside the
  // loop, so the baseline's time does not include them.
  const std::string orders = joined("V", 1, 1000), documents = joined("F", 1, 1000);
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    // The percentile covers the form's refresh alone. The library's own time per iteration also
    // includes the bare run, so the goals are read from the ratio and the percentile.
    p95.start();
    const auto t0 = Clock::now();
    form.RefreshGrid_Faturamento("", "", "");
    ours += bench_support::ms_since(t0);
    p95.stop();
    base += bare_refresh(bare, c, orders, documents);
  }
  if (form.rptFaturamento.Records().Count() != 2000) state.SkipWithError("grid not full");
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
// A fixed count keeps the library from calling the function several times to find one, where each
// call would build and seed another database. With ten samples the p95 rests on the slowest one or
// two.
BENCHMARK(BM_GridRefresh)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OrdersList(benchmark::State& state) {
  Setup setup(0, 2000, 0);
  frmFaturamento& form = *setup.form;
  const db::ConnectionParams& params = setup.params;
  form.dtpEmissaoInicio.SetValue(std::nullopt);
  bench_support::BareConnection bare(params);
  // Grouping by the order key makes each MAX pick the one value its order has. A seeded line has
  // 10 - 0 - 0 - 0 = 10 units open at 12.5, so an order sums to 250. ORDER BY 2 sorts by document
  // number, whose zero padding makes text order equal numeric order.
  bare.prepare("orders",
               "SELECT vivi_pkey, MAX(vivi_docu_numb), MAX(vivi_regi_date), MAX(cust_alia),"
               " MAX(sell_alia), SUM((seli_qty - seli_qty_faturar - seli_qty_faturado -"
               " seli_qty_cancelado) * seli_unit_pric) FROM Sell_Order INNER JOIN Sell_Order_Iten"
               " ON seli_vivi_fkey = vivi_pkey LEFT JOIN Customer ON cust_pkey = vivi_cust_fkey"
               " LEFT JOIN Seller ON sell_pkey = vivi_sell_fkey WHERE seli_qty > seli_qty_faturar"
               " + seli_qty_faturado + seli_qty_cancelado GROUP BY vivi_pkey ORDER BY 2");
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = Clock::now();
    form.Carregar_Pedidos("");
    ours += bench_support::ms_since(t0);
    p95.stop();
    const auto t1 = Clock::now();
    bare.exec_and_read("orders", {});
    base += bench_support::ms_since(t1);
  }
  if (form.lvwEmpenho.ItemCount() != 2000) state.SkipWithError("list not full");
  state.counters["ours_ms"] = ours / static_cast<double>(state.iterations());
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  state.counters["ratio"] = ours / base;
  p95.report(state);
}
BENCHMARK(BM_OrdersList)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SelectionChange(benchmark::State& state) {
  Setup setup(1000, 0, 1000);
  frmFaturamento& form = *setup.form;
  form.tabPedidos.SetTab(1);
  form.RefreshGrid_Faturamento("", "", "");
  bench_support::Percentile p95;
  int i = 0;
  for (auto _ : state) {
    // 37 shares no factor with 2000, so the 200 iterations visit 200 different rows (0, 37, 74,
    // and after 1998 it wraps to 35) and each selection is a real change. The modulus must match
    // the grid's row count. The row is looked up before the sample starts.
    ui::ReportRow& row = form.rptFaturamento.Rows().Row((i++ * 37) % 2000);
    p95.start();
    form.rptFaturamento.user_select(row);
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_SelectionChange)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_RemoveTicked(benchmark::State& state) {
  Setup setup(0, 0, 0);
  frmFaturamento& form = *setup.form;
  double ours = 0, base = 0;
  // Rebuilds the grid from nothing, columns included, so that it can run twice per iteration
  // without piling up. Records 0, 10, ... 1990 are ticked, which makes 200 of 2,000.
  auto fill = [&form] {
    form.rptFaturamento.Records().DeleteAll();
    form.rptFaturamento.Columns().DeleteAll();
    for (int c = 0; c < invoicing::kGridColumns; ++c)
      form.rptFaturamento.Columns().Add(c, "c" + std::to_string(c), 10);
    for (int n = 0; n < 2000; ++n) {
      ui::ReportRecord& r = form.rptFaturamento.Records().Add();
      for (int c = 0; c < invoicing::kGridColumns; ++c) r.AddItem(db::Value(std::to_string(n)));
      r.Item(0).SetHasCheckbox(true);
      r.Item(0).SetChecked(n % 10 == 0);
    }
    form.rptFaturamento.Populate();
  };
  for (auto _ : state) {
    state.PauseTiming();
    fill();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    form.remove_ticked_rows();
    ours += bench_support::ms_since(t0);
    state.PauseTiming();
    // The first removal has already taken the ticked rows, so the one-pass version needs the same
    // 2,000 records again, outside the measured time.
    fill();
    state.ResumeTiming();
    // One pass: the kept records in order, shown once.
    const auto t1 = Clock::now();
    ui::ReportRecords& records = form.rptFaturamento.Records();
    // The indexes are gathered in ascending order and removed from the back, because removing a
    // record shifts those after it: taking 0 first would turn 10 into 9. Going from 1990 down to 0
    // keeps the remaining indexes valid.
    std::vector<int> ticked;
    for (int k = 0; k < records.Count(); ++k)
      if (records.Record(k).Item(0).Checked()) ticked.push_back(k);
    for (auto it = ticked.rbegin(); it != ticked.rend(); ++it) records.RemoveAt(*it);
    form.rptFaturamento.Populate();
    base += bench_support::ms_since(t1);
  }
  if (form.rptFaturamento.Records().Count() != 1800) state.SkipWithError("wrong rows left");
  state.counters["ratio"] = ours / base;
}
BENCHMARK(BM_RemoveTicked)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// Supplies the program's main, which runs the benchmarks registered here and in any other source
// linked into the same program.
BENCHMARK_MAIN();
