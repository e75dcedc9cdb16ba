// The inspection's goals, each a ratio of two cases of one run:
// - the check list of a unit, 100 checks ticked from a profile, in one query with the profile
//   beside each check, against the same join prepared through libpq: goal 1.5x, p95 under
//   150 ms;
// - the uniqueness checks of a seal and of a cylinder number among 20,000 units: p95 under
//   50 ms each, against the same look-ups prepared through libpq;
// - saving a unit with 30 checks (lock, update, answers replaced) against the same statements
//   prepared through libpq in one transaction: goal 2x;
// - a separation of 500 units of one item against 500 inserts prepared through libpq in one
//   transaction: goal 2x;
// - the traceability of 100,000 units without a filter, against the bare joined SELECT
//   prepared through libpq: goal 1.5x, p95 under 1 s;
// - the cylinder separation of 200 units, each given new services, against the same
//   statements prepared through libpq in one transaction: goal 2x;
// - one page of the extinguisher grade's product search over 50,000 products: p95 under
//   500 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "services/extinguishers/extin_grade_store.h"
#include "services/inspection/cylinder_separation_store.h"
#include "services/inspection/separation_store.h"
#include "services/inspection/trace_store.h"
#include "services/inspection/unit_store.h"

namespace {

namespace ins = services::inspection;

// One database and one bare connection serve every benchmark here. The product and bare sides of
// the writing cases work on different units or items, so neither waits for the other's row locks
// or changes its starting state.
struct Fixture {
  Fixture() : params(init()), bare(params) {
    db::Connection& c = Session().Connection();
    // Unit n belongs to order n % 200 + 1, so U1206 lies on OS7. The order of the inserts matters:
    // SEP exists when the customer is set on all orders and receives it, while CYL is added
    // afterwards and has none, which keeps its 400 units out of a join on Customer. The profile
    // takes every third check from 001, which ticks 34 of the 100. ANALYZE closes the script so
    // that the planner knows the filled tables.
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
        // Traceability: 100,000 units of the orders of one customer, a fifth of them with
        // the agent replaced.
        "INSERT INTO Customer (cust_pkey, cust_alia) VALUES ('C1', 'CLIENTE');"
        "UPDATE OS SET oser_cust_fkey = 'C1', oser_abertura = '2025-03-01';"
        "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey,"
        " osrs_oper_fkey, osrs_num_patrimonio) SELECT 'T' || n, 'OS' || (n % 200 + 1),"
        " 'IT' || (n % 200 + 1), 'ATV', 'TP' || n FROM generate_series(1, 80000) n;"
        "INSERT INTO OS_Itens_Retirada_Detail_Verificacoes (oirv_osrs_fkey, oirv_chvr_fkey)"
        " SELECT 'T' || n, '016' FROM generate_series(1, 80000, 5) n;"
        // The cylinder separation: 200 units of one item and four services.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('CYL', 'CILAL0001',"
        " 'CILINDRO');"
        "INSERT INTO Extin_Servico_Cilindro (exsrc_id, exsrc_nome) VALUES (1, 'Carga'),"
        " (6, 'Ensaio'), (7, 'Pintura'), (3, 'Inspeção');"
        "INSERT INTO OS (oser_pkey, oser_docu_numb) VALUES ('CYL', 'CYL');"
        "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey,"
        " osrt_qtde_retirada) VALUES ('CYL', 'CYL', 'CYL', 200), ('CYLB', 'CYL', 'CYL', 200);"
        "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey,"
        " osrs_previsto) SELECT CASE WHEN n <= 200 THEN 'CY' ELSE 'CB' END || n, 'CYL',"
        " CASE WHEN n <= 200 THEN 'CYL' ELSE 'CYLB' END, 0 FROM generate_series(1, 400) n;"
        // The grade's search: 50,000 products.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'PG' || n,"
        " 'EX' || lpad(n::text, 6, '0'), 'EXTINTOR MODELO ' || n FROM generate_series(1, 50000) n;"
        "INSERT INTO OS_Itens_Retirada (osrt_pkey, osrt_oser_fkey, osrt_prod_fkey,"
        " osrt_qtde_retirada) SELECT 'SEP' || n, 'SEP', 'PQS', 500 FROM generate_series(1, 40) n;"
        "ANALYZE");
    bare.prepare("checks",
                 "SELECT c.chvr_pkey, c.chvr_desc, p.expv_chvr_fkey IS NOT NULL FROM"
                 " Check_List_Verificacoes c LEFT JOIN Extin_Perfis_Verificacoes p ON"
                 " p.expv_chvr_fkey = c.chvr_pkey AND p.expv_tage_fkey = $1 AND p.expv_oper_fkey"
                 " = $2 AND p.expv_aprovado = 1 WHERE c.chvr_uso_extintor = 1 ORDER BY"
                 " c.chvr_desc, c.chvr_pkey");
    // The row lock lasts until the transaction ends, so this must run between BEGIN and COMMIT or
    // ROLLBACK to hold anything.
    bare.prepare("lock", "SELECT 1 FROM OS_Itens_Retirada_Detail WHERE osrs_pkey = $1 FOR UPDATE");
    // The constants repeat what BM_SaveUnit puts in its save: approved, 7.5 and 'ok'. Change them
    // together, or the two sides write different rows.
    bare.prepare("update",
                 "UPDATE OS_Itens_Retirada_Detail SET osrs_vivi = $2, osrs_aprovado = 1,"
                 " osrs_tara = 7.5, osrs_obs_cilindro = 'ok' WHERE osrs_pkey = $1");
    bare.prepare("clear",
                 "DELETE FROM OS_Itens_Retirada_Detail_Verificacoes WHERE"
                 " oirv_osrs_fkey = $1");
    // Run once per check, so a unit with 30 answers costs 30 round trips after the single delete.
    bare.prepare("answer",
                 "INSERT INTO OS_Itens_Retirada_Detail_Verificacoes (oirv_osrs_fkey,"
                 " oirv_chvr_fkey) VALUES ($1, $2)");
    // The key is made in the database by NEWID(), so the same three parameters can be sent 500
    // times without a key collision.
    bare.prepare("unit",
                 "INSERT INTO OS_Itens_Retirada_Detail (osrs_pkey, osrs_oser_fkey, osrs_osrt_fkey,"
                 " osrs_oper_fkey) VALUES (NEWID(), $1, $2, $3)");
    bare.prepare("cyl_services",
                 "SELECT ordsc_exsrc_id FROM OS_Itens_Retirada_Detail_Servico_Cilindro"
                 " WHERE ordsc_osrs_fkey = $1 AND ordsc_exsrc_id IS NOT NULL ORDER BY"
                 " ordsc_exsrc_id");
    bare.prepare(
        "cyl_clear",
        "DELETE FROM OS_Itens_Retirada_Detail_Servico_Cilindro WHERE ordsc_osrs_fkey = $1");
    // Parameters are given as strings such as "6", and the cast turns them into the integer the
    // column compares with exsrc_id.
    bare.prepare("cyl_service",
                 "INSERT INTO OS_Itens_Retirada_Detail_Servico_Cilindro (ordsc_osrs_fkey,"
                 " ordsc_exsrc_id) VALUES ($1, $2::int)");
    // The three flags restate the chosen services on the unit's own row: ids 1, 6 and 7 are seeded
    // as Carga, Ensaio and Pintura, so services 1 and 6 go with the values 1, 1 and 0.
    bare.prepare("cyl_flags",
                 "UPDATE OS_Itens_Retirada_Detail SET osrs_cilin_carga = $2::int,"
                 " osrs_cilin_ensaio_hidr = $3::int, osrs_cilin_pintura = $4::int"
                 " WHERE osrs_pkey = $1");
    // Gives "001" to "030", padded to three digits like the chvr_pkey values of the seeded checks.
    // Without the zeros the answers would name checks that do not exist.
    for (int i = 1; i <= 30; ++i) {
      char key[8];
      std::snprintf(key, sizeof key, "%03d", i);
      answers.emplace_back(key);
    }
  }
  // Static because it runs in the initializer list, before the object is complete. It also signs
  // in, which has to come before the constructor body uses the session's connection.
  static db::ConnectionParams init() {
    db::ConnectionParams p = bench_support::new_database();
    bench_support::use_database(p);
    bench_support::sign_in();
    return p;
  }
  // Must stay declared before bare: members are initialized in declaration order, and bare
  // connects with these parameters.
  db::ConnectionParams params;
  bench_support::BareConnection bare;
  std::vector<std::string> answers;
  // Number of the last SEP item used by the product side of BM_Separation500.
  int next_item = 0;
  std::vector<int> cylinder_services;  // what the 200 cylinder units hold now
};

