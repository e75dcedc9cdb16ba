// The Quenda sales summary, each figure against the same work done bare in the same run:
// - opening over 100,000 orders, of which 1,000 need their sellers' shares put right: within
//   1.5x (ratio) of the two correcting UPDATEs prepared in libpq in one transaction, p95 under
//   1 s;
// - the sales page's refresh (the monthly chart and the order list with its purchase status
//   and profitability) over the 5,000 orders of the month: p95 under 2 s;
// - the order list alone: within 1.5x (ratio) of a bare SELECT of the month's orders with
//   their items' values and profitability rows, prepared in libpq;
// - the budget list of 5,000 budgets with their value and latest follow-up: within 1.5x (ratio)
//   of the same LATERAL SELECT prepared in libpq, p95 under 500 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "custom/quenda/summary/quenda_summary_store.h"
#include "custom/screens/quenda/summary/frmResumo_QUENDA.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

using bench_support::ms_since;

// Connection parameters of the database that fixture() creates. They are empty until its first
// call, so a benchmark must call fixture() before it opens a BareConnection or passes them to
// measure_against_statement.
db::ConnectionParams g_params;
// Set as the last step of the build, after the script has run, so that a build which ends in an
// exception leaves it false and the next call starts again with a new database.
bool g_ready = false;

