// The shop-floor goals of the routing sheets and appointments, each a ratio of two cases of
// one run:
// - recording a batch of 100 appointment lines (the programming locked, every line through the
//   appointment builder, one transaction), against the same lock and INSERTs prepared through
//   libpq in one transaction: goal 2x;
// - adding 50 marked activities to a routing sheet (numbered under the numbering locks: next
//   position and next "X" id read once, then one INSERT each, in one transaction), against the same
//   INSERTs prepared through libpq in one transaction: goal 2x.
// - the component need of 20 orders of 100 lines each (2,000 work rows) in direct mode, the
//   session's work rows rewritten and the grid query with its per-row figures, against the
//   same INSERT ... SELECT and grid query prepared through libpq: goal 2x, p95 under 2 s.
// - loading one sequence of a sheet of 300 operations, three of them link targets of branches
//   (the grid's rows with their [C|D] marks), against the same joined SELECT, marks included,
//   prepared through libpq: goal 1.5x, p95 under 300 ms;
// - adding 50 operations to a branch sequence with its links rewritten, in one transaction,
//   against the same INSERTs prepared through libpq in one transaction: goal 2x.
// The writing cases run inside a transaction that is rolled back, so each iteration sees the
// same rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "production/appointments/appointment_store.h"
#include "production/routings/capacity_need_store.h"
#include "production/routings/routing_sequence_store.h"
#include "production/routings/routing_sheet_store.h"
#include "production/screens/production_install.h"

