// The invoice console's goals:
// - the document list over 10,000 documents within 1.5x of the same SELECT prepared through
//   libpq and fetched (ratio), within 2x with its presentation in the grid (display_ratio),
//   p95 < 2 s;
// - the item list over 50,000 items within 2x of the same SELECT through libpq (ratio);
// - the command states at 50,000 rows, p95 < 30 ms;
// - the document list's footer, the marks, the item list's subtotals and the CSV export at
//   50,000 rows within 1.5x of a plain loop over the same cells (ratio).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "invoicing/console/console_store.h"
#include "invoicing/screens/console/console_queries.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/currency.h"

namespace {

using Clock = std::chrono::steady_clock;
using invoicing::frmManutNF;
namespace console = invoicing::console;

// `documents` issued documents of `items` items each, spread over 200 customers, a few days,
// two movement types (a tenth are returns), CT-e links on every tenth and a sales order each.
void seed(int documents, int items) {
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Site (site_pkey, site_code, site_alia, site_stat) VALUES ('01001', '001',"
      " 'Matriz', 'SP') ON CONFLICT DO NOTHING;"
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_rate) VALUES ('S1', 'Vera', 5);"
      "INSERT INTO Customer (cust_pkey, cust_alia, cust_stat, cust_sell_fkey) SELECT '01' ||"
      " lpad(n::text, 6, '0'), 'Cliente ' || n, 'SP', 'S1' FROM generate_series(1, 200) n;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_venda, moty_devo, moty_gera_nota)"
      " VALUES ('VENDA', 'Venda', 1, 0, 1), ('DEVOL', 'Devolução', 0, 1, 1) ON CONFLICT"
      " (moty_pkey) DO UPDATE SET moty_venda = EXCLUDED.moty_venda, moty_devo ="
      " EXCLUDED.moty_devo;"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_ecf) VALUES ('1',"
      " 'NF-e', '55', 0) ON CONFLICT DO NOTHING;"
      "INSERT INTO Factory (fact_pkey, fact_alia) VALUES ('F1', 'Fabrica');"
      "INSERT INTO FamilyL1 (fal1_pkey, fal1_desc) VALUES ('L1', 'Um');"
      "INSERT INTO FamilyL2 (fal2_pkey, fal2_desc, fal2_fal1_fkey) VALUES ('L2', 'Dois', 'L1');"
      "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc, fal3_fal2_fkey) VALUES ('L3', 'Tres', 'L2');"
      "INSERT INTO Product (prod_pkey, prod_desc, prod_bar__code, prod_unit, prod_fact_fkey,"
      " prod_fal3_fkey, prod_buy__pric, prod_sell_price) SELECT 'P' || n, 'Produto ' || n,"
      " '789' || n, 'UN', 'F1', 'L3', 5, 12 FROM generate_series(1, 50) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_regi_date) SELECT 'V' || n,"
      " lpad(n::text, 10, '0'), '2024-03-01' FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_out__date,"
      " fiou_moty_fkey, fiou_valu, fiou_prod_valu, fiou_stat, fiou_seri, fiou_cust_fkey,"
      " fiou_site, fiou_sell_fkey, fiou_deli_stat, fiou_cust_desc, fiou_nfe_protocolo) SELECT"
      " 'F' || n, lpad(n::text, 10, '0'), '2024-03-01'::timestamp + (n % 28) * interval '1 day',"
      " '2024-03-03'::timestamp + (n % 28) * interval '1 day', CASE WHEN n % 10 = 0 THEN 'DEVOL'"
      " ELSE 'VENDA' END, 100 + n % 7, 100 + n % 7, '4', '1', '01' || lpad((1 + n % 200)::text,"
      " 6, '0'), '001', 'S1', 'SP', 'Cliente', '135' || n FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) SELECT fiou_pkey FROM"
      " Fiscal_Document_Out;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
      " fiot_unit_pric, fiot_clas_fkey, fiot_disc_perc, fiot_sequ, fiot_prod_buy__pric) SELECT"
      " 'I' || n || '_' || i, 'F' || n, 'P' || (1 + (n + i) % 50), 1 + i, 20, CASE WHEN i = 1"
      " THEN '5405' ELSE '5102' END, 5, i, 4 FROM generate_series(1, {0}) n, generate_series(1,"
      " {1}) i;"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey, fise_fiot_fkey)"
      " SELECT 'F' || n, 'V' || n, 'I' || n || '_1' FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_valu) SELECT 'CTE' || n, 30 FROM"
      " generate_series(10, {0}, 10) n;"
      "INSERT INTO Fiscal_Document_In_CTe_Dependency (fdicd_fiin_fkey,"
      " fdicd_referenciada_fiou_fkey) SELECT 'CTE' || n, 'F' || (n - k) FROM generate_series(10,"
      " {0}, 10) n, generate_series(0, 1) k;"
      "ANALYZE;",
      documents, items));
}

