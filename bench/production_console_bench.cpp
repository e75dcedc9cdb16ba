// The production order console's goals, each the ratio of a view's load on the console (the
// statement, the grid bound and dressed, the layout restored, the totals) to the same
// statement prepared through libpq and read whole, in one run:
// - the programmings view over 5,000 programmings: goal 1.5x, p95 under 2 s;
// - the analytic view over 20,000 component lines: goal 1.5x, p95 under 2 s;
// - the appointments view over 20,000 appointments: goal 1.5x, p95 under 1 s.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "production/console/console_store.h"
#include "production/console/frmOP_Maintenance.h"
#include "production/production_services.h"

namespace {

struct Fixture {
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    production::install_production_services();
    Session().Connection().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('MP', 'Matéria-prima'),"
        " ('WIP', 'Processo'), ('PA', 'Acabados');"
        "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F', 'Própria');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey,"
        " prod_peso_liquido) SELECT 'C' || n, 'C' || n, 'Componente ' || n, 'F', 1 FROM"
        " generate_series(1, 500) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey,"
        " prod_peso_liquido) VALUES ('P', 'P', 'Produto', 'F', 2);"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'C' || n, 'MP', 1000, 10 FROM generate_series(1, 500) n;"
        "INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia) VALUES ('T', 'Operador');"
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_desc, ouqu_custo_hora) VALUES ('E', 'Prensa',"
        " 80);"
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc) VALUES ('A', 'Corte');"
        // 2,000 orders of 10 lines, 2 or 3 programmings each (5,000), 4 appointments per
        // programming (20,000).
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
        " pror_regi_date, pror_mp_almx_fkey, pror_wip_almx_fkey, pror_pa_almx_fkey) SELECT"
        " 'O' || n, lpad(n::text, 10, '0'), 'P', 10, '2024-03-01'::timestamp + n * interval '1"
        " minute', 'MP', 'WIP', 'PA' FROM generate_series(1, 2000) n;"
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_estrutura, poit_qty_requisitado) SELECT 'O' || n || '-' || j, 'O' || n, 'C' ||"
        " ((n + j) % 500 + 1), 1, 10 FROM generate_series(1, 2000) n, generate_series(1, 10) j;"
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty,"
        " prom_qty_sequencia, prom_qty_produzido, prom_regi_date) SELECT 'M' || n || '-' || j, 'O'"
        " || n, 4, j::text, 2, '2024-03-02' FROM generate_series(1, 2000) n, generate_series(1,"
        " 3) j WHERE j < 3 OR n <= 1000;"
        "INSERT INTO Production_Order_Moviment_History (prhy_prom_fkey, prhy_prod_fkey,"
        " prhy_saldo_utilizado, prhy_custo) SELECT prom_pkey, 'C1', 2, 3 FROM"
        " Production_Order_Moviment;"
        "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_tcpr_fkey,"
        " prmd_ouqu_fkey, prmd_oper_fkey, prmd_prod_fkey, prmd_apon_date, prmd_qtde,"
        " prmd_tempo_producao, prmd_tempo_retrabalho, prmd_tempo_setup,"
        " prmd_tempo_producao_padrao) SELECT prom_pkey || '-' || k, prom_pkey, 'T', 'E', 'A', 'P',"
        " '2024-03-03'::timestamp + k * interval '1 hour', 2, 30, 0, 5, 12 FROM"
        " Production_Order_Moviment, generate_series(1, 4) k;"
        "ANALYZE");
  }
  db::ConnectionParams params;
  ui_test::TestHost host;
};
Fixture& fixture() {
  static Fixture f;
  return f;
}

// The view's statement against the same statement prepared through libpq, run as the console
// runs its views (no compilation to machine code, memory for the sort).
void measure(benchmark::State& state, const std::string& sql, const std::vector<db::Value>& values,
             const std::function<void()>& ours) {
  bench_support::BareConnection bare(fixture().params);
  bare.command("SET jit = off");
  bare.command("SET work_mem = '64MB'");
  bare.prepare("view", sql);
  std::vector<std::string> texts;
  for (const db::Value& v : values) texts.push_back(v.text_or_empty());
  std::vector<const char*> bound;
  for (const std::string& t : texts) bound.push_back(t.c_str());
  bench_support::measure_against_bare(state, ours, [&] {
    const auto t0 = std::chrono::steady_clock::now();
    bare.exec_and_read("view", bound);
    return bench_support::ms_since(t0);
  });
}

production::frmOP_Maintenance& console() {
  static production::frmOP_Maintenance* f = [] {
    auto* c = new production::frmOP_Maintenance;
    c->Load();
    c->cboPosicao.SetListIndex(0);
    return c;
  }();
  return *f;
}

void BM_Programmings(benchmark::State& state) {
  fixture();
  production::frmOP_Maintenance& c = console();
  const production::console::Clause clause =
      c.Montar_Filtro(production::console::View::Programmings);
  measure(state, production::console::programming_sql(clause), clause.params(),
          [&] { c.Carregar_Programacoes(); });
  state.counters["rows"] = c.rptOP_Prog.Records().Count();
}
BENCHMARK(BM_Programmings)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Analytic(benchmark::State& state) {
  fixture();
  production::frmOP_Maintenance& c = console();
  const production::console::Clause clause = c.Montar_Filtro(production::console::View::Analytic);
  measure(state, production::console::analytic_sql(clause), clause.params(),
          [&] { c.Carregar_Analitico(); });
  state.counters["rows"] = c.rptOP_Anal.Records().Count();
}
BENCHMARK(BM_Analytic)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_Appointments(benchmark::State& state) {
  fixture();
  production::frmOP_Maintenance& c = console();
  const production::console::Clause orders =
      c.Montar_Filtro(production::console::View::Appointments);
  const production::console::Clause appointments = c.Montar_Filtro_Apontamento();
  measure(state, production::console::appointment_sql(orders, appointments, false),
          production::console::where_params(orders, appointments),
          [&] { c.Carregar_Apontamentos(); });
  state.counters["rows"] = c.rptOP_Apon.Records().Count();
}
BENCHMARK(BM_Appointments)->Unit(benchmark::kMillisecond)->Iterations(8);

}  // namespace

BENCHMARK_MAIN();
