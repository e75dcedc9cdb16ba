// The inbound documents browse's goals, each a ratio against bare libpq in the same run:
// - the synthetic view of 10,000 documents within 1.5x of its grouped SELECT prepared; p95
//   under 1.5 s;
// - the analytic view of 50,000 items within 1.5x of its SELECT prepared; p95 under 2 s; every
//   line listed;
// - the number correction of a document of 50 items within 2x of its statements prepared in one
//   transaction;
// - the accountant's list of the 10,000 purchases within 1.2x of its delete and insert-select
//   prepared in one transaction.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/inbound/browse/inbound_browse_store.h"
#include "purchasing/inbound/browse/inbound_corrections_store.h"
#include "purchasing/inbound/browse/inbound_report_store.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint.h"

namespace {

namespace bs = purchasing::inbound::browse;
using Browse = purchasing::inbound::frm_Fiscal_Document_In_Maint;

// With the five items generated per document this gives the 50,000 lines of the analytic view. The
// script also takes it as {0}, so changing it changes both views and the number of titles.
constexpr int kDocuments = 10000;  // of five items each

// Filled by the Fixture constructor, so it may be read only after fixture() has been called. The
// bare connections are opened from it and so reach the same database as the session.
db::ConnectionParams g_params;

struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    // Equal to the fiin_site given to the generated documents below.
    Session().BranchCode = "001";
    // Document n takes distributor 1 + n % 50, so document 50 belongs to '01000001'. The FM prefix
    // keeps to_char from adding a leading blank, without which these keys would not match. Item k
    // takes product (n * 7 + k) % 2000, which is P8 for the first item of document 1, and has 10
    // pending when k is odd, 0 when even. Every fifth document gets two titles, 4,000 in all.
    // ANALYZE comes last so that the planner has statistics for the filled tables.
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia) SELECT '01' ||"
        " to_char(n, 'FM000000'), to_char(n, 'FM000000'), 'FORNECEDOR ' || n, 'F' || n FROM"
        " generate_series(1, 50) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) SELECT 'P' || n,"
        " 'C' || n, 'PRODUTO ' || n, 'UN' FROM generate_series(0, 1999) n;"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo) VALUES"
        " ('01M1', 'M1', 'COMPRA', 'E');"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_type, fiin_site,"
        " fiin_dist_fkey, fiin_moty_fkey, fiin_date, fiin_in___date, fiin_valu) SELECT 'D' || n,"
        " to_char(n, 'FM0000000000'), '1', '001', '01' || to_char(1 + n % 50, 'FM000000'),"
        " '01M1', timestamp '2024-01-01' + (n % 300) * interval '1 day', timestamp '2024-01-02' +"
        " (n % 300) * interval '1 day', 100 + n FROM generate_series(1, {0}) n;"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_moty_fkey, fiit_prod_bar__code, fiit_prod_desc, fiit_qty, fiit_qtde_pend,"
        " fiit_unit_pric, fiit_icms_credito_valor) SELECT 'D' || n || '-' || k, 'D' || n, 'P' ||"
        " ((n * 7 + k) % 2000), '01M1', 'C' || k, 'PRODUTO', 10, k % 2 * 10, 5, 1 FROM"
        " generate_series(1, {0}) n, generate_series(1, 5) k;"
        "INSERT INTO Account_ToPay (topa_pkey, topa_fiin_fkey, topa_valu, topa_due__date) SELECT"
        " 'T' || n || '-' || k, 'D' || n, 50, timestamp '2024-02-01' + k * interval '1 day' FROM"
        " generate_series(1, {0}, 5) n, generate_series(1, 2) k;"
        // The document of fifty items the number correction renames, with its kardex rows.
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_moty_fkey)"
        " VALUES ('BIG', '0000000001', '01000001', '01M1');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey)"
        " SELECT 'BIG-' || k, 'BIG', 'P' || k FROM generate_series(1, 50) k;"
        "INSERT INTO Kardex (kard_fiit_fkey, kard_prod_fkey, kard_docu_numb) SELECT 'BIG-' || k,"
        " 'P' || k, '0000000001' FROM generate_series(1, 50) k;"
        "INSERT INTO Account_ToPay (topa_pkey, topa_fiin_fkey, topa_due__date) SELECT 'BT' || k,"
        " 'BIG', timestamp '2024-03-01' + k * interval '1 day' FROM generate_series(1, 3) k;"
        "ANALYZE;",
        kDocuments));
  }
};

// The database is built by the first benchmark that runs, so any one of them can be run alone.
// Later calls only select it again and keep the rows that earlier benchmarks changed.
Fixture& fixture() {
  static Fixture f;
  bench_support::use_database(g_params);
  return f;
}

// Loads the form only when the registry's instance is not loaded yet, but clears the start date on
// every call. Call it before Gerar_Filtro, so that the filter and the later refreshes are taken
// from the same form state.
Browse& browse() {
  Browse& f = Forms().get<Browse>();
  if (!f.loaded()) f.Load();
  f.dtrPeriodo.SetStartDate(std::nullopt);
  return f;
}

