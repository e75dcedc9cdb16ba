// The component import of the technical sheet: 500 pasted lines (code, tab, quantity) read by
// the import dialog into its list (the lines parsed, the codes looked up in one statement, the
// grid repopulated once) against three lookups a line prepared through libpq (the key by the
// code, then the description and the unit by the key) and the same single repopulation: goal
// within 1.5x.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/technical_sheet/frmProduct_FichaTecnica_Imp.h"

namespace {

constexpr int kLines = 500;

struct Fixture {
  ui_test::TestHost host;
  db::ConnectionParams params;
  std::string pasted;
  std::vector<std::string> codes;

  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    db::Connection& c = Session().Connection();
    c.execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_type)"
        " SELECT 'K' || lpad(n::text, 6, '0'), 'C' || lpad(n::text, 6, '0'), 'Componente ' || n,"
        " 'UN', '2' FROM generate_series(1, 20000) n");
    c.execute("ANALYZE Product");
    for (int i = 1; i <= kLines; ++i) {
      const std::string n = std::to_string(i * 37 % 20000 + 1);
      const std::string code = "C" + std::string(6 - n.size(), '0') + n;
      codes.push_back(code);
      pasted += code + "\t" + std::to_string(i % 9 + 1) + ",5\r\n";
    }
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_Import_PastedLines(benchmark::State& state) {
  Fixture& f = fixture();
  products::technical_sheet::frmProduct_FichaTecnica_Imp dialog;
  dialog.Load();
  bench_support::BareConnection bare(f.params);
  bare.prepare("key", "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1 LIMIT 1");
  bare.prepare("desc", "SELECT prod_desc FROM Product WHERE prod_pkey = $1");
  bare.prepare("unit", "SELECT prod_unit FROM Product WHERE prod_pkey = $1");
  ui::ReportControl grid(&dialog, "bench_grid");
  long rows = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        dialog.txtCopiarColar.SetText(f.pasted);
        dialog.tmrCopiarColar_Timer();
        rows = dialog.rptItens.Records().Count();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        grid.Records().DeleteAll();
        for (const std::string& code : f.codes) {
          PGresult* k = bare.exec("key", {code.c_str()}, PGRES_TUPLES_OK);
          const std::string key = PQntuples(k) ? PQgetvalue(k, 0, 0) : "";
          PQclear(k);
          if (key.empty()) continue;
          PGresult* d = bare.exec("desc", {key.c_str()}, PGRES_TUPLES_OK);
          PGresult* u = bare.exec("unit", {key.c_str()}, PGRES_TUPLES_OK);
          ui::ReportRecord& r = grid.Records().Add();
          r.AddItem(db::Value(code));
          r.AddItem(db::Value(std::string(PQgetvalue(d, 0, 0))));
          r.AddItem(db::Value(std::string(PQgetvalue(u, 0, 0))));
          PQclear(d);
          PQclear(u);
        }
        grid.Populate();
        return bench_support::ms_since(t0);
      });
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_Import_PastedLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
