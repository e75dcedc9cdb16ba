// The Quenda batch invoicing job's own work on a delivery schedule of 50 items, each figure
// against the same work done bare in the same run: the stock check and the releases of the
// schedule's quantities (the items locked, the order's releases cleared, the schedule's set)
// within 1.5x (counter ratio) of the same statements prepared in libpq in one transaction.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "custom/specific/quenda_invoicing_store.h"

namespace {

using bench_support::ms_since;

// Empty until fixture() has run, so a bare connection may be opened from it only after that call.
db::ConnectionParams g_params;

// The flag makes the database and its rows a one-time cost; later calls return at once and work on
// the same order and schedule.
void fixture() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  g_params = bench_support::new_database();
  bench_support::use_database(g_params);
  bench_support::sign_in();
  // The order has 60 items but the schedule lists only 50, so a release clears 60 rows and sets
  // 50. Each item has 10 ordered with nothing cancelled or invoiced, and 100 in stock against 2
  // scheduled, so no item is short and all 50 qualify for release.
  Session().Connection().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site) VALUES ('AG1', '0000000500',"
      " '001');"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
      " seli_almx_fkey, seli_qty, seli_qty_cancelado, seli_qty_faturado) SELECT 'AG1-' || n,"
      " 'AG1', n, 'P' || n, 'AAAAAAAA-0000-0000-0000-000000000001', 10, 0, 0 FROM"
      " generate_series(1, 60) n;"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
      " stoc_lock_qty) SELECT 'P' || n, 'AAAAAAAA-0000-0000-0000-000000000001', '0', 100, 0"
      " FROM generate_series(1, 60) n;"
      "INSERT INTO Quenda_Umov_Agenda (auge_id, auge_vivi_fkey) VALUES (1, 'AG1');"
      "INSERT INTO Quenda_Umov_Agenda_Item (augi_auge_id, augi_seli_fkey, augi_cf_quantidade)"
      " SELECT 1, 'AG1-' || n, 2 FROM generate_series(1, 50) n;"
      "ANALYZE;");
}

void BM_Quenda_ScheduleRelease50(benchmark::State& state) {
  fixture();
  db::Connection& conn = Session().Connection();
  namespace qs = custom::quenda_invoicing_store;
  // A connection of its own keeps the bare statements out of conn.statements_run().
  bench_support::BareConnection bare(g_params);
  // Counts the items whose stock would go below zero; here 100 + 0 - 2 = 98, so the count is 0.
  bare.prepare("short",
               "SELECT count(*) FROM Quenda_Umov_Agenda_Item g JOIN Sell_Order_Iten i ON"
               " i.seli_pkey = g.augi_seli_fkey JOIN Stock s ON s.stoc_prod_fkey ="
               " i.seli_prod_fkey AND s.stoc_almx_fkey = i.seli_almx_fkey WHERE"
               " g.augi_auge_id = $1::bigint AND s.stoc_actu_qty + s.stoc_lock_qty -"
               " g.augi_cf_quantidade < 0");
  bare.prepare("clear",
               "UPDATE Sell_Order_Iten SET seli_qty_faturar = 0, seli_qty_conferido = 0 WHERE"
               " seli_vivi_fkey = $1");
  // Must run after "clear", which works on the whole order and would otherwise reset the
  // quantities set here. The last condition skips items with nothing left to invoice; here 10 > 0
  // + 0 holds.
  bare.prepare("release",
               "UPDATE Sell_Order_Iten i SET seli_qty_faturar = g.augi_cf_quantidade,"
               " seli_qty_conferido = g.augi_cf_quantidade FROM Quenda_Umov_Agenda_Item g"
               " WHERE g.augi_seli_fkey = i.seli_pkey AND g.augi_auge_id = $1::bigint AND"
               " i.seli_qty > i.seli_qty_cancelado + i.seli_qty_faturado");
  bench_support::Percentile p95;
  double ours_ms = 0, bare_ms = 0;
  long statements = 0;
  for (auto _ : state) {
    // The counter is cumulative, so the iteration's share is the difference from this reading.
    const long before = conn.statements_run();
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    // The stock check is part of the measured work, and its result also proves that the seeded
    // stock still covers the schedule.
    if (qs::short_items(conn, 1) != 0) state.SkipWithError("short stock");
    qs::release_schedule(conn, "AG1", 1);
    ours_ms += ms_since(t0);
    p95.stop();
    statements += conn.statements_run() - before;
    t0 = std::chrono::steady_clock::now();
    bare.command("BEGIN");
    PQclear(bare.exec("short", {"1"}, PGRES_TUPLES_OK));
    PQclear(bare.exec("clear", {"AG1"}, PGRES_COMMAND_OK));
    PQclear(bare.exec("release", {"1"}, PGRES_COMMAND_OK));
    // Both sides update the same item rows. The commit frees their locks before the next
    // iteration's release on the session's connection, which would otherwise wait for them.
    bare.command("COMMIT");
    bare_ms += ms_since(t0);
  }
  // A ratio of the summed times, not a mean of ratios, so one odd iteration weighs only by its
  // duration.
  state.counters["ratio"] = bare_ms > 0 ? ours_ms / bare_ms : 0;
  state.counters["statements"] = static_cast<double>(statements) / state.iterations();
  p95.report(state);
}
BENCHMARK(BM_Quenda_ScheduleRelease50)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