// Builds the data on the first call and reuses it for the later benchmarks of the same process,
// which therefore share one database and see what earlier ones committed. The build goes through
// the session's connection, so the session has to be pointed at the new database and signed in
// before the script runs.
void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    // Orders 1 to 5,000 fall on the first 14 days of the month and hold two items of 2 x 25 each,
    // which gives the 100 stored as the order's value. Every third order has a second seller with
    // shares 60 and 40, the others 100 and 0, so the shares start out right. Items and
    // profitability rows exist for the month's orders alone; the older ones just make the table
    // large. A budget has three items of 2 x 30, 180 in total, and two follow-ups one hour apart.
    Session().Connection().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_gera_nota)"
        " VALUES ('010001', '0001', 'VENDA', 1, 1);"
        "INSERT INTO Employee (empl_pkey, empl_desc) SELECT 'S' || n, 'VENDEDOR ' || n FROM"
        " generate_series(1, 20) n;"
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_free_metas, sell_meta_mes_5) SELECT"
        " 'S' || n, 'VENDEDOR ' || n, 1, 10000 FROM generate_series(1, 20) n;"
        "UPDATE VOQ_User SET cuse_bom_dia_vendas = 1, cuse_empl_fkey = 'S1',"
        " cuse_alternar_filial = 1;"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia) SELECT '01' || lpad(n::text, 6,"
        " '0'), lpad(n::text, 6, '0'), 'CLIENTE ' || n FROM generate_series(1, 500) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey) SELECT 'P' ||"
        " n, 'C' || n, 'PRODUTO ' || n, CASE WHEN n % 2 = 0 THEN '01010101' END FROM"
        " generate_series(1, 200) n;"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_confirmado_data) VALUES ('B1', '2024-05-01');"
        // 5,000 orders of the month (a third with a second seller), 95,000 older ones.
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_regi_date, vivi_sell_fkey,"
        " vivi_sell2_fkey, vivi_sell_1_participacao_perc, vivi_sell_2_participacao_perc,"
        " vivi_cust_fkey, vivi_moty_fkey, vivi_valu) SELECT 'V' || n, lpad(n::text, 10, '0'),"
        " CASE WHEN n <= 5000 THEN '2024-05-01'::timestamp + (n % 14) * interval '1 day' ELSE"
        " '2020-01-01' END, 'S' || (1 + n % 20), CASE WHEN n % 3 = 0 THEN 'S' || (1 + (n + 7) %"
        " 20) END, CASE WHEN n % 3 = 0 THEN 60 ELSE 100 END, CASE WHEN n % 3 = 0 THEN 40 ELSE 0"
        " END, '01' || lpad((1 + n % 500)::text, 6, '0'), '010001', 100 FROM generate_series(1,"
        " 100000) n;"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
        " seli_qty, seli_qty_total, seli_qty_cancelado, seli_unit_pric) SELECT 'I' || n || '-' ||"
        " k, 'V' || n, k, 'P' || (1 + (n + k) % 200), 2, 2, 0, 25 FROM generate_series(1, 5000)"
        " n, generate_series(1, 2) k;"
        "INSERT INTO Report_Quenda_Rentabilidade (rpar_vivi_fkey, rpar_seli_fkey, rpar_sell_fkey,"
        " rpar_prod_fkey, rpar_buyo_fkey, rpar_buoi_fkey, rpar_venda_total_vp,"
        " rpar_compra_total_vp, rpar_valor_rt_rateado) SELECT seli_vivi_fkey, seli_pkey,"
        " vivi_sell_fkey, seli_prod_fkey, CASE WHEN seli_orde = 1 THEN 'B1' END, CASE WHEN"
        " seli_orde = 1 THEN 'B1' END, 50, 30, 1 FROM Sell_Order_Iten JOIN Sell_Order ON"
        " seli_vivi_fkey = vivi_pkey;"
        "INSERT INTO Budget_Position (bupo_pkey, bupo_code, bupo_desc) SELECT 'P' || n, n::text,"
        " 'POSICAO ' || n FROM generate_series(1, 8) n;"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_regi_date,"
        " sebu_cust_fkey, sebu_sell_fkey, sebu_moty_fkey, sebu_bupo_fkey) SELECT 'E' || n,"
        " lpad(n::text, 10, '0'), '2024-05-01'::timestamp + (n % 14) * interval '1 day', '01' ||"
        " lpad((1 + n % 500)::text, 6, '0'), 'S' || (1 + n % 20), '010001', 'P' || (1 + n % 8)"
        " FROM generate_series(1, 5000) n;"
        "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_prod_fkey, sebi_qty,"
        " sebi_qty_total, sebi_unit_pric) SELECT 'EI' || n || '-' || k, 'E' || n, 'P' || (1 + (n"
        " + k) % 200), 2, 2, 30 FROM generate_series(1, 5000) n, generate_series(1, 3) k;"
        "INSERT INTO Sell_Order_Budget_History (sbpo_sebu_fkey, sbpo_regi_date,"
        " sbpo_data_proxima_acao) SELECT 'E' || n, '2024-05-01'::timestamp + k * interval '1"
        " hour', '2024-06-01'::timestamp + k * interval '1 day' FROM generate_series(1, 5000) n,"
        " generate_series(1, 2) k;"
        "ANALYZE;");
    // The script ends with ANALYZE, which gives PostgreSQL real row counts to plan with before the
    // first measurement.
    g_ready = true;
  }
  // Repeated on later calls, since the session is shared state and a benchmark must not depend on
  // where the previous one left it.
  bench_support::use_database(g_params);
  // Assigned after use_database, so this name stands whatever the switch did to the session.
  Session().Database = "QUENDA_CAMBUI";
}

// 1,000 orders without a second seller given wrong shares again, untimed.
constexpr const char* kSpoil =
    "UPDATE Sell_Order SET vivi_sell_1_participacao_perc = 90, vivi_sell_2_participacao_perc ="
    " 10 WHERE vivi_sell2_fkey IS NULL AND vivi_pkey IN (SELECT 'V' || n FROM"
    " generate_series(10001, 11500) n)";

