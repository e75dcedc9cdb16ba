// The production order core's goals, each a ratio of two cases of one run:
// - Add of an order whose sheet has 100 components against the same INSERTs (the order row, its
//   100 lines and the 100 reservations of their components, whose trigger moves the balance
//   rows) prepared in one transaction: goal 3x, p95 under 1 s;
// - Ajustar_Empenho of that order, among 2,000 other orders with reserved lines, against the
//   bare zeroing of its lines' reservations and one upsert per line: goal 2x;
// - Get_Saldo_EmProducao of a product with 10 open orders (among 2,000) against the bare grouped
//   query: goal 1.5x, p95 under 20 ms;
// - the sheet explosion for reports of 5 levels of 10 components against one recursive query
//   writing the same rows: goal 2x.
// Every case runs inside a transaction that is rolled back, so each iteration sees the same rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "production/checks/mod_OP.h"
#include "production/orders/Cls_OP.h"
#include "production/screens/production_install.h"

namespace {

// Times four operations of the production core in pairs: a _Bare case sends hand-written SQL on
// the session's connection, and its partner does the same work through Cls_OP or mod_OP. All cases
// share one Fixture, which the first call of fixture() seeds and later calls select again, so each
// case calls it before taking Session().Connection(). The cases that write open a transaction and
// roll it back in each iteration, which keeps the rows constant from one to the next; the two
// balance cases open none.
constexpr int kLines = 100;

// Seeds the database and records the keys that the bare cases bind, so no lookup falls inside a
// timed loop. The new database is selected and signed in to before the first statement, and the
// services are installed before Cls_OP is used.
struct Fixture {
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    // The bare explosion writes its rows with rftc_sessa_id 1, the same number as this session id.
    Session().SessionId = "1";
    production::install_production_services();
    db::Connection& c = Session().Connection();
    // The formulas fix the figures the cases rely on. Sheet quantities cycle through 2, 3, 1 for
    // C1, C2, C3. The other orders land on X(n % 200 + 1), so X7 gets orders 6, 206 up to 1806,
    // ten in all. Each component gets 40 of their lines, reserving 40 * 50 = 2,000 of its 100,000
    // in stock. The closing ANALYZE gives the planner statistics on the loaded rows before
    // anything is timed.
    c.execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('MP', 'Matéria-prima'),"
        " ('WIP', 'Processo'), ('PA', 'Acabados');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('ENT', 'Entrada', 'E', 1, 0), ('SAI', 'Saída', 'S', 1, 1);"
        // P is made of 100 components, each with stock in MP.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_buy__pric)"
        " SELECT 'C' || n, 'C' || n, 'Componente ' || n, n FROM generate_series(1, 100) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) VALUES"
        " ('P', 'P', 'Produto', 'FT-P');"
        "INSERT INTO Product_Mount (prmo_pkey) VALUES ('FT-P');"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_order) SELECT 'FT-P-' || n, 'FT-P', 'C' || n, 1 + n % 3, n FROM"
        " generate_series(1, 100) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'C' || n, 'MP', 100000, 0 FROM generate_series(1, 100) n;"
        // 2,000 other orders of 200 products, each with a schedule and two reserved lines.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'X' || n, 'X' || n,"
        " 'Outro ' || n FROM generate_series(1, 200) n;"
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_docu_numb_auto,"
        " pror_prod_fkey, pror_qty, pror_entrada_moty_fkey, pror_saida_moty_fkey,"
        " pror_mp_almx_fkey, pror_wip_almx_fkey, pror_pa_almx_fkey) SELECT 'O' || n,"
        " lpad(n::text, 10, '0'), 1, 'X' || (n % 200 + 1), 50, 'ENT', 'SAI', 'MP', 'WIP', 'PA'"
        " FROM generate_series(1, 2000) n;"
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty,"
        " prom_qty_produzido, prom_qty_desvio) SELECT 'M' || n, 'O' || n, 50, n % 40, 0 FROM"
        " generate_series(1, 2000) n;"
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_estrutura, poit_qty_requisitado) SELECT 'O' || n || '-' || j, 'O' || n, 'C' ||"
        " ((n + j) % 100 + 1), 1, 50 FROM generate_series(1, 2000) n, generate_series(1, 2) j;"
        "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_qty, stol_poit_fkey) SELECT"
        " NEWID(), s.stoc_pkey, 50, i.poit_pkey FROM Production_Order_Moviment_Itens i JOIN Stock s"
        " ON s.stoc_prod_fkey = i.poit_prod_fkey AND s.stoc_almx_fkey = 'MP';"
        // Sheets of 5 levels, 10 components each; the first component of a level is the next.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) SELECT"
        " 'L' || l || '-' || n, 'L' || l || '-' || n, 'Nível ' || l, CASE WHEN n = 1 AND l < 5"
        " THEN 'FT-L' || (l + 1) END FROM generate_series(1, 5) l, generate_series(1, 10) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) VALUES"
        " ('TOPO', 'TOPO', 'Topo', 'FT-L1');"
        "INSERT INTO Product_Mount (prmo_pkey) SELECT 'FT-L' || l FROM generate_series(1, 5) l;"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_order) SELECT 'FT-L' || l || '-' || n, 'FT-L' || l, 'L' || l || '-' || n, 2, n"
        " FROM generate_series(1, 5) l, generate_series(1, 10) n;"
        "ANALYZE");
    // The order the reservation cases re-reserve: P for 10, made once and kept.
    production::OrderRequest r;
    r.sProdPkey = "P";
    r.dQtde = 10;
    r.sMoty_Entrada = "ENT";
    r.sMoty_Saida = "SAI";
    r.dEmissao = c.server_now();
    r.sMP_Almx_Fkey = "MP";
    r.sWIP_Almx_Fkey = "WIP";
    r.sPA_Almx_Fkey = "PA";
    r.eValorizacao = 2;
    production::Cls_OP op;
    // Runs after the seeding because it draws on the sheet, movement types, warehouses and stock.
    // It stands outside the cases' transactions, so their rollbacks leave this order in place.
    op.Add(r);
    order = op.Pror_Pkey();
    // Pairs each line of the order with its component's balance row in MP, the two keys a
    // reservation needs. The quantity is read as text and cast back to numeric by the bare upsert,
    // so it never passes through a double.
    db::Recordset rs = c.open(
        "SELECT i.poit_pkey, s.stoc_pkey, i.poit_qty_requisitado::text FROM"
        " Production_Order_Moviment_Itens i JOIN Stock s ON s.stoc_prod_fkey = i.poit_prod_fkey"
        " AND s.stoc_almx_fkey = 'MP' WHERE i.poit_pror_fkey = $1 ORDER BY i.poit_pkey",
        {db::Value(order)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      lines.push_back({rs.Fields(0).Value().text_or_empty(), rs.Fields(1).Value().text_or_empty(),
                       rs.Fields(2).Value().text_or_empty()});
    }
    // The components' balance rows in the material warehouse, by component number.
    db::Recordset stock = c.open(
        "SELECT stoc_pkey FROM Stock WHERE stoc_almx_fkey = 'MP' AND stoc_prod_fkey IN (SELECT"
        " 'C' || n FROM generate_series(1, 100) n) ORDER BY substr(stoc_prod_fkey, 2)::int");
    // Position n - 1 must hold the row of component Cn, as the bare Add indexes it that way. Hence
    // the sort on the number after the C: sorted as text, C10 would come before C2.
    for (; !stock.EOF_(); stock.MoveNext())
      component_stock.push_back(stock.Fields(0).Value().text_or_empty());
  }
  // What the bare adjustment binds for one order line: the line's key, its balance row and the
  // required quantity, all as text.
  struct Line {
    std::string key, stock, qty;
  };
  // Kept so that fixture() can select this database again on every call.
  db::ConnectionParams params;
  std::string order;
  std::vector<Line> lines;
  std::vector<std::string> component_stock;
};

