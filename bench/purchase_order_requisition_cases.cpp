// The purchase requisitions' goals, each a ratio of two cases of one run:
// - the console's refresh over 20,000 requisitions of one site (each with its seven looked-up
// figures)
//   against the same SELECT prepared through bare libpq and read whole: goal 1.5x; measured
//   for the store's query alone and for the whole refresh of the window's grid;
// - the release list of one product (500 requisitions, each with releases), the pending
//   quantity of every requisition read in one statement, against one bare grouped query:
//   goal 2x, p95 under 300 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/requisitions/requisition_store.h"
#include "purchasing/screens/requisitions/frmProduct_Requisition_Maint.h"

namespace {

namespace rs = purchasing::requisition_store;

// The total includes the kWaiting rows: the script inserts 20000 - 500 = 19500 R rows and then 500
// W rows, all at site 001. A console listing of that site must therefore return exactly this
// number.
constexpr int kRequisitions = 20000;
constexpr int kWaiting = 500;

// Filled by the fixture's constructor and kept at namespace scope, because requisition_fixture()
// selects this database again on each call.
db::ConnectionParams g_requisition_params;

// The steps of the constructor depend on each other: the database exists before the session uses
// it, the rows before ANALYZE, and the parameters before the bare connection opens on the same
// database.
struct RequisitionFixture {
  RequisitionFixture() {
    g_requisition_params = bench_support::new_database();
    bench_support::use_database(g_requisition_params);
    bench_support::sign_in();
    db::Connection& c = Session().Connection();
    // Both counts enter through {0} and {1}, so the rows follow the constants. R rows take product
    // n % 2000 (R1 gets P1, R2000 gets P0), never PW, which keeps the release list to the W rows.
    // Each W row has releases of 1.5 and 3.0, leaving 10 - 4.5 = 5.5 pending. ANALYZE gives the
    // planner statistics for the freshly loaded tables before anything is timed.
    c.execute_script(fmt::format(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit)"
        " SELECT 'P' || n, 'P' || n, 'PRODUTO ' || n, 'UN' FROM generate_series(0, 1999) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'P' || n, '11111111-1111-1111-1111-111111111111', n, 1"
        " FROM generate_series(0, 1999) n;"
        "INSERT INTO Requisition (requ_pkey, requ_site, requ_docu_numb, requ_regi_date,"
        " requ_prod_fkey, requ_qtde, requ_stat, requ_cuse_fkey, requ_memo)"
        " SELECT 'R' || n, '001', 'N' || n, timestamp '2024-01-01' + n * interval '1 minute',"
        " 'P' || (n % 2000), 10, 1, '0000000001', 'memo ' || n FROM generate_series(1, {0} - {1}) "
        "n;"
        // The release list's product: requisitions with two releases each.
        "INSERT INTO Requisition (requ_pkey, requ_site, requ_docu_numb, requ_regi_date,"
        " requ_prod_fkey, requ_qtde, requ_stat, requ_cuse_fkey)"
        " SELECT 'W' || n, '001', 'W' || n, timestamp '2024-01-01' + n * interval '1 minute',"
        " 'PW', 10, 1, '0000000001' FROM generate_series(1, {1}) n;"
        "INSERT INTO Requisition_Liberation (relh_pkey, relh_requ_fkey, relh_regi_date,"
        " relh_qtde_liberada, relh_qtde_pendente)"
        " SELECT 'L' || n || '-' || k, 'W' || n, timestamp '2024-02-01', 1.5 * k, 0"
        " FROM generate_series(1, {1}) n, generate_series(1, 2) k;"
        "ANALYZE;",
        kRequisitions, kWaiting));
    rs::ConsoleFilter all;
    all.site = "001";
    // The bare side prepares the SQL text the store itself builds, so the two console query cases
    // cannot drift apart when the store's SELECT changes.
    const rs::Statement st = rs::console_statement(all);
    bare = std::make_unique<bench_support::BareConnection>(g_requisition_params);
    bare->prepare("bare_console", st.sql);
    // The LEFT JOIN with COALESCE keeps a requisition without releases, with its whole quantity
    // pending. A W row gives 10.00 - 4.50 = 5.50.
    bare->prepare("bare_pending",
                  "SELECT r.requ_pkey, r.requ_docu_numb, r.requ_regi_date, TRUNC(r.requ_qtde, 2) -"
                  " TRUNC(COALESCE(SUM(l.relh_qtde_liberada), 0), 2) AS p FROM Requisition r LEFT"
                  " JOIN Requisition_Liberation l ON l.relh_requ_fkey = r.requ_pkey WHERE"
                  " r.requ_prod_fkey = $1 GROUP BY r.requ_pkey, r.requ_docu_numb,"
                  " r.requ_regi_date, r.requ_qtde ORDER BY r.requ_regi_date");
  }
  // Held by pointer because the connection can open only after the constructor body has created
  // the database.
  std::unique_ptr<bench_support::BareConnection> bare;
};