// Times the two sides in turn inside one loop, so that both meet the same state of the server. The
// sides commit their corrections, hence the wrong shares are put back before each of them. The
// library's own timer is not paused, so its time column also covers the spoiling and the bare
// side; the counters carry the comparison.
void BM_QuendaSummary_OpeningFixes100k(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  // Restricted to rows whose share differs from 100, so right orders are read but not rewritten.
  bare.prepare("first",
               "UPDATE Sell_Order SET vivi_sell_1_participacao_perc = 100 WHERE vivi_sell2_fkey IS"
               " NULL AND vivi_emitente_comissao_cust_fkey IS NULL AND"
               " vivi_sell_1_participacao_perc <> 100");
  // Meets the same 1,000 orders as the first statement, since kSpoil sets both shares: 90 goes
  // back to 100 there and 10 back to 0 here. Each of those rows is thus written twice per
  // transaction.
  bare.prepare("second",
               "UPDATE Sell_Order SET vivi_sell_2_participacao_perc = 0 WHERE vivi_sell2_fkey IS"
               " NULL AND vivi_sell_2_participacao_perc <> 0");
  bench_support::Percentile p95;
  // Sums over the iterations, from which the ratio and the mean are taken after the loop.
  double ours_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    // Keys 10001 to 11500 are 1,500 orders, of which 500 are multiples of three and have a second
    // seller; the remaining 1,000 get wrong shares. They are older orders, so the month's list is
    // left as it was. This runs before the clocks start.
    Session().Connection().execute(kSpoil);
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(custom::quenda_summary::fix_seller_shares(Session().Connection()));
    ours_ms += ms_since(t0);
    p95.stop();
    // The call above has just corrected the orders. Without a second spoiling the bare statements
    // would find no row to write and look far too fast.
    Session().Connection().execute(kSpoil);
    t0 = std::chrono::steady_clock::now();
    // BEGIN and COMMIT lie inside the measured span because the commit is part of what the
    // correction costs.
    bare.command("BEGIN");
    PQclear(bare.exec("first", {}, PGRES_COMMAND_OK));
    PQclear(bare.exec("second", {}, PGRES_COMMAND_OK));
    bare.command("COMMIT");
    bare_ms += ms_since(t0);
  }
  // Ratio of the totals, not the mean of the single ratios, so a slow iteration weighs by its real
  // time: 300 ms against 200 ms in total gives 1.5 however the single runs were spread.
  state.counters["ratio"] = ours_ms / bare_ms;
  state.counters["bare_ms"] = bare_ms / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_QuendaSummary_OpeningFixes100k)->Iterations(10)->Unit(benchmark::kMillisecond);

// Pins the clock to the twentieth of the month that the fixture fills, so the screen's date boxes
// do not depend on the day the benchmark is run. The caller must keep the returned pointer for as
// long as it uses the form. The session's connection is handed over too, so fixture() has to have
// run before.
std::unique_ptr<voq::test::ClockPin> pinned() {
  return std::make_unique<voq::test::ClockPin>(
      vb::DateTime::from_parts(2024, 5, 20, 10, 0, 0),
      std::initializer_list<db::Connection*>{&Session().Connection()});
}

// The host and the pinned clock come before the form is fetched and shown, so the form meets both
// from its start. Showing it is left out of the percentile, which takes in the refreshes alone.
void BM_QuendaSummary_SalesRefresh5000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto clock = pinned();
  custom::frmResumo_QUENDA& f = Forms().get<custom::frmResumo_QUENDA>();
  f.Show();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    // Goes through the button as a user would, so the event handling is part of the time.
    f.cmdVendas_Refresh.user_click();
    p95.stop();
    benchmark::DoNotOptimize(f.rptL1.Records().Count());
  }
  // Reported beside the times so that a fast run over an empty or shortened list can be told from
  // a real one.
  state.counters["rows"] = f.rptL1.Records().Count();
  p95.report(state);
  // Unloaded by hand because the form belongs to the registry and would otherwise outlive the host
  // and the clock, which are locals of this function.
  Forms().unload<custom::frmResumo_QUENDA>();
}
BENCHMARK(BM_QuendaSummary_SalesRefresh5000)->Iterations(10)->Unit(benchmark::kMillisecond);