// Seeding happens once, on the first call, and so stays outside the timed loops. Selecting the
// database on each call puts a case on the right one whichever case ran before it.
Fixture& fixture() {
  static Fixture f;
  bench_support::use_database(f.params);
  return f;
}

// The same request as the fixture's order, but with a fixed issue date, so the timed loop does not
// ask the connection for the server's time.
production::OrderRequest order_request() {
  production::OrderRequest r;
  r.sProdPkey = "P";
  r.dQtde = 10;
  r.sMoty_Entrada = "ENT";
  r.sMoty_Saida = "SAI";
  r.dEmissao = vb::DateTime::from_parts(2026, 3, 4, 9);
  r.sMP_Almx_Fkey = "MP";
  r.sWIP_Almx_Fkey = "WIP";
  r.sPA_Almx_Fkey = "PA";
  r.eValorizacao = 2;
  return r;
}

void BM_Add100_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  // The loop below indexes component_stock up to kLines - 1 without a bounds check, so a short
  // list has to end the case here.
  if (f.component_stock.size() != static_cast<std::size_t>(kLines)) {
    state.SkipWithError("the components have no balance rows");
    return;
  }
  db::Connection& c = Session().Connection();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    c.begin_transaction();
    // The fixed key BARE can be inserted again in every iteration because the rollback removes it.
    c.execute(
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb_auto, pror_docu_numb,"
        " pror_prod_fkey, pror_regi_date, pror_cuse_fkey, pror_qty, pror_entrada_moty_fkey,"
        " pror_saida_moty_fkey, pror_mp_almx_fkey, pror_wip_almx_fkey, pror_pa_almx_fkey)"
        " VALUES ('BARE', 1, '0000099999', 'P', GETDATE(), $1, 10, 'ENT', 'SAI', 'MP', 'WIP',"
        " 'PA')",
        {db::Value(Session().UserKey)});
    // Every line takes 2 per unit and 20 in all, for the order's quantity of 10, whatever the
    // sheet says; the component's number n serves as its cost. The line goes in before its
    // reservation, which refers to it by key.
    for (int n = 1; n <= kLines; ++n) {
      const std::string line = "BARE-" + std::to_string(n);
      c.execute(
          "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
          " poit_qty_estrutura, poit_qty_requisitado, poit_custo_unitario,"
          " poit_custo_unitario_previsto, poit_almx_fkey) VALUES ($3, 'BARE', $1, 2, 20, $2,"
          " $2, 'MP')",
          {db::Value("C" + std::to_string(n)), db::Value(n), db::Value(line)});
      c.execute(
          "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_qty, stol_poit_fkey) VALUES"
          " (NEWID(), $1, 20, $2)",
          {db::Value(f.component_stock[static_cast<std::size_t>(n - 1)]), db::Value(line)});
    }
    // The rollback is inside the measured span here and in BM_Add100, so both p95 figures carry
    // its cost.
    c.rollback();
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Add100_Bare)->Unit(benchmark::kMillisecond);

