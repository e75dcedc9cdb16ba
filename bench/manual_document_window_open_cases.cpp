// The stand-alone manual document window's opening: its lists, defaults and grids, under
// 500 ms at the 95th percentile, reported against the bare libpq SELECTs of the lists it fills
// (movement types, warehouses, branches, histories, freight modes) in the same run.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/manual_window/frmManual_Document_MDIFree.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

// Opens the window repeatedly on a small database and, after each opening, reads the same lists
// through prepared statements on a separate connection. Registers and statements are set up before
// the loop, so neither side pays for them in its figure.
void BM_OpeningTheStandAloneWindow(benchmark::State& state) {
  ui_test::TestHost host;
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  bench_support::order_entry_registers(1, 10, "W1");
  // Both flags go on for each movement type because the types list filters on them, leaving
  // moty_stat as its only other condition. The series adds fifty histories coded 001 to 050, and
  // ANALYZE refreshes the planner's statistics after these writes.
  Session().Connection().execute_script(
      "UPDATE Moviment_Type SET moty_gera_nota = 1, moty_inclusao_manual = 1;"
      "INSERT INTO Historicos_Fiscais (hifs_code, hifs_nome, hifs_desc) SELECT"
      " lpad(n::text, 3, '0'), 'HISTORICO ' || n, 'texto ' || n FROM generate_series(1, 50) n;"
      "ANALYZE;");
  bench_support::BareConnection bare(params);
  // Each pair is a statement name and its SQL; the name prepares the statement below and runs it
  // inside the loop.
  const char* const lists[][2] = {
      {"types",
       "SELECT moty_code, upper(moty_desc::text), moty_venda, moty_devo, moty_devo_compra FROM"
       " Moviment_Type WHERE moty_stat = 0 AND moty_gera_nota = 1 AND moty_inclusao_manual = 1"
       " ORDER BY moty_desc"},
      {"warehouses", "SELECT almx_pkey, almx_desc, almx_terceiros FROM Almoxarifados"},
      {"branches", "SELECT site_code, site_desc FROM Site ORDER BY site_code"},
      {"histories",
       "SELECT hifs_code, hifs_nome, hifs_desc, hifs_id FROM Historicos_Fiscais WHERE"
       " btrim(COALESCE(hifs_code::text, '')) <> '' ORDER BY hifs_code"},
      {"freight", "SELECT stfrt_id, stfrt_nome FROM SPED_Tipo_Frete ORDER BY stfrt_id"}};
  for (const auto& l : lists) bare.prepare(l[0], l[1]);
  bench_support::Percentile p95;
  double ours_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    invoicing::open_manual_document_window();
    ours_ms += bench_support::ms_since(t0);
    p95.stop();
    // Unloading makes the next pass open the window from the start. It sits between the two
    // measurements, so its cost falls in neither ours_ms nor bare_ms.
    Forms().unload<invoicing::frmManual_Document_MDIFree>();
    const auto t1 = std::chrono::steady_clock::now();
    for (const auto& l : lists) bare.exec_and_read(l[0], {});
    bare_ms += bench_support::ms_since(t1);
  }
  state.counters["ratio"] = ours_ms / bare_ms;
  state.counters["bare_ms"] = bare_ms / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_OpeningTheStandAloneWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