// The local static builds the data on the first call and reuses it afterwards. The database is
// selected on every call, since another fixture in the same process may have switched it; call
// this before touching Session().Connection().
RequisitionFixture& requisition_fixture() {
  static RequisitionFixture f;
  bench_support::use_database(g_requisition_params);
  return f;
}

rs::ConsoleFilter site_001() {
  rs::ConsoleFilter f;
  f.site = "001";
  return f;
}

void BM_RequisitionConsoleQuery20000(benchmark::State& state) {
  requisition_fixture();
  for (auto _ : state) {
    db::Recordset r = rs::open_console(Session().Connection(), site_001());
    // A short listing would look like a fast one, so the count turns it into an error.
    if (r.RecordCount() != kRequisitions) state.SkipWithError("not every requisition listed");
  }
}
BENCHMARK(BM_RequisitionConsoleQuery20000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RequisitionConsoleRefresh20000(benchmark::State& state) {
  requisition_fixture();
  // The host is declared before the form is fetched and outlives the unload at the end.
  ui_test::TestHost host;
  purchasing::frmProduct_Requisition_Maint& f =
      Forms().get<purchasing::frmProduct_Requisition_Maint>();
  f.Show();
  // Seeded dates begin on 2024-01-01 and run one minute apart to the middle of that month. A later
  // start date would drop them and fail the count below.
  f.drgCadastro.SetStartDate(std::nullopt);
  for (auto _ : state) {
    f.cmdRefreshGrid_Click();
    if (f.requisition_count() != kRequisitions) state.SkipWithError("not every requisition listed");
  }
  // The registry owns the form, so the reference f must not be used after this call.
  Forms().unload<purchasing::frmProduct_Requisition_Maint>();
}
BENCHMARK(BM_RequisitionConsoleRefresh20000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RequisitionConsoleQuery20000_BareSql(benchmark::State& state) {
  RequisitionFixture& f = requisition_fixture();
  // The single parameter is the site, the same value that site_001() gives the store.
  for (auto _ : state) f.bare->exec_and_read("bare_console", {"001"});
}
BENCHMARK(BM_RequisitionConsoleQuery20000_BareSql)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RequisitionReleaseList500(benchmark::State& state) {
  requisition_fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    // Only the store call lies between start and stop; the size check and the release of the rows
    // stay out of the percentile.
    p95.start();
    const auto rows = rs::waiting_for(Session().Connection(), "PW");
    p95.stop();
    if (rows.size() != static_cast<std::size_t>(kWaiting)) state.SkipWithError("rows missing");
  }
  p95.report(state);
}
BENCHMARK(BM_RequisitionReleaseList500)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_RequisitionReleaseList500_BareSql(benchmark::State& state) {
  RequisitionFixture& f = requisition_fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    // Same product and same measured span as the store's case, so the two percentiles compare
    // directly.
    f.bare->exec_and_read("bare_pending", {"PW"});
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_RequisitionReleaseList500_BareSql)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