void BM_Add100(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::Percentile p95;
  // Taken before the loop so that the counter below covers the loop's statements alone, averaged
  // per iteration.
  const std::int64_t before = c.statements_run();
  for (auto _ : state) {
    p95.start();
    c.begin_transaction();
    production::OrderRequest r = order_request();
    // A new Cls_OP for each iteration carries nothing over from the order just rolled back.
    // SkipWithError does not leave the loop body, so the rollback below still runs and no
    // transaction stays open after a failure.
    if (!production::Cls_OP().Add(r)) state.SkipWithError("not created");
    c.rollback();
    p95.stop();
  }
  state.counters["statements"] =
      static_cast<double>(c.statements_run() - before) / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_Add100)->Unit(benchmark::kMillisecond);

void BM_Ajustar_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    c.begin_transaction();
    for (const Fixture::Line& l : f.lines) {
      // Zeroing has to come before the upsert, which adds to what it finds: a line requiring 20
      // goes from 20 to 0 and back to 20. Without it the line would end at 40, and in the reverse
      // order at 0. The test on stol_qty leaves rows already at zero unwritten.
      c.execute("UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_poit_fkey = $1 AND stol_qty <> 0",
                {db::Value(l.key)});
      // The conflict target repeats the condition stol_poit_fkey IS NOT NULL because PostgreSQL
      // matches a partial unique index only when the clause implies the index's own condition.
      c.execute(
          "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_regi_date, stol_qty,"
          " stol_comp_name, stol_poit_fkey) VALUES (NEWID(), $1, GETDATE(), $2::numeric, 'BENCH',"
          " $3) ON CONFLICT (stol_stoc_fkey, stol_poit_fkey) WHERE stol_poit_fkey IS NOT NULL DO"
          " UPDATE SET stol_qty = Stock_Lock.stol_qty + EXCLUDED.stol_qty",
          {db::Value(l.stock), db::Value(l.qty), db::Value(l.key)});
    }
    c.rollback();
  }
}
BENCHMARK(BM_Ajustar_Bare)->Unit(benchmark::kMillisecond);