// Selects the database only once, through init(). Later calls return the same object, so next_item
// and cylinder_services keep their values for the whole process.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// The profile conditions stand in the ON clause, so all 100 checks come back and the third column
// is true for the 34 in the profile. In the WHERE clause they would drop the other 66.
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

// V12345 is the seal of U12345 and the unit being edited is U1, so a row is found. NULLIF turns an
// empty key, as for a unit not yet saved, into NULL; IS DISTINCT FROM then excludes no row, where
// a plain <> would exclude them all.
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

// The number is looked up within one order. C1206 belongs to U1206, and 1206 % 200 + 1 = 7 puts
// that unit on OS7, so this measures a number that is taken by another unit than U1.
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
  // The product side saves U1 and the bare side U2, each with the seal it was seeded with, so
  // repeated saves create no duplicate seal and the two connections lock different rows.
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
        // The caller owns each result and must release it with PQclear. The expected status
        // differs by statement: a SELECT returns tuples, the writes only a command status.
        PQclear(f.bare.exec("lock", {"U2"}, PGRES_TUPLES_OK));
        PQclear(f.bare.exec("update", {"U2", "V2"}, PGRES_COMMAND_OK));
        PQclear(f.bare.exec("clear", {"U2"}, PGRES_COMMAND_OK));
        for (const std::string& a : f.answers)
          PQclear(f.bare.exec("answer", {"U2", a.c_str()}, PGRES_COMMAND_OK));
        // Committed so that, from the second round on, the delete removes the 30 answers of the
        // round before and the work stays the same.
        f.bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SaveUnit)->Unit(benchmark::kMillisecond)->Iterations(30);

