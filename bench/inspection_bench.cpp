// The inspection's goals, each a ratio of two cases of one run:
// - the check list of a unit, 100 checks ticked from a profile, in one query with the profile
//   beside each check, against the same join prepared through libpq: goal 1.5x, p95 under
//   150 ms;
// - the uniqueness checks of a seal and of a cylinder number among 20,000 units: p95 under
//   50 ms each, against the same look-ups prepared through libpq;
// - saving a unit with 30 checks (lock, update, answers replaced) against the same statements
//   prepared through libpq in one transaction: goal 2x;
// - a separation of 500 units of one item against 500 inserts prepared through libpq in one
//   transaction: goal 2x.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "services/inspection/separation_store.h"
#include "services/inspection/unit_store.h"

namespace {

namespace ins = services::inspection;

struct Fixture {
  Fixture() : params(init()), bare(params) {
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_previsao_atendimento) SELECT 'OS' || n,"
        " lpad(n::text, 10, '0'), '2025-03-10' FROM generate_series(1, 200) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('PQS', 'EX0001',"
        " 'EXTINTOR PQS');"
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc) VALUES ('ATV', 'RECARGA');"
        "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey,"
        " osrt_qtde_retirada) SELECT 'IT' || n, 'OS' || n, 'PQS', 100 FROM"
        " generate_series(1, 200) n;"
        "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey,"
        " osrs_oper_fkey, osrs_vivi, osrs_num_cilindro, osrs_num_patrimonio) SELECT 'U' || n,"
        " 'OS' || (n % 200 + 1), 'IT' || (n % 200 + 1), 'ATV', 'V' || n, 'C' || n, 'P' || n"
        " FROM generate_series(1, 20000) n;"
        "INSERT INTO Extin_Tipo_Agente_Extintor (tage_pkey, tage_desc) VALUES ('PQS', 'PÓ');"
        "INSERT INTO Check_List_Verificacoes (chvr_pkey, chvr_desc, chvr_uso_extintor) SELECT"
        " lpad(n::text, 3, '0'), 'Verificação ' || n, 1 FROM generate_series(1, 100) n;"
        "INSERT INTO Extin_Perfis_Verificacoes (expv_tage_fkey, expv_oper_fkey, expv_aprovado,"
        " expv_chvr_fkey) SELECT 'PQS', 'ATV', 1, lpad(n::text, 3, '0') FROM"
        " generate_series(1, 100, 3) n;"
        "INSERT INTO OS (oser_pkey, oser_docu_numb) VALUES ('SEP', 'SEP');"
        "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey,"
        " osrt_qtde_retirada) SELECT 'SEP' || n, 'SEP', 'PQS', 500 FROM generate_series(1, 40) n;"
        "ANALYZE");
    bare.prepare("checks",
                 "SELECT c.chvr_pkey, c.chvr_desc, p.expv_chvr_fkey IS NOT NULL FROM"
                 " Check_List_Verificacoes c LEFT JOIN Extin_Perfis_Verificacoes p ON"
                 " p.expv_chvr_fkey = c.chvr_pkey AND p.expv_tage_fkey = $1 AND p.expv_oper_fkey"
                 " = $2 AND p.expv_aprovado = 1 WHERE c.chvr_uso_extintor = 1 ORDER BY"
                 " c.chvr_desc, c.chvr_pkey");
    bare.prepare("lock", "SELECT 1 FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = $1 FOR UPDATE");
    bare.prepare("update",
                 "UPDATE OS_Itens_Retirada_Detail SET osrs_vivi = $2, osrs_aprovado = 1,"
                 " osrs_tara = 7.5, osrs_obs_cilindro = 'ok' WHERE osrs_pkey = $1");
    bare.prepare("clear",
                 "DELETE FROM OS_Itens_Retirada_Detail_Verificacoes WHERE"
                 " oirv_osrs_fkey = $1");
    bare.prepare("answer",
                 "INSERT INTO OS_Itens_Retirada_Detail_Verificacoes (oirv_osrs_fkey,"
                 " oirv_chvr_fkey) VALUES ($1, $2)");
    bare.prepare("unit",
                 "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey,"
                 " osrs_oper_fkey) VALUES (NEWID(), $1, $2, $3)");
    for (int i = 1; i <= 30; ++i) {
      char key[8];
      std::snprintf(key, sizeof key, "%03d", i);
      answers.emplace_back(key);
    }
  }
  static db::ConnectionParams init() {
    db::ConnectionParams p = bench_support::new_database();
    bench_support::use_database(p);
    bench_support::sign_in();
    return p;
  }
  db::ConnectionParams params;
  bench_support::BareConnection bare;
  std::vector<std::string> answers;
  int next_item = 0;
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_CheckList(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_statement(
      state, f.params,
      "SELECT c.chvr_pkey, c.chvr_desc, p.expv_chvr_fkey IS NOT NULL FROM Check_List_Verificacoes"
      " c LEFT JOIN Extin_Perfis_Verificacoes p ON p.expv_chvr_fkey = c.chvr_pkey AND"
      " p.expv_tage_fkey = $1 AND p.expv_oper_fkey = $2 AND p.expv_aprovado = 1 WHERE"
      " c.chvr_uso_extintor = 1 ORDER BY c.chvr_desc, c.chvr_pkey",
      {db::Value("PQS"), db::Value("ATV")}, [&] {
        benchmark::DoNotOptimize(
            ins::extinguisher_checks(Session().Connection(), "PQS", "ATV", true));
      });
}
BENCHMARK(BM_CheckList)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_SealCheck(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_statement(
      state, f.params,
      "SELECT 1 FROM OS_Itens_Retirada_Detail WHERE osrs_vivi = $1 AND osrs_pkey IS"
      " DISTINCT FROM NULLIF($2, '') LIMIT 1",
      {db::Value("V12345"), db::Value("U1")},
      [&] { benchmark::DoNotOptimize(ins::seal_taken(Session().Connection(), "V12345", "U1")); });
}
BENCHMARK(BM_SealCheck)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_CylinderNumberCheck(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_statement(
      state, f.params,
      "SELECT 1 FROM OS_Itens_Retirada_Detail WHERE osrs_oser_fkey = $1 AND"
      " osrs_num_cilindro = $2 AND osrs_pkey IS DISTINCT FROM NULLIF($3, '') LIMIT 1",
      {db::Value("OS7"), db::Value("C1206"), db::Value("U1")}, [&] {
        benchmark::DoNotOptimize(ins::number_taken(
            Session().Connection(), ins::NumberKind::CylinderNumber, "OS7", "C1206", "U1"));
      });
}
BENCHMARK(BM_CylinderNumberCheck)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_SaveUnit(benchmark::State& state) {
  Fixture& f = fixture();
  ins::UnitSave save;
  save.unit.pkey = "U1";
  save.unit.vivi = "V1";
  save.unit.aprovado = true;
  save.unit.tara = 7.5;
  save.unit.obs_cilindro = "ok";
  save.answers = f.answers;
  bench_support::measure_against_bare(
      state,
      [&] { benchmark::DoNotOptimize(ins::save_extinguisher(Session().Connection(), save)); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        f.bare.command("BEGIN");
        PQclear(f.bare.exec("lock", {"U2"}, PGRES_TUPLES_OK));
        PQclear(f.bare.exec("update", {"U2", "V2"}, PGRES_COMMAND_OK));
        PQclear(f.bare.exec("clear", {"U2"}, PGRES_COMMAND_OK));
        for (const std::string& a : f.answers)
          PQclear(f.bare.exec("answer", {"U2", a.c_str()}, PGRES_COMMAND_OK));
        f.bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SaveUnit)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_Separation500(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_bare(
      state,
      [&] {
        ins::SeparationSave save;
        save.oser_pkey = "SEP";
        save.osrt_pkey = "SEP" + std::to_string(++f.next_item);
        save.targets = {{"ATV", 0, 500}};
        benchmark::DoNotOptimize(ins::save_separation(Session().Connection(), save));
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        f.bare.command("BEGIN");
        for (int i = 0; i < 500; ++i)
          PQclear(f.bare.exec("unit", {"SEP", "SEP40", "ATV"}, PGRES_COMMAND_OK));
        f.bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Separation500)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