// The argument chooses how much of our side is measured against the same statement. Comparing the
// two runs shows how much of the time goes into filling the panel and how much into the query.
void BM_QuendaSummary_OrderList5000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto clock = pinned();
  custom::frmResumo_QUENDA& f = Forms().get<custom::frmResumo_QUENDA>();
  f.Show();
  // Read from the date boxes once, before the measurement, so both variants work with the same
  // filter and reading the controls costs them nothing.
  const custom::quenda_summary::SalesFilter filter = f.sales_filter(f.dtpL1_Inicio, f.dtpL1_Fim);
  // The end of the range is exclusive: the start of day 21 takes in the whole of day 20, the
  // pinned day. The fixture's orders end on day 14, so all 5,000 are inside. The subqueries sum
  // per order, which keeps one row per order although it has two items and two profitability rows.
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT vivi_docu_numb, TRIM(sell_alia), TRIM(cust_alia), (SELECT SUM(seli_unit_pric *"
      " seli_qty) FROM Sell_Order_Iten WHERE seli_vivi_fkey = vivi_pkey), (SELECT"
      " SUM(rpar_venda_total_vp) FROM Report_Quenda_Rentabilidade WHERE rpar_vivi_fkey ="
      " vivi_pkey), vivi_pkey FROM Sell_Order JOIN Customer ON vivi_cust_fkey = cust_pkey JOIN"
      " Seller ON vivi_sell_fkey = sell_pkey WHERE vivi_regi_date >= $1::timestamp AND"
      " vivi_regi_date < $2::timestamp AND vivi_moty_fkey = '010001' ORDER BY 4",
      {db::Value("2024-05-01"), db::Value("2024-05-21")}, [&] {
        if (state.range(0) == 0)
          f.Carregar_Vendas_Sintetico(filter);
        else
          benchmark::DoNotOptimize(custom::quenda_summary::open_sales_list(
              custom::quenda_summary::SalesList::Orders, filter));
      });
  state.counters["rows"] = f.rptL1.Records().Count();
  Forms().unload<custom::frmResumo_QUENDA>();
}
// 0: the list as the panel shows it; 1: its query alone.
BENCHMARK(BM_QuendaSummary_OrderList5000)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Like the order list, but with the filter taken from the second pair of date boxes and with the
// list filled on the form in each run.
void BM_QuendaSummary_BudgetList5000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto clock = pinned();
  custom::frmResumo_QUENDA& f = Forms().get<custom::frmResumo_QUENDA>();
  f.Show();
  const custom::quenda_summary::SalesFilter filter = f.sales_filter(f.dtpR1_Inicio, f.dtpR1_Fim);
  // The first LATERAL adds up a budget's items, the second takes its newest follow-up. The
  // follow-up entered two hours into the first day beats the one entered an hour earlier, so its
  // next action, two days after the base day, is the one returned. LEFT JOIN with ON TRUE keeps
  // budgets that have no items or no follow-up, and COALESCE then gives 0 and a far future date,
  // which sorts them last within their position.
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT TRIM(sell_alia), COALESCE(bupo_desc, '<SEM POSIÇÃO>'), sebu_docu_numb,"
      " sebu_regi_date, cust_code || '-' || TRIM(cust_alia), COALESCE(t.total, 0),"
      " COALESCE(h.next, '2100-01-01'::timestamp) FROM Sell_Order_Budget LEFT JOIN Seller ON"
      " sebu_sell_fkey = sell_pkey JOIN Customer ON sebu_cust_fkey = cust_pkey JOIN"
      " Moviment_Type ON sebu_moty_fkey = moty_pkey LEFT JOIN Budget_Position ON sebu_bupo_fkey ="
      " bupo_pkey LEFT JOIN LATERAL (SELECT SUM(sebi_qty * sebi_unit_pric) AS total FROM"
      " Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = sebu_pkey) t ON TRUE LEFT JOIN LATERAL"
      " (SELECT sbpo_data_proxima_acao AS next FROM Sell_Order_Budget_History WHERE"
      " sbpo_sebu_fkey = sebu_pkey ORDER BY sbpo_regi_date DESC LIMIT 1) h ON TRUE WHERE"
      " sebu_regi_date >= $1::timestamp AND sebu_regi_date < $2::timestamp AND moty_venda = 1"
      " ORDER BY 2, 7",
      {db::Value("2024-05-01"), db::Value("2024-05-21")},
      [&] { f.Carregar_Orc_Lista_Sint(filter, {}); });
  state.counters["rows"] = f.rptR1.Records().Count();
  Forms().unload<custom::frmResumo_QUENDA>();
}
BENCHMARK(BM_QuendaSummary_BudgetList5000)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main and runs the benchmarks registered above, so this source has to be linked as a
// program of its own.
BENCHMARK_MAIN();