struct Setup {
  Setup(int documents, int items) : params(bench_support::new_database()) {
    bench_support::use_database(params);
    bench_support::sign_in();
    if (documents > 0) seed(documents, items);
    Forms().unload<frmManutNF>();
    form = &Forms().get<frmManutNF>();
    form->Show();
    form->dtrPeriodo.SetStartDate(std::nullopt);
    form->dtrPeriodo.SetEndDate(std::nullopt);
  }
  db::ConnectionParams params;
  ui_test::TestHost host;
  frmManutNF* form = nullptr;
};

void BM_SyntheticQuery(benchmark::State& state) {
  Setup setup(10000, 5);
  const console::Statement s = console::synthetic_statement({});
  bench_support::BareConnection bare(setup.params);
  bare.command("SET jit = off");  // as the console runs its lists
  bare.prepare("synthetic", s.sql);
  bench_support::Percentile p95;
  double ours = 0, shown = 0, base = 0;
  long rows = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    db::Recordset rs = console::open_synthetic({});
    ours += bench_support::ms_since(t0);
    rows = rs.RecordCount();
    p95.start();
    t0 = Clock::now();
    setup.form->tabNF.SetTab(frmManutNF::kTabSintetico);
    setup.form->Consultar_Sintetico();
    shown += bench_support::ms_since(t0);
    p95.stop();
    t0 = Clock::now();
    bare.exec_and_read("synthetic", {});
    base += bench_support::ms_since(t0);
  }
  if (rows != 10000 || setup.form->rptNF.Records().Count() != 10000)
    state.SkipWithError("not every document listed");
  state.counters["ratio"] = ours / base;
  state.counters["display_ratio"] = shown / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_SyntheticQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AnalyticQuery(benchmark::State& state) {
  Setup setup(10000, 5);
  const console::Statement s = console::analytic_statement({}, true);
  bench_support::BareConnection bare(setup.params);
  bare.command("SET jit = off");
  bare.prepare("analytic", s.sql);
  double ours = 0, base = 0;
  long rows = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    db::Recordset rs = console::open_analytic({}, true);
    ours += bench_support::ms_since(t0);
    rows = rs.RecordCount();
    t0 = Clock::now();
    bare.exec_and_read("analytic", {});
    base += bench_support::ms_since(t0);
  }
  if (rows != 50000) state.SkipWithError("not every item listed");
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AnalyticQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

// 50,000 document rows of the list's 69 items, the command-relevant ones filled.
void fill_rows(ui::ReportControl& grid, int count) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  for (int c = 0; c < console::kSyntheticFields; ++c) grid.Columns().Add(c, std::to_string(c), 8);
  for (int n = 0; n < count; ++n) {
    ui::ReportRecord& r = grid.Records().Add();
    for (int c = 0; c < console::kSyntheticFields; ++c) {
      if (c == console::kSynStatus)
        r.AddItem(db::Value(n % 9 == 0 ? "Cancelada" : "Impressa ou Autorizada"));
      else if (c == console::kSynTotal || c == 12 || c == 13)
        r.AddItem(db::Value(vb::Currency::from_units(100 + n % 7)));
      else
        r.AddItem(db::Value(c == console::kSynKey ? "F" + std::to_string(n) : std::string()));
    }
    r.Item(0).SetHasCheckbox(true);
  }
  grid.Populate();
}

void BM_CommandStates(benchmark::State& state) {
  Setup setup(0, 0);
  frmManutNF& form = *setup.form;
  form.tabNF.SetTab(frmManutNF::kTabSintetico);
  fill_rows(form.rptNF, 50000);
  bench_support::Percentile p95;
  int i = 0;
  for (auto _ : state) {
    form.rptNF.SetFocusedRow(&form.rptNF.Rows().Row((i++ * 7919) % 50000));
    p95.start();
    form.Atualizar_Comandos();
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_CommandStates)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_Footer(benchmark::State& state) {
  Setup setup(0, 0);
  ui::ReportControl& grid = setup.form->rptNF;
  fill_rows(grid, 50000);
  const console::SyntheticTotals totals{50000, "0 Dias", "0 Dias"};
  double ours = 0, base = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    console::synthetic_footer(grid, totals);
    ours += bench_support::ms_since(t0);
    // The plain loop: every summed column's cells read as the footer reads them, and added.
    t0 = Clock::now();
    std::vector<vb::Currency> sums(console::kSyntheticFields);
    for (const ui::ReportRow* row : grid.Rows()) {
      const ui::ReportRecord* r = row->Record();
      if (r == nullptr) continue;
      for (int c : {8,  12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23,
                    25, 26, 37, 45, 46, 47, 48, 49, 53, 54, 55, 60, 68}) {
        const std::string text = Marn_Generic::SqlNumber(r->Item(c).Value(), 2);
        sums[c] += vb::Currency::from_double(std::strtod(text.c_str(), nullptr));
      }
    }
    benchmark::DoNotOptimize(sums);
    base += bench_support::ms_since(t0);
  }
  if (grid.FooterRecords().Count() != 1) state.SkipWithError("no footer");
  state.counters["ratio"] = ours / base;
}
BENCHMARK(BM_Footer)->Unit(benchmark::kMillisecond)->Iterations(5);

