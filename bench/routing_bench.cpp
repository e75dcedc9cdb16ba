// The production registers' goals, each a ratio of two cases of one run:
// - the operations tree of 5,000 operations in a five-level classification, against the bare
//   SELECT of the same rows prepared through libpq: 1.5x, p95 under 500 ms;
// - a product's route of 20 steps copied to 100 other products (each target's route of that
//   group replaced), against the same DELETE and INSERT per target prepared through libpq in one
//   transaction: 2x.
// The copy replaces what it writes, so every iteration starts from the same rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "production/routings/critical_route_store.h"
#include "production/routings/operations_store.h"

namespace {

constexpr int kTargets = 100;

struct Fixture {
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    db::Connection& c = Session().Connection();
    c.execute_script(
        // 5,000 operations: 10 roots of 10 children of 10 of 5 of 1 (classification
        // 01.01.01.01.01).
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_id, oper_classification,"
        " oper_desc) SELECT 'OP' || n, n, lpad((1 + (n - 1) / 500)::text, 2, '0') || '.' ||"
        " lpad((1 + (n - 1) / 50 % 10)::text, 2, '0') || '.' || lpad((1 + (n - 1) / 5 % 10)::text,"
        " 2, '0') || '.' || lpad((1 + (n - 1) % 5)::text, 2, '0'), 'OPERAÇÃO ' || n FROM"
        " generate_series(1, 5000) n;"
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_ente, ouqu_code, ouqu_desc) VALUES"
        " ('010001', '01', '0001', 'PRENSA');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'T' || n, 'T' || n,"
        " 'Produto ' || n FROM generate_series(0, 100) n;"
        // T0's own route of 20 steps in group A; every target holds an older route of 5 steps.
        "INSERT INTO Process_Flow (prfl_pkey, prfl_child_prod_fkey, prfl_oper_code,"
        " prfl_oper_fkey, prfl_ouqu_fkey, prfl_tempo_padrao, prfl_grupo) SELECT 'S' || n, 'T0',"
        " n * 10, 'OP' || n, '010001', n, 'A' FROM generate_series(1, 20) n;"
        "INSERT INTO Process_Flow (prfl_child_prod_fkey, prfl_oper_code, prfl_oper_fkey,"
        " prfl_ouqu_fkey, prfl_tempo_padrao, prfl_grupo) SELECT 'T' || t, s * 10, 'OP' || s,"
        " '010001', s, 'A' FROM generate_series(1, 100) t, generate_series(1, 5) s;"
        "ANALYZE;");
    for (int n = 1; n <= kTargets; ++n) targets.push_back("T" + std::to_string(n));
  }
  db::ConnectionParams params;
  std::vector<std::string> targets;
};
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_OperationTree(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t rows = 0;
  bench_support::measure_against_statement(
      state, f.params,
      "SELECT oper_pkey, oper_classification, oper_desc, oper_bloqueio FROM"
      " Operations_And_Activities WHERE oper_classification IS NOT NULL ORDER BY"
      " oper_classification",
      {}, [&] { rows = production::routings::load_operation_tree("").size(); });
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OperationTree)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_RouteCopy(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::BareConnection b(f.params);
  b.prepare("remove",
            "DELETE FROM Process_Flow WHERE prfl_master_prod_fkey IS NULL AND"
            " prfl_child_prod_fkey = $1 AND prfl_grupo = 'A'");
  b.prepare("copy",
            "INSERT INTO Process_Flow (prfl_pkey, prfl_child_prod_fkey, prfl_regi_date,"
            " prfl_grupo, prfl_upda_cuse_fkey, prfl_upda_date, prfl_oper_code, prfl_oper_fkey,"
            " prfl_ouqu_fkey, prfl_tempo_padrao, prfl_orientacao_fabricacao) SELECT NEWID(), $1,"
            " now(), s.prfl_grupo, '0000000001', now(), s.prfl_oper_code, s.prfl_oper_fkey,"
            " s.prfl_ouqu_fkey, s.prfl_tempo_padrao, s.prfl_orientacao_fabricacao FROM"
            " Process_Flow s WHERE s.prfl_master_prod_fkey IS NULL AND s.prfl_child_prod_fkey ="
            " 'T0' AND s.prfl_grupo = 'A' ORDER BY s.prfl_oper_code");
  std::int64_t copied = 0;
  bench_support::measure_against_bare(
      state, [&] { copied = production::routings::copy_route_to("T0", "A", f.targets, ""); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        for (const std::string& target : f.targets) {
          PQclear(b.exec("remove", {target.c_str()}, PGRES_COMMAND_OK));
          PQclear(b.exec("copy", {target.c_str()}, PGRES_COMMAND_OK));
        }
        b.command("COMMIT");
        return bench_support::ms_since(t0);
      });
  state.counters["steps_per_target"] = static_cast<double>(copied);
}
BENCHMARK(BM_RouteCopy)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