namespace {

// Times five production operations through the session's connection, each against prepared
// statements on a second connection to the same database. One Fixture, built by the first case
// that asks for it, holds the data and the parameters for that second connection. A case takes the
// fixture first, prepares its bare statements, then passes two lambdas to measure_against_bare,
// which runs them one after the other in each iteration. The writing lambdas open and roll back
// their own transaction, and both sides include that in their time.
struct Fixture {
  // The order matters: the session must be on the new database before the user's row, the services
  // and the script go in, or they would act on another one. Both members already exist when this
  // body starts.
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    production::install_production_services();
    // Activity ids are kept in separate ranges: the old sheets use X000000001 to X000005000, the
    // sheet PR2 X000010001 to X000010300, and the two branches X000020001 and X000020002. PR1 gets
    // no activities, so its first free position is 1. B1 leaves at S10 and returns at S50, while
    // B2 leaves at S50 and returns at S90, so S50 is the target of both kinds of link. The twenty
    // orders are N1 to N20, each needing 2 of every component C1 to C100.
    Session().Connection().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P', 'P', 'Produto');"
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty)"
        " VALUES ('O1', '0000000001', 'P', 100);"
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty) VALUES"
        " ('PR1', 'O1', 100);"
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc) VALUES ('OP', 'Corte');"
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_desc) VALUES ('010001', 'Serra');"
        // Earlier sheets: 5,000 activities of other programmings hold the ids below the new.
        "INSERT INTO Process_Flow_Report (flcr_pror_fkey, flcr_prom_fkey, flcr_prod_fkey,"
        " flcr_oper_fkey, flcr_ouqu_fkey, flcr_order, flcr_oper_code, flcr_id) SELECT 'O1',"
        " 'OLD' || (n / 50), 'P', 'OP', '010001', n % 50 + 1, ((n % 50 + 1) * 10)::text, 'X' ||"
        " lpad(n::text, 9, '0') FROM generate_series(1, 5000) n;"
        // Twenty orders of 100 component lines each, over 100 components in stock.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'C' || n, 'C' || n,"
        " 'Componente ' || n FROM generate_series(1, 100) n;"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES"
        " ('11111111-1111-1111-1111-111111111111', 'Geral');"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) SELECT 'C' || n, '11111111-1111-1111-1111-111111111111', '0', 5, 1 FROM"
        " generate_series(1, 100) n;"
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty)"
        " SELECT 'N' || n, lpad((100 + n)::text, 10, '0'), 'P', 10 FROM generate_series(1, 20) n;"
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_estrutura) SELECT 'L' || o || '-' || c, 'N' || o, 'C' || c, 2 FROM"
        " generate_series(1, 20) o, generate_series(1, 100) c;"
        // A sequenced sheet: 300 operations of sequence 0 and two branches linked to three.
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty) VALUES"
        " ('PR2', 'O1', 100);"
        "INSERT INTO Process_Flow_Report (flcr_pkey, flcr_pror_fkey, flcr_prom_fkey,"
        " flcr_prod_fkey, flcr_oper_fkey, flcr_ouqu_fkey, flcr_sequencia, flcr_order,"
        " flcr_oper_code, flcr_id) SELECT 'S' || n, 'O1', 'PR2', 'P', 'OP', '010001', 0, n,"
        " (n * 10)::text, 'X' || lpad((10000 + n)::text, 9, '0') FROM generate_series(1, 300) n;"
        "INSERT INTO Process_Flow_Report (flcr_pkey, flcr_pror_fkey, flcr_prom_fkey,"
        " flcr_prod_fkey, flcr_oper_fkey, flcr_ouqu_fkey, flcr_sequencia, flcr_order,"
        " flcr_oper_code, flcr_id, flcr_divergente_flcr_fkey, flcr_convergente_flcr_fkey) VALUES"
        " ('B1', 'O1', 'PR2', 'P', 'OP', '010001', 1, 1, '10', 'X000020001', 'S10', 'S50'),"
        " ('B2', 'O1', 'PR2', 'P', 'OP', '010001', 2, 1, '10', 'X000020002', 'S50', 'S90');"
        "ANALYZE");
  }
  db::ConnectionParams params;
  // Constructed before the constructor's body runs, so it is in place when the services are
  // installed, and it lasts until the program exits.
  ui_test::TestHost host;
};
// A local static, so the database is built once, when a case first runs, and not while the
// benchmarks are being registered.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// Records the same 100 lines in every iteration. All of them belong to the programming PR1, so one
// lock covers the batch.
void BM_BatchRecord(benchmark::State& state) {
  Fixture& f = fixture();
  // Taken after fixture(), which may give the session a new connection; a reference obtained
  // earlier could refer to the one it replaced.
  db::Connection& c = Session().Connection();
  std::vector<production::appointments::Line> lines(100);
  // These values are repeated as literals in the bare INSERT below. A change here has to be made
  // there too, or the two sides no longer write the same rows.
  for (production::appointments::Line& l : lines) {
    l.prom = "PR1";
    l.tcpr = "010010000012";
    l.product = "P";
    l.operation = "OP";
    l.equipment = "010001";
    l.id = "X000000001";
    l.day = vb::DateTime::from_parts(2024, 3, 5);
    l.production_time = 30;
    l.quantity = 1;
    l.code = 10;
  }
  bench_support::BareConnection b(f.params);
  // FOR SHARE keeps others from updating or deleting the programming until the transaction ends,
  // while still letting them take the same kind of lock.
  b.prepare("lock", "SELECT 1 FROM Production_Order_Moviment WHERE prom_pkey = $1 FOR SHARE");
  // The server generates the row's key inside the statement, so no extra round trip is spent on
  // it. Only the programming is a parameter; the rest are constants that the server parses once.
  b.prepare("row",
            "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey,"
            " prmd_tcpr_fkey, prmd_ouqu_fkey, prmd_oper_fkey, prmd_oper_code,"
            " prmd_tempo_producao_padrao, prmd_tempo_producao, prmd_tempo_setup, prmd_prod_fkey,"
            " prmd_regi_date, prmd_apon_date, prmd_qtde, prmd_qtde_parcial_deixada,"
            " prmd_qtde_parcial_continuada, prmd_qtde_parcial_usada_em_prmd_fkey,"
            " prmd_tempo_retrabalho, prmd_sequencia, prmd_tempo_nao_produtivo, prmd_id,"
            " prmd_concluido) VALUES (gen_random_uuid()::text, $1, '010010000012', '010001',"
            " 'OP', 10, 0, 30, 0, 'P', now(), '2024-03-05 10:00', 1, 0, 0, NULL, 0, 0, 0,"
            " 'X000000001', 0)");
  bench_support::measure_against_bare(
      state,
      [&] {
        // The rollback has to come before the lambda returns. The bare side runs next on the same
        // thread, and a lock still held by this connection could leave it waiting for a
        // transaction that nobody is left to end.
        c.begin_transaction();
        production::appointments::record(lines);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        PQclear(b.exec("lock", {"PR1"}, PGRES_TUPLES_OK));
        // One execution per line, so the batch sends 100 INSERTs besides the lock, BEGIN and
        // ROLLBACK: 103 commands in all.
        for (size_t i = 0; i < lines.size(); ++i) PQclear(b.exec("row", {"PR1"}, PGRES_COMMAND_OK));
        b.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
// A fixed count makes the library call the function once, so the connection is opened and its
// statements are prepared a single time.
BENCHMARK(BM_BatchRecord)->Unit(benchmark::kMillisecond)->Iterations(30);

// Adds 50 equal activities to PR1, which has none in the fixture. Thanks to the rollback each
// iteration starts at position 1; if the rows stayed, the second would start at 51.
void BM_SheetAdd(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  const std::vector<production::routing_sheet::NewActivity> marked(50, {.pror = "O1",
                                                                        .prom = "PR1",
                                                                        .product = "P",
                                                                        .operation = "OP",
                                                                        .equipment = "010001",
                                                                        .standard_time = 12.5});
  bench_support::BareConnection b(f.params);
  // One number yields three columns: 1 becomes position 1, code 10 and id X000005001, and 50
  // becomes position 50, code 500 and id X000005050. The ids continue where the old sheets end.
  // The casts fix the parameter as an integer wherever it is used, although it is sent as text.
  b.prepare("row",
            "INSERT INTO Process_Flow_Report (flcr_pkey, flcr_pror_fkey, flcr_prom_fkey,"
            " flcr_prod_fkey, flcr_oper_fkey, flcr_ouqu_fkey, flcr_tempo_padrao, flcr_order,"
            " flcr_oper_code, flcr_id) VALUES (NEWID(), 'O1', 'PR1', 'P', 'OP', '010001', 12.5,"
            " $1::int, ($1::int * 10)::text, 'X' || lpad((5000 + $1::int)::text, 9, '0'))");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        production::routing_sheet::add_activities(c, marked);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        // The position is counted here and not read from the database, so the ratio includes what
        // the program spends on finding its numbers.
        for (int i = 1; i <= 50; ++i) {
          const std::string n = std::to_string(i);
          PQclear(b.exec("row", {n.c_str()}, PGRES_COMMAND_OK));
        }
        b.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SheetAdd)->Unit(benchmark::kMillisecond)->Iterations(30);

// Only reads, so neither side opens a transaction and there is nothing to undo between iterations.
void BM_SequenceLoad(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection b(f.params);
  // Filters on PR2 and sequence 0, which leaves the 300 operations S1 to S300 and excludes the
  // branch rows B1 and B2, stored as sequences 1 and 2. The left joins keep an operation whose
  // product, activity or equipment is absent, and the row's key settles the order of equal
  // positions.
  b.prepare("sheet",
            "SELECT f.flcr_pkey, f.flcr_prod_fkey, p.prod_desc, f.flcr_oper_code,"
            " f.flcr_oper_fkey, o.oper_desc, f.flcr_ouqu_fkey, e.ouqu_desc, e.ouqu_memo,"
            " f.flcr_id, f.flcr_prfl_fkey, f.flcr_tempo_padrao, f.flcr_tempo_setup,"
            " f.flcr_ignorar_centro_trabalho, o.oper_bloqueio, f.flcr_order FROM"
            " Process_Flow_Report f LEFT JOIN Operations_And_Activities o ON o.oper_pkey ="
            " f.flcr_oper_fkey LEFT JOIN Our_Equipments e ON e.ouqu_pkey = f.flcr_ouqu_fkey LEFT"
            " JOIN Product p ON p.prod_pkey = f.flcr_prod_fkey LEFT JOIN (SELECT k, bool_or(d) AS"
            " d, bool_or(NOT d) AS c FROM (SELECT flcr_divergente_flcr_fkey AS k, true AS d FROM"
            " Process_Flow_Report WHERE flcr_divergente_flcr_fkey IS NOT NULL AND flcr_pror_fkey"
            " = 'O1' UNION ALL SELECT flcr_convergente_flcr_fkey, false FROM Process_Flow_Report"
            " WHERE flcr_convergente_flcr_fkey IS NOT NULL AND flcr_pror_fkey = 'O1') x GROUP BY"
            " k) m ON m.k = f.flcr_pkey WHERE f.flcr_prom_fkey = $1 AND f.flcr_sequencia = 0"
            " ORDER BY f.flcr_order, f.flcr_pkey");
  bench_support::measure_against_bare(
      state,
      [&] {
        // DoNotOptimize keeps the compiler from treating the loaded rows as unused.
        benchmark::DoNotOptimize(production::routing_sequence::operations(c, {"O1", "PR2"}, 0, ""));
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        // Reads every value of the result, so the baseline also pays for taking the rows out and
        // not just for the query.
        b.exec_and_read("sheet", {"PR2"});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SequenceLoad)->Unit(benchmark::kMillisecond)->Iterations(30);

// Adds 50 operations to sequence 3 of PR2, which the fixture leaves empty as it fills only 0, 1
// and 2, so the positions start at 1 on both sides.
void BM_SequenceAdd(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  // The order and the programming are left unset here; they reach the store through the sheet
  // passed to add().
  production::routing_sheet::NewActivity one;
  one.product = "P";
  one.operation = "OP";
  one.equipment = "010001";
  one.standard_time = 12.5;
  const std::vector<production::routing_sheet::NewActivity> marked(50, one);
  bench_support::BareConnection b(f.params);
  // The ids run from X000030001 to X000030050, above every range used by the fixture. The sequence
  // is written as the literal 3 and must match the one given to add().
  b.prepare("row",
            "INSERT INTO Process_Flow_Report (flcr_pkey, flcr_pror_fkey, flcr_prom_fkey,"
            " flcr_prod_fkey, flcr_oper_fkey, flcr_ouqu_fkey, flcr_tempo_padrao, flcr_sequencia,"
            " flcr_order, flcr_oper_code, flcr_id) VALUES (NEWID(), 'O1', 'PR2', 'P', 'OP',"
            " '010001', 12.5, 3, $1::int, ($1::int * 10)::text, 'X' || lpad((30000 +"
            " $1::int)::text, 9, '0'))");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        // S20 and S40 are operations of sequence 0 that the fixture has already written. The bare
        // side inserts rows without links, so the cost of linking the branch shows up in the
        // ratio.
        production::routing_sequence::add(c, {"O1", "PR2"}, 3, marked, "S20", "S40");
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        for (int i = 1; i <= 50; ++i) {
          const std::string n = std::to_string(i);
          PQclear(b.exec("row", {n.c_str()}, PGRES_COMMAND_OK));
        }
        b.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SequenceAdd)->Unit(benchmark::kMillisecond)->Iterations(30);

// Computes the components needed by twenty orders, writing work rows and then reading them back
// summed. Both sides do the two steps inside one transaction, since the query must see rows that
// are not committed.
void BM_ComponentNeed(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  // The bare statements carry this session number as the literal 5, so both sides delete, write
  // and sum work rows under the same number.
  Session().SessionId = "5";
  std::vector<std::string> orders;
  // The keys N1 to N20 must match the fixture's orders. With 100 component lines each they give
  // 2,000 work rows.
  for (int n = 1; n <= 20; ++n) orders.push_back("N" + std::to_string(n));
  bench_support::BareConnection b(f.params);
  b.prepare("clear", "DELETE FROM Report_Ficha_Tecnica_Componentes WHERE rftc_sessa_id = 5");
  // The factor 10 is the quantity of each fixture order, written as a constant. A line with
  // structure quantity 2 is cut to two decimals and multiplied, giving 20 per order. The order's
  // number goes into the memo, so 0000000101 gives REF OP [0000000101] ITEM [P].
  b.prepare("rows",
            "INSERT INTO Report_Ficha_Tecnica_Componentes (rftc_pkey, rftc_prod_fkey, rftc_qtde,"
            " rftc_sessa_id, rftc_memo) SELECT NEWID(), i.poit_prod_fkey,"
            " trunc(i.poit_qty_estrutura::numeric, 2)::float8 * 10, 5, 'REF OP [' ||"
            " o.pror_docu_numb || '] ITEM [P]' FROM Production_Order_Moviment_Itens i JOIN"
            " Production_Order o ON o.pror_pkey = i.poit_pror_fkey WHERE i.poit_pror_fkey = $1"
            " AND i.poit_prom_fkey IS NULL");
  // Work rows and stock are each summed per product before they are joined; joining single stock
  // rows would multiply the need of a component kept in several warehouses. Here each of the 100
  // components comes out with a need of 400, which is 20 orders of 20, beside 5 in stock and 1
  // locked. A component without stock would stay in the list with zeros.
  b.prepare("grid",
            "SELECT x.prod, p.prod_bar__code, p.prod_desc, x.qtde, COALESCE(s.disp, 0),"
            " COALESCE(s.emp, 0) FROM (SELECT rftc_prod_fkey AS prod, SUM(rftc_qtde) AS qtde FROM"
            " Report_Ficha_Tecnica_Componentes WHERE rftc_sessa_id = 5 GROUP BY rftc_prod_fkey) x"
            " JOIN Product p ON p.prod_pkey = x.prod LEFT JOIN (SELECT stoc_prod_fkey,"
            " SUM(stoc_actu_qty) AS disp, SUM(stoc_lock_qty) AS emp FROM Stock GROUP BY"
            " stoc_prod_fkey) s ON s.stoc_prod_fkey = x.prod ORDER BY p.prod_desc");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        // Must come before need(), which reads the work rows written here.
        production::capacity_need::explode(orders, false);
        benchmark::DoNotOptimize(production::capacity_need::need({}));
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        PQclear(b.exec("clear", {}, PGRES_COMMAND_OK));
        // One INSERT ... SELECT per order, so twenty commands write the 2,000 rows without
        // bringing the lines to the client.
        for (const std::string& o : orders) PQclear(b.exec("rows", {o.c_str()}, PGRES_COMMAND_OK));
        b.exec_and_read("grid", {});
        b.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_ComponentNeed)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// The cases register themselves before main starts. Running just one of them through the library's
// filter works as well, since each asks for the fixture itself.
BENCHMARK_MAIN();