// The product side creates 500 units on an item of order SEP in each round, while the bare side
// sends one insert per unit for item SEP40.
void BM_Separation500(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_bare(
      state,
      [&] {
        ins::SeparationSave save;
        save.oser_pkey = "SEP";
        // Each round takes a new item, because the one before already has its units. The 20
        // iterations start at SEP1; 40 items are seeded and SEP40 belongs to the bare side, so no
        // more than 39 rounds fit.
        save.osrt_pkey = "SEP" + std::to_string(++f.next_item);
        save.targets = {{"ATV", 0, 500}};
        benchmark::DoNotOptimize(ins::save_separation(Session().Connection(), save));
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        f.bare.command("BEGIN");
        for (int i = 0; i < 500; ++i)
          PQclear(f.bare.exec("unit", {"SEP", "SEP40", "ATV"}, PGRES_COMMAND_OK));
        // Rolled back so that SEP40 has no units at the start of the next round. The measured time
        // therefore contains a rollback in place of a commit.
        f.bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Separation500)->Unit(benchmark::kMillisecond)->Iterations(20);

// The seeded units have neither factory nor agent type, so those joins must be LEFT joins or the
// result would be empty. Customer is an inner join: units of an order without a customer, such as
// CYL, are not listed. There is no ORDER BY, so nothing is sorted.
constexpr const char* kTraceBare =
    "SELECT o.oser_docu_numb, o.oser_abertura, cu.cust_alia, p.prod_desc, f.fact_alia,"
    " d.osrs_num_patrimonio, d.osrs_num_cilindro, d.osrs_ultimo_teste,"
    " d.osrs_mes_ano_fabricacao, d.osrs_capacidade_extintora, t.tage_desc,"
    " d.osrs_rastreabilidade_agente, d.osrs_proxima_manutencao, d.osrs_aprovado, a.oper_desc,"
    " d.osrs_oser_fkey, d.osrs_pkey FROM OS_Itens_Retirada_Detail d"
    " JOIN OS_Itens_Retirada r ON d.osrs_osrt_fkey = r.osrt_pkey"
    " JOIN Product p ON r.osrt_prod_fkey = p.prod_pkey"
    " JOIN OS o ON d.osrs_oser_fkey = o.oser_pkey JOIN Customer cu ON o.oser_cust_fkey ="
    " cu.cust_pkey LEFT JOIN Factory f ON d.osrs_fact_fkey = f.fact_pkey"
    " LEFT JOIN Extin_Tipo_Agente_Extintor t ON d.osrs_tage_fkey = t.tage_pkey"
    " LEFT JOIN Operations_And_Activities a ON d.osrs_oper_fkey = a.oper_pkey";

// Empty parameters and an empty filter on the two sides, so both read the whole set. Units that
// BM_Separation500 leaves on order SEP satisfy the bare joins too, since that order has the
// customer; the row count can thus depend on which benchmarks ran before.
void BM_Trace100k(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_statement(state, f.params, kTraceBare, {}, [&] {
    long rows = 0;
    // Walks to the end so that reading every row is part of the time, not just sending the query.
    // The end is tested before the first step, so an empty result counts zero.
    for (db::Recordset rs = ins::traced_units(Session().Connection(), {}); !rs.EOF_();
         rs.MoveNext())
      ++rows;
    benchmark::DoNotOptimize(rows);
  });
}
BENCHMARK(BM_Trace100k)->Unit(benchmark::kMillisecond)->Iterations(10);

// The product side works on CY1 to CY200 and the bare side on CB201 to CB400, which belong to
// another item of the same order. A round saves all 200 units in one call.
void BM_CylinderSeparation200(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_bare(
      state,
      [&] {
        // Every unit changes between two choices of services, so each is rewritten.
        const std::vector<int> next =
            f.cylinder_services.empty() ? std::vector<int>{1, 6} : std::vector<int>{};
        ins::CylinderSeparationSave save;
        save.osrt_pkey = "CYL";
        for (int i = 1; i <= 200; ++i)
          save.units.push_back({"CY" + std::to_string(i), f.cylinder_services, next});
        benchmark::DoNotOptimize(ins::save_cylinder_separation(Session().Connection(), save));
        // Updated only after the save, because the next round passes this list as what the units
        // hold.
        f.cylinder_services = next;
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        f.bare.command("BEGIN");
        // The first unit is locked here and again in the loop. A transaction that already has a
        // row lock obtains it again without waiting.
        PQclear(f.bare.exec("lock", {"CB201"}, PGRES_TUPLES_OK));
        // The numbering runs on from 201 because the seed uses a single series of 400 and changes
        // only the prefix after 200.
        for (int i = 201; i <= 400; ++i) {
          const std::string unit = "CB" + std::to_string(i);
          PQclear(f.bare.exec("lock", {unit.c_str()}, PGRES_TUPLES_OK));
          PQclear(f.bare.exec("cyl_services", {unit.c_str()}, PGRES_TUPLES_OK));
          PQclear(f.bare.exec("cyl_clear", {unit.c_str()}, PGRES_COMMAND_OK));
          PQclear(f.bare.exec("cyl_service", {unit.c_str(), "1"}, PGRES_COMMAND_OK));
          PQclear(f.bare.exec("cyl_service", {unit.c_str(), "6"}, PGRES_COMMAND_OK));
          PQclear(f.bare.exec("cyl_flags", {unit.c_str(), "1", "1", "0"}, PGRES_COMMAND_OK));
        }
        // Undoes the services, so every bare round starts from units without any and always
        // measures the inserting direction, while the product side alternates between adding and
        // removing.
        f.bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_CylinderSeparation200)->Unit(benchmark::kMillisecond)->Iterations(20);

// All 50,000 seeded PG products match the prefix EX and the word MODELO, so the page is cut from
// the largest possible match. The key after the description in the ORDER BY settles ties, which
// keeps rows from moving between pages. The bare limit of 201 is one more than the page size of
// 200, enough to tell whether another page follows.
void BM_GradeSearchPage(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_statement(
      state, f.params,
      "SELECT prod_pkey, btrim(prod_bar__code::text), prod_desc, prod_sell_price FROM Product"
      " WHERE prod_bar__code::text LIKE $1 || '%' AND prod_bar__code::text NOT ILIKE '%-CARGA'"
      " AND prod_bar__code::text NOT ILIKE '%-SRV-%' AND prod_desc::text ILIKE '%' || $2 || '%'"
      " ORDER BY prod_desc, prod_pkey OFFSET 0 LIMIT 201",
      {db::Value("EX"), db::Value("MODELO")}, [&] {
        benchmark::DoNotOptimize(services::extinguishers::search_products(Session().Connection(),
                                                                          "EX", "MODELO", 0, 200));
      });
}
BENCHMARK(BM_GradeSearchPage)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