// The tab is chosen before the filter is taken, and the bare side runs the statement built from
// that same filter. A change to the browse's SELECT therefore reaches both sides of the ratio
// without an edit here.
void BM_SyntheticView10000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Browse& f = browse();
  f.tabNF.SetTab(0);
  const bs::Statement st = bs::synthetic_statement(f.Gerar_Filtro());
  bench_support::measure_against_statement(state, g_params, st.sql, st.params, [&f] {
    f.RefreshGrid_Sintetico();
    benchmark::DoNotOptimize(f.rptNF_Sintetico.Records().Count());
  });
  // Counted after the measurement, from the last refresh, so a ratio obtained on a short or empty
  // list shows in the report.
  state.counters["rows"] = f.rptNF_Sintetico.Records().Count();
  // The registry owns the form, so it would outlive this function. Unloading it here happens while
  // the host still exists and gives the next benchmark a newly loaded form with its own host.
  Forms().unload<Browse>();
}
// A fixed iteration count keeps the library from calling the function again and again to find one,
// which would repeat the form load each time.
BENCHMARK(BM_SyntheticView10000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Same course as the synthetic benchmark, on tab 1 and with one record expected per item instead
// of one per document, hence fewer iterations.
void BM_AnalyticView50000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Browse& f = browse();
  f.tabNF.SetTab(1);
  const bs::Statement st = bs::analytic_statement(f.Gerar_Filtro());
  bench_support::measure_against_statement(state, g_params, st.sql, st.params, [&f] {
    f.RefreshGrid_Analitico();
    benchmark::DoNotOptimize(f.rptNF_Analitico.Records().Count());
  });
  state.counters["rows"] = f.rptNF_Analitico.Records().Count();
  Forms().unload<Browse>();
}
BENCHMARK(BM_AnalyticView50000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_NumberCorrection50(benchmark::State& state) {
  fixture();
  // A second connection, apart from the session's, so that its prepared statements and transaction
  // do not mix with those of change_number.
  auto bare = std::make_unique<bench_support::BareConnection>(g_params);
  bare->prepare("doc", "UPDATE Fiscal_Document_In SET fiin_code = $2 WHERE fiin_pkey = $1");
  bare->prepare("kardex",
                "UPDATE Kardex SET kard_docu_numb = $2 WHERE kard_fiit_fkey IN (SELECT fiit_pkey"
                " FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = $1)");
  // Titles are numbered by due date, with the key deciding ties. For BIG, BT1 falls due on 2
  // March, BT2 on 3 March and BT3 on 4 March, so number 0000000007 gives them 0000000007/1, /2 and
  // /3.
  bare->prepare("titles",
                "UPDATE Account_ToPay SET topa_docu_numb = $2 || '/' || r.n FROM (SELECT"
                " topa_pkey AS k, row_number() OVER (ORDER BY topa_due__date, topa_pkey) AS n"
                " FROM Account_ToPay WHERE topa_fiin_fkey = $1) r WHERE topa_pkey = r.k");
  // Shared by the two lambdas, so within one run neither side is given a number that the other has
  // already used.
  int n = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        // A refused correction would do less work and look fast, so it marks the benchmark as
        // failed.
        if (!bs::change_number(Session().Connection(), "BIG", fmt::format("{:010d}", ++n)))
          state.SkipWithError("the correction was refused");
      },
      [&] {
        const std::string number = fmt::format("{:010d}", ++n);
        const auto t0 = std::chrono::steady_clock::now();
        // Both sides write the rows of BIG. The bare transaction must end before the session
        // writes them again, because open row locks would make the other connection wait.
        bare->command("BEGIN");
        bare->exec_and_read("doc", {"BIG", number.c_str()});
        bare->exec_and_read("kardex", {"BIG", number.c_str()});
        bare->exec_and_read("titles", {"BIG", number.c_str()});
        bare->command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_NumberCorrection50)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_AccountantList10000(benchmark::State& state) {
  fixture();
  // Set before either side fills the list. It is written to the shared database, so a benchmark
  // that ran after this one would find it set.
  Session().Connection().execute(
      "UPDATE Moviment_Type SET moty_compra = 1 WHERE moty_pkey = '01M1'");
  namespace rp = purchasing::inbound::reports;
  rp::InboundReportFilter filter;
  filter.period = rp::Period::None;
  // The bare side prepares the very texts the store builds for this filter, so the ratio compares
  // the same SQL with and without the store around it.
  const rp::AccountantListStatements st = rp::accountant_list_statements(filter, "BENCH");
  auto bare = std::make_unique<bench_support::BareConnection>(g_params);
  bare->prepare("clear", st.clear);
  bare->prepare("fill", st.fill);
  bench_support::measure_against_bare(
      state, [&] { rp::fill_accountant_list(Session().Connection(), filter, "BENCH"); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare->command("BEGIN");
        // Both sides write under the same BENCH key. Deleting first keeps the list at one set of
        // rows however many rounds have run.
        bare->exec_and_read("clear", {"BENCH"});
        bare->exec_and_read("fill", {"BENCH", "", ""});
        bare->command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_AccountantList10000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