void BM_Ajustar(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    c.begin_transaction();
    // Works on the order the fixture created beforehand, so the loop times the adjustment without
    // the creation.
    production::Cls_OP().Ajustar_Empenho(f.order, "");
    c.rollback();
  }
}
BENCHMARK(BM_Ajustar)->Unit(benchmark::kMillisecond);

void BM_InProduction_Bare(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    // The inner query gives one row per order: quantity less produced, less the RQD quantities,
    // plus the deviation. The LEFT JOIN with ISNULL keeps orders that have no programming, and the
    // outer COALESCE turns a product without orders into 0. For X7 each of the ten orders has 50
    // ordered and 6 produced, since 6, 206 and so on all leave 6 when divided by 40; with no RQD
    // rows seeded, that is 10 * 44 = 440.
    db::Recordset rs = c.open(
        "SELECT COALESCE(SUM(qtde_pendente), 0) FROM (SELECT MAX(pror_qty) -"
        " ISNULL(SUM(prom_qty_produzido), 0) - ISNULL((SELECT SUM(rrqd_qtde) FROM RQD INNER JOIN"
        " Production_Order_Moviment m2 ON rrqd_origem_prom_fkey = m2.prom_pkey WHERE"
        " m2.prom_pror_fkey = o.pror_pkey AND rrqd_prod_fkey = MAX(o.pror_prod_fkey) AND"
        " rrqd_registro_ocorrencia = 0 GROUP BY m2.prom_pror_fkey), 0) +"
        " ISNULL(SUM(prom_qty_desvio), 0) AS qtde_pendente FROM Production_Order o LEFT JOIN"
        " Production_Order_Moviment ON pror_pkey = prom_pror_fkey INNER JOIN Moviment_Type ON"
        " pror_entrada_moty_fkey = moty_pkey WHERE moty_movi_esto = 1 AND pror_prod_fkey = $1"
        " GROUP BY pror_pkey, pror_docu_numb) open_orders",
        {db::Value("X7")});
    // Converting the value counts as part of the query's time, and DoNotOptimize keeps the unused
    // result from being dropped.
    benchmark::DoNotOptimize(rs.Fields(0).Value().to_double());
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_InProduction_Bare)->Unit(benchmark::kMicrosecond);

void BM_InProduction(benchmark::State& state) {
  fixture();
  bench_support::Percentile p95;
  // One object serves all iterations, so its construction is not timed.
  production::Cls_OP op;
  for (auto _ : state) {
    p95.start();
    benchmark::DoNotOptimize(op.Get_Saldo_EmProducao("X7"));
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_InProduction)->Unit(benchmark::kMicrosecond);

void BM_SheetExplosion_Bare(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    c.begin_transaction();
    // The recursion starts from 3 of TOPO and multiplies by 2 at each level, giving 6 at level one
    // and 96 at level five. A component with a sheet of its own is descended into and not written.
    // That leaves 9 rows from each of the first four levels and 10 from the last, 46 in all.
    c.execute(
        "WITH RECURSIVE tree (prod, qty, sheet) AS (SELECT prod_pkey, 3::float8, prod_prmo_fkey"
        " FROM Product WHERE prod_pkey = $1 UNION ALL SELECT c.prod_pkey, t.qty * i.prmi_qty,"
        " c.prod_prmo_fkey FROM tree t JOIN Product_Mount_Iten i ON i.prmi_prmo_fkey = t.sheet"
        " JOIN Product c ON c.prod_pkey = i.prmi_prod_fkey) INSERT INTO"
        " Report_Ficha_Tecnica_Componentes (rftc_pkey, rftc_prod_fkey, rftc_qtde, rftc_sessa_id,"
        " rftc_memo) SELECT NEWID(), prod, qty, 1, '' FROM tree WHERE sheet IS NULL",
        {db::Value("TOPO")});
    c.rollback();
  }
}
BENCHMARK(BM_SheetExplosion_Bare)->Unit(benchmark::kMicrosecond);

void BM_SheetExplosion(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    c.begin_transaction();
    // Starts from the same product and the same quantity of 3 as the bare query.
    production::mod_OP::Explode_Ficha_Tecnica_Report("TOPO", 3, "", true, "");
    c.rollback();
  }
}
BENCHMARK(BM_SheetExplosion)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
