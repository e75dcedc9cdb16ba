// The referencing dialog against bare libpq in the same run: loading 5,000 referable rows of an
// incoming note within 1.5x (counter ratio) of the same query prepared through libpq, p95 under
// 1 s; the row total and footer totals after one edit over those rows, p95 under 50 ms (ratio
// against a plain loop summing the same three columns).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "invoicing/screens/manual_dialogs/reference/frmManual_Document_Ref.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"

namespace {

using invoicing::frmManual_Document_Ref;
constexpr int kItems = 5000;

// One database with an incoming note of 5,000 items (a fifth partly returned) and the dialog.
struct Fixture {
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    bench_support::order_entry_registers(1, 50, "W1");
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_type, fiin_code)"
        " VALUES ('F1', '1', '0000000001');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_prod_bar__code, fiit_prod_desc, fiit_qty, fiit_unit_pric, fiit_tax1_rate,"
        " fiit_tax2_rate, fiit_prod_trib_situ, fiit_clas_fkey) SELECT 'FI' || n, 'F1', 'P' ||"
        " (1 + n % 50), 'P' || (1 + n % 50), 'Produto ' || n, 10, 2.5, 18, 5, '00', '5102' FROM"
        " generate_series(1, {0}) n;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat) VALUES ('R1', '4');"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_retorno_remessa_fiit_fkey) SELECT 'RI' || n, 'R1', 'P1', 2, 'FI' || n"
        " FROM generate_series(1, {0}, 5) n;"
        "ANALYZE;",
        kItems));
    dialog = std::make_unique<frmManual_Document_Ref>();
    dialog->Show();
  }

  ui_test::TestHost host;
  db::ConnectionParams params;
  std::unique_ptr<frmManual_Document_Ref> dialog;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_LoadingFiveThousandReferableRows(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_statement(
      state, f.params, invoicing::reference::source_sql(invoicing::reference::SourceKind::Incoming),
      {"F1"}, [&] { f.dialog->Carregar_Itens("", "F1", {}, false, "", {}, false); });
  if (f.dialog->rptProdutos.Records().Count() != kItems) state.SkipWithError("rows missing");
}
BENCHMARK(BM_LoadingFiveThousandReferableRows)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_SubtotalsPerEdit(benchmark::State& state) {
  Fixture& f = fixture();
  f.dialog->Carregar_Itens("", "F1", {}, false, "", {}, false);
  ui::ReportControl& grid = f.dialog->rptProdutos;
  ui::ReportColumn& referenced = *grid.Columns().Find(frmManual_Document_Ref::kReferenciada);
  int n = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        grid.user_edit(grid.Rows().Row(n % kItems), referenced, std::to_string(1 + n % 7));
        ++n;
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        double sums[3] = {0, 0, 0};
        for (int r = 0; r < grid.Records().Count(); ++r) {
          const ui::ReportRecord& record = grid.Records().Record(r);
          int k = 0;
          for (int c : {frmManual_Document_Ref::kTotal, frmManual_Document_Ref::kSTBase,
                        frmManual_Document_Ref::kSTValor})
            sums[k++] += record.Item(c).Value().to_double();
        }
        benchmark::DoNotOptimize(sums);
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SubtotalsPerEdit)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