// 50,000 item rows with a number in every column the item list's footer totals.
void fill_item_rows(ui::ReportControl& grid, int count) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  for (int c = 0; c < console::kAnalyticFields; ++c) grid.Columns().Add(c, std::to_string(c), 8);
  for (int n = 0; n < count; ++n) {
    ui::ReportRecord& r = grid.Records().Add();
    for (int c = 0; c < console::kAnalyticFields; ++c)
      r.AddItem(db::Value(vb::Currency::from_units(1 + (n + c) % 9)));
  }
  grid.Populate();
}

// Marking every row and counting the marks, against setting and counting the same boxes.
void BM_Marks(benchmark::State& state) {
  Setup setup(0, 0);
  frmManutNF& form = *setup.form;
  form.tabNF.SetTab(frmManutNF::kTabSintetico);
  fill_rows(form.rptNF, 50000);
  double ours = 0, base = 0;
  int marked = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    form.mark_all(form.rptNF, true);
    marked = frmManutNF::Contar_Marcados(form.rptNF, frmManutNF::kColCheck);
    ours += bench_support::ms_since(t0);
    t0 = Clock::now();
    int count = 0;
    for (ui::ReportRow* row : form.rptNF.Rows()) {
      ui::ReportRecordItem& item = row->Record()->Item(frmManutNF::kColCheck);
      item.SetChecked(false);
      count += item.Checked() ? 0 : 1;
    }
    benchmark::DoNotOptimize(count);
    base += bench_support::ms_since(t0);
  }
  if (marked != 50000) state.SkipWithError("not every row marked");
  state.counters["ratio"] = ours / base;
}
BENCHMARK(BM_Marks)->Unit(benchmark::kMillisecond)->Iterations(5);

// The item list's footer totals and markups, against summing the same columns' cells.
void BM_ItemSubtotals(benchmark::State& state) {
  Setup setup(0, 0);
  frmManutNF& form = *setup.form;
  fill_item_rows(form.rptNF_Anal, 50000);
  double ours = 0, base = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    form.Definir_Subtotais_Analitico();
    ours += bench_support::ms_since(t0);
    t0 = Clock::now();
    std::vector<vb::Currency> sums(console::kAnalyticFields);
    for (const ui::ReportRow* row : form.rptNF_Anal.Rows())
      for (int c : {22, 34, 33, 35, 24, 30, 32, 20, 43, 37, 63, 73, 69, 76, 79})
        sums[c] += row->Record()->Item(c).Value().to_currency();
    benchmark::DoNotOptimize(sums);
    base += bench_support::ms_since(t0);
  }
  if (form.rptNF_Anal.FooterRecords().Count() != 1) state.SkipWithError("no footer");
  state.counters["ratio"] = ours / base;
}
BENCHMARK(BM_ItemSubtotals)->Unit(benchmark::kMillisecond)->Iterations(5);

// The CSV export of the document list, against joining every cell's text and writing the file.
void BM_Csv(benchmark::State& state) {
  Setup setup(0, 0);
  Session().Connection().execute("UPDATE VOQ_User SET cuse_exportacao_grid = 1");
  frmManutNF& form = *setup.form;
  fill_rows(form.rptNF, 50000);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("voq_console_csv_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  double ours = 0, base = 0;
  bool written = false;
  for (auto _ : state) {
    std::string path = (folder / "notas.csv").string();
    auto t0 = Clock::now();
    written = Cls_CodeJock().ExportCSV(form.rptNF, path);
    ours += bench_support::ms_since(t0);
    t0 = Clock::now();
    std::string out;
    for (const ui::ReportRow* row : form.rptNF.Rows()) {
      for (int c = 0; c < console::kSyntheticFields; ++c) {
        if (c > 0) out += ';';
        out += row->Record()->Item(c).Value().text_or_empty();
      }
      out += "\r\n";
    }
    std::ofstream((folder / "plain.csv").string(), std::ios::binary) << out;
    base += bench_support::ms_since(t0);
  }
  std::filesystem::remove_all(folder);
  if (!written) state.SkipWithError("no file written");
  state.counters["ratio"] = ours / base;
}
BENCHMARK(BM_Csv)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
