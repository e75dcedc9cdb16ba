// The release form's lines of an order of 100 items among 1,000,000 order items: each line's
// product released over every order and its physical stock, against one grouped query of the
// same figures. Goal: within 2x of the query and under 500 ms.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "invoicing/release/release_store.h"
#include "platform/db/connection.h"

namespace {

constexpr int kItems = 1000000, kProducts = 10000;

void prepare() {
  static const bool ready = [] {
    bench_support::use_database(bench_support::new_database());
    bench_support::sign_in();
    Session().Connection().execute_script(
        "INSERT INTO Product (prod_pkey) SELECT 'P' || g FROM generate_series(1, 10000) g;"
        "INSERT INTO Sell_Order (vivi_pkey) SELECT 'V' || g FROM generate_series(0, 9999) g;"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_qty_faturar, seli_unit_pric, seli_orde) SELECT 'I' || g, 'V' || (g % 10000),"
        " 'P' || (1 + (g::bigint * 7919) % 10000), 10, 1, 5, g FROM generate_series(1, 1000000) g;"
        "ANALYZE Sell_Order_Iten;");
    return true;
  }();
  (void)ready;
}

void BM_ReleaseLines_100Items(benchmark::State& state) {
  prepare();
  // One read before the timing, as the baseline prepares its statement before its loop: the
  // connection's first touch of the tables and plans is not the form's steady cost.
  benchmark::DoNotOptimize(invoicing::release::read_lines("V0", false, false, false));
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    benchmark::DoNotOptimize(invoicing::release::read_lines("V0", false, false, false));
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_ReleaseLines_100Items)->Unit(benchmark::kMillisecond)->Iterations(10);

// The baseline: the order's lines with their products' released totals, one grouped query.
void BM_Baseline_ReleaseGroupedQuery(benchmark::State& state) {
  prepare();
  bench_support::BareConnection bare(Session().Connection().params());
  bare.prepare("lines",
               "SELECT i.seli_pkey, i.seli_qty, t.released FROM Sell_Order_Iten i JOIN"
               " (SELECT r.seli_prod_fkey, sum(r.seli_qty_faturar) AS released FROM"
               " Sell_Order_Iten r WHERE r.seli_prod_fkey IN (SELECT seli_prod_fkey FROM"
               " Sell_Order_Iten WHERE seli_vivi_fkey = $1) GROUP BY r.seli_prod_fkey) t"
               " ON t.seli_prod_fkey = i.seli_prod_fkey WHERE i.seli_vivi_fkey = $1"
               " ORDER BY i.seli_orde");
  for (auto _ : state) bare.exec_and_read("lines", {"V0"});
}
BENCHMARK(BM_Baseline_ReleaseGroupedQuery)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
