// The programming and posting goals, each a ratio of two cases of one run:
// - the raw-material list of a programming of an order of 200 lines (stock, reserved stock and
//   what programmings still require, per line), rebuilt on the dialog, against the same
//   figures in one set-based statement prepared through libpq: goal 1.5x, p95 under 300 ms;
// - the posting dialog's load of a programming of 200 components (their average cost at the
//   completion day), against the bare LATERAL query prepared through libpq: goal 2x, p95 under
//   500 ms;
// - the posting's write of 300 component rows in one transaction, against the same updates
//   prepared through libpq in one transaction: goal 1.5x;
// - the group separation of 300 lines, against the same log inserts and updates prepared
//   through libpq in one transaction: goal 1.5x.
// - the link of an exit document to a shipping list of 200 rows (every issue through the stock
//   engine, the rows and the list closed), against the same engine calls and updates in one
//   transaction: goal 2x, p95 under 2 s;
// - the search of the complement of deviations among 50,000 kardex rows, against the bare join
//   prepared through libpq: goal 1.5x;
// - the stock-entry list of 200 items and the complement of 200 postings, against the same
//   engine calls and prepared statements in one transaction: goal 2x.
// The writing cases run inside a transaction that is rolled back, so each iteration sees the
// same rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "production/programming/deviation_store.h"
#include "production/programming/entry_list_store.h"
#include "production/programming/posting_store.h"
#include "production/programming/separation_store.h"
#include "production/programming/shipping_link_store.h"
#include "production/screens/production_install.h"
#include "production/screens/programming/frmOP_Moviment.h"
#include "production/screens/programming/frmOP_Moviment_Down_New.h"
#include "stock/posting/Cls_Stock.h"

namespace {

// Both derived tables are grouped by product before the join, so a line keeps one row however many
// stock rows or programmings its product has. The last column is free plus reserved stock less
// what is still to be produced, over the orders whose pror_wip_almx_fkey is MP; O2 has PA there
// and stays out. With prom_qty_produzido at 0, C1 gives 1000 + 10 - (10 * 2 from PR1 + 10 * 1 from
// PR2 + 0 from RL) = 980. COALESCE turns a product without stock or programmings into 0 instead of
// a null result.
constexpr const char* kMaterials =
    "SELECT btrim(p.prod_bar__code), p.prod_desc, p.prod_unit, i.poit_prod_fkey, i.poit_pkey,"
    " i.poit_qty_estrutura, p.prod_service, COALESCE(s.free, 0) + COALESCE(s.locked, 0) -"
    " COALESCE(r.qty, 0) FROM Production_Order_Moviment_Itens i JOIN Product p ON p.prod_pkey ="
    " i.poit_prod_fkey LEFT JOIN (SELECT stoc_prod_fkey, trunc(SUM(stoc_actu_qty), 2) AS free,"
    " trunc(SUM(stoc_lock_qty), 2) AS locked FROM Stock WHERE stoc_almx_fkey = 'MP' GROUP BY"
    " stoc_prod_fkey) s ON s.stoc_prod_fkey = i.poit_prod_fkey LEFT JOIN (SELECT"
    " l.poit_prod_fkey, SUM((m.prom_qty - m.prom_qty_produzido) * l.poit_qty_estrutura) AS qty"
    " FROM Production_Order_Moviment_Itens l JOIN Production_Order o ON o.pror_pkey ="
    " l.poit_pror_fkey JOIN Production_Order_Moviment m ON m.prom_pror_fkey = o.pror_pkey WHERE"
    " o.pror_wip_almx_fkey = 'MP' GROUP BY l.poit_prod_fkey) r ON r.poit_prod_fkey ="
    " i.poit_prod_fkey WHERE i.poit_pror_fkey = $1 AND i.poit_prom_fkey IS NULL ORDER BY"
    " p.prod_bar__code";

// The LATERAL subquery runs once per history row and takes the last kardex row of that component
// in MP up to the end of 6 March, kard_orde breaking ties on the same moment. For PR2 it finds the
// seeded row of 1 March, so C5 comes back with an average cost of 5. LEFT JOIN with ON true keeps
// a component that has no kardex row, with cost 0.
constexpr const char* kComponents =
    "SELECT h.prhy_pkey, p.prod_bar__code, p.prod_desc, h.prhy_saldo_alocado, p.prod_buy__pric,"
    " COALESCE(a.kard_custo_medio, 0) FROM Production_Order_Moviment_History h JOIN Product p ON"
    " p.prod_pkey = h.prhy_prod_fkey LEFT JOIN LATERAL (SELECT kard_custo_medio FROM Kardex"
    " WHERE kard_prod_fkey = h.prhy_prod_fkey AND kard_almx_fkey = 'MP' AND kard_data <="
    " '2024-03-06 23:59:59' ORDER BY kard_data DESC, kard_orde DESC LIMIT 1) a ON true WHERE"
    " h.prhy_prom_fkey = $1 ORDER BY p.prod_desc";

// Builds the one database that the cases share. O0 has 300 lines and PR1 for the two write cases,
// O1 has 200 lines for the material list, the posting load (PR2) and the shipping list (RL), and
// O2 carries the 50,000 postings of the deviation cases. Changing a quantity or key here also
// means changing the literals the cases repeat, such as the 2000 separated per line or the 5
// issued per shipping row.
struct Fixture {
  // The order matters: the database must exist before the session is pointed at it, and the
  // sign-in comes before the session's connection is used to load the rows.
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    production::install_production_services();
    db::Connection& c = Session().Connection();
    // Kardex keys are given explicitly in three ranges: 1 to 300 for the opening balances, 1000000
    // + n for the product entries and 2000000 + n for the issues of C300. The setval at the end
    // moves the sequence past the highest of them, 2050000, because otherwise the next generated
    // key could collide with a seeded one. ANALYZE then gives the planner statistics on the fresh
    // tables, so neither side of a ratio is planned on default estimates.
    c.execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('MP', 'Matéria-prima'),"
        " ('PA', 'Acabados');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative, moty_transf_almx) VALUES ('ENT', 'Entrada', 'E', 1, 0, 1),"
        " ('SAI', 'Saída', 'S', 1, 1, 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_buy__pric)"
        " SELECT 'C' || n, 'C' || n, 'Componente ' || n, n FROM generate_series(1, 300) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P', 'P', 'Produto');"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'C' || n, 'MP', 1000, 10 FROM generate_series(1, 300) n;"
        "INSERT INTO Kardex (kard_pkey, kard_data, kard_prod_fkey, kard_almx_fkey,"
        " kard_qtde, kard_custo, kard_custo_medio, kard_actu_qtde, kard_lock_qtde, kard_tipo,"
        " kard_moty_fkey) SELECT n, '2024-03-01', 'C' || n, 'MP', 1000, n, n, 1000, 0, 'E', 'ENT'"
        " FROM generate_series(1, 300) n;"
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
        " pror_entrada_moty_fkey, pror_saida_moty_fkey, pror_mp_almx_fkey, pror_wip_almx_fkey,"
        " pror_pa_almx_fkey, pror_custo_sugerido) VALUES ('O0', '0000000001', 'P', 1000, 'ENT',"
        " 'SAI', 'MP', 'MP', 'PA', 'M');"
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_estrutura, poit_qty_requisitado) SELECT 'L' || n, 'O0', 'C' || n, 2, 2000"
        " FROM generate_series(1, 300) n;"
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty, prom_tipo,"
        " prom_qty_sequencia) VALUES ('PR1', 'O0', 10, 1, '1-10/1000');"
        "INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prom_fkey,"
        " prhy_prod_fkey, prhy_poit_fkey, prhy_saldo_alocado, prhy_tipo_valorizacao) SELECT"
        " 'H' || n, 'PR1', 'C' || n, 'L' || n, 20, 'M' FROM generate_series(1, 300) n;"
        // A second order of 200 lines for the raw-material list.
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
        " pror_saida_moty_fkey, pror_mp_almx_fkey, pror_wip_almx_fkey) VALUES ('O1',"
        " '0000000002', 'P', 100, 'SAI', 'MP', 'MP');"
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_estrutura, poit_qty_requisitado) SELECT 'M' || n, 'O1', 'C' || n, 1, 100"
        " FROM generate_series(1, 200) n;"
        // A programming of 200 components for the posting dialog's load.
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty, prom_tipo)"
        " VALUES ('PR2', 'O1', 10, 1);"
        "INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prom_fkey,"
        " prhy_prod_fkey, prhy_poit_fkey, prhy_saldo_alocado, prhy_tipo_valorizacao) SELECT"
        " 'K' || n, 'PR2', 'C' || n, 'M' || n, 10, 'M' FROM generate_series(1, 200) n;"
        // A shipping list of 200 rows of the order O1, and 50,000 kardex rows of C1 postings.
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty, prom_tipo,"
        " prom_qty_sequencia) VALUES ('RL', 'O1', 0, 3, '0000000002/2');"
        "INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prom_fkey,"
        " prhy_prod_fkey, prhy_poit_fkey, prhy_saldo_alocado) SELECT 'R' || n, 'RL', 'C' || n,"
        " 'M' || n, 5 FROM generate_series(1, 200) n;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_date) VALUES ('NF', '2024-03-06');"
        // The postings belong to an order of their own, so that the raw-material list of O1
        // does not join 50,000 programmings it has nothing to do with.
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
        " pror_saida_moty_fkey, pror_mp_almx_fkey, pror_wip_almx_fkey) VALUES ('O2',"
        " '0000000003', 'P', 50000, 'SAI', 'MP', 'PA');"
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty, prom_tipo,"
        " prom_kard_fkey) SELECT 'D' || n, 'O2', 1, 1, 1000000 + n FROM generate_series(1, 50000) "
        "n;"
        "INSERT INTO Kardex (kard_pkey, kard_data, kard_prod_fkey, kard_almx_fkey, kard_qtde,"
        " kard_custo, kard_moty_fkey) SELECT 1000000 + n, '2024-01-01'::timestamp + (n ||"
        " ' minutes')::interval, 'P', 'PA', 1, 1, 'ENT' FROM generate_series(1, 50000) n;"
        "INSERT INTO Kardex (kard_pkey, kard_data, kard_prod_fkey, kard_almx_fkey, kard_qtde,"
        " kard_custo, kard_custo_medio, kard_actu_qtde, kard_lock_qtde, kard_tipo,"
        " kard_moty_fkey) SELECT 2000000 + n, '2024-01-01'::timestamp + (n ||"
        " ' minutes')::interval, 'C300', 'MP', 2, 1, 1, 200000 - 2 * n, 0, 'S', 'SAI' FROM"
        " generate_series(1, 50000) n;"
        "INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prom_fkey,"
        " prhy_prod_fkey, prhy_baixa_kard_fkey) SELECT 'DH' || n, 'D' || n, 'C300', 2000000 + n"
        " FROM generate_series(1, 50000) n;"
        "SELECT setval(pg_get_serial_sequence('kardex', 'kard_pkey'), (SELECT MAX(kard_pkey) FROM"
        " Kardex));"
        "ANALYZE");
  }
  // Kept after construction because the cases that compare with libpq need it to open their second
  // connection to the same database.
  db::ConnectionParams params;
  // Members are constructed before the constructor's body runs, so the host already exists when
  // the services are installed. It lives as long as the static fixture, which outlasts the dialogs
  // the cases create.
  ui_test::TestHost host;
};
Fixture& fixture() {
  // Constructed on the first call only, so the seeding is paid once and before any timed section.
  // Every case must call this before it touches Session().Connection(), since the constructor is
  // what selects the database and signs in.
  static Fixture f;
  return f;
}

// Times Create_MP_List on a dialog that is set up once, so loading the dialog is not part of the
// figure. Each iteration rebuilds the list on the same instance.
void BM_MaterialList(benchmark::State& state) {
  Fixture& f = fixture();
  production::frmOP_Moviment d;
  d.Load();
  // The same order as the statement's parameter below; the two must change together or the ratio
  // compares different work.
  d.Pror_Pkey("O1");
  d.txtQtde.SetValue(10);
  bench_support::measure_against_statement(state, f.params, kMaterials, {db::Value("O1")},
                                           [&] { d.Create_MP_List(); });
  // Read after the measuring, so it shows the size of the last rebuilt list. The statement returns
  // one row for each of the 200 lines of O1, which is the number to compare it with.
  state.counters["rows"] = static_cast<double>(d.lines().size());
}
// A fixed count replaces the library's own search for a run length, so the percentile is taken
// over the same number of samples in each run.
BENCHMARK(BM_MaterialList)->Unit(benchmark::kMillisecond)->Iterations(40);

// Reloads the same dialog with PR2 on each iteration; only VoqLoad is inside the timed callable.
void BM_PostingLoad(benchmark::State& state) {
  Fixture& f = fixture();
  production::frmOP_Moviment_Down_New d;
  d.Load();
  // The completion day decides which average cost applies. It must stay equal to the cut-off
  // written in kComponents, 2024-03-06 23:59:59, and on or after 1 March, where the seeded
  // balances of these components lie.
  d.dtpEnd_Date.SetValue(vb::DateTime::from_parts(2024, 3, 6));
  bench_support::measure_against_statement(state, f.params, kComponents, {db::Value("PR2")},
                                           [&] { d.VoqLoad("PR2", false); });
  state.counters["rows"] = static_cast<double>(d.rows().size());
}
BENCHMARK(BM_PostingLoad)->Unit(benchmark::kMillisecond)->Iterations(30);

// Both sides write the same 300 history rows of PR1, the product through the session's connection
// and the baseline through its own. As they update the same rows, a transaction left open on one
// connection would make the other wait on its row locks, so each callable has to end with its
// rollback.
void BM_PostingWrite(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  std::vector<production::PostingHistoryRow> rows;
  // 21 used against the 20 allocated in the fixture leaves the deviation of 1; 5 is the cost and M
  // the valuation type. The vector is filled before the measuring, so building the keys is not
  // timed.
  for (int n = 1; n <= 300; ++n) rows.push_back({"H" + std::to_string(n), 21, 1, 5, "M"});
  bench_support::BareConnection b(f.params);
  // Locks the programming's row and reads whether it is already completed, so the baseline also
  // pays for a check before the writes.
  b.prepare("lock",
            "SELECT prom_end__date IS NOT NULL FROM Production_Order_Moviment WHERE prom_pkey = $1"
            " FOR UPDATE");
  b.prepare("row",
            "UPDATE Production_Order_Moviment_History SET prhy_saldo_utilizado = $2,"
            " prhy_saldo_desvio = $3, prhy_custo = $4, prhy_tipo_valorizacao = $5 WHERE prhy_pkey"
            " = $1");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        production::posting::write_history(c, "PR1", rows);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        PQclear(b.exec("lock", {"PR1"}, PGRES_TUPLES_OK));
        // The values are repeated as text because the prepared statement takes strings; they must
        // follow the numbers in the rows above. Each result is released at once with PQclear, or
        // every iteration would leak 300 of them.
        for (const production::PostingHistoryRow& r : rows)
          PQclear(b.exec("row", {r.history.c_str(), "21", "1", "5", "M"}, PGRES_COMMAND_OK));
        b.command("ROLLBACK");
        // The interval runs from before BEGIN to after ROLLBACK, so the cost of the transaction
        // itself counts in the baseline.
        return bench_support::ms_since(t0);
      });
}
// A rolled-back update still leaves dead row versions in the table until a vacuum, so raising the
// count also lets later iterations run over a larger table.
BENCHMARK(BM_PostingWrite)->Unit(benchmark::kMillisecond)->Iterations(30);

// Separates all 300 lines of O0 in one call, against 300 locking reads followed by 300 log inserts
// and 300 updates.
void BM_GroupSeparation(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  std::vector<production::separation::Entry> entries;
  // 2000 is the full requested quantity of each line: 2 per unit for an order of 1000. The
  // baseline has the same figure inside its statement texts.
  for (int n = 1; n <= 300; ++n) entries.push_back({"L" + std::to_string(n), 2000, 0, ""});
  bench_support::BareConnection b(f.params);
  b.prepare("lock",
            "SELECT poit_qty_separado FROM Production_Order_Moviment_Itens WHERE poit_pkey = $1"
            " FOR UPDATE");
  b.prepare("log",
            "INSERT INTO Production_Order_Moviment_Separation_Log (prsl_pkey, prsl_poit_fkey,"
            " prsl_regi_date, prsl_cuse_fkey, prsl_separado, prsl_memo) VALUES (NEWID(), $1,"
            " now(), '0000000001', 2000, 'SEPARAÇÃO EM LOTE')");
  b.prepare("set",
            "UPDATE Production_Order_Moviment_Itens SET poit_qty_separado = 2000 WHERE poit_pkey ="
            " $1");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        production::separation::record(c, entries, "0000000001", "bench");
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        // Every line is locked before the first write, in the order of the entries, so the
        // quantities read cannot change under the writes that follow.
        for (const production::separation::Entry& e : entries)
          PQclear(b.exec("lock", {e.line.c_str()}, PGRES_TUPLES_OK));
        for (const production::separation::Entry& e : entries) {
          PQclear(b.exec("log", {e.line.c_str()}, PGRES_COMMAND_OK));
          PQclear(b.exec("set", {e.line.c_str()}, PGRES_COMMAND_OK));
        }
        b.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_GroupSeparation)->Unit(benchmark::kMillisecond)->Iterations(30);

// The baseline uses the session's connection instead of a separate libpq one, because the stock
// engine is given no connection here. What the ratio shows is therefore the cost that link adds
// around the engine calls and the updates.
void BM_ShippingLink(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  // Later than the opening kardex rows of 1 March of C1 to C200, so the issues go at the end of
  // each product's kardex and have no later rows to replay.
  const vb::DateTime moment = vb::DateTime::from_parts(2024, 3, 6, 10);
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        production::shipping_link::link(c, {"RL", "NF", moment, "ANA"});
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        c.begin_transaction();
        stock::Cls_Stock engine;
        for (int n = 1; n <= 200; ++n) {
          // A fresh movement on each pass, so no field filled for one product carries over to the
          // next.
          stock::StockMovement m;
          m.dData_Movimento = moment;
          m.sMovimentType = "SAI";
          m.sProd_Pkey = "C" + std::to_string(n);
          m.sFiou_Pkey = "NF";
          // Equal to the allocated balance of each RL row, which is also what the update below
          // copies into the used balance.
          m.dQtdeRef = 5;
          m.sAlmx_Pkey = "MP";
          engine.Make_Moviment_New(m);
          // Must follow the engine call: sKardPkey is not set anywhere in this loop, so it holds
          // the key of the new kardex row only once the movement has been made.
          c.execute(
              "UPDATE Production_Order_Moviment_History SET prhy_saldo_utilizado ="
              " prhy_saldo_alocado, prhy_baixa_kard_fkey = $2::bigint WHERE prhy_pkey = $1",
              {db::Value("R" + std::to_string(n)), db::Value(m.sKardPkey)});
        }
        c.execute(
            "UPDATE Production_Order_Moviment SET prom_end__date = now() WHERE prom_pkey ="
            " 'RL'");
        c.rollback();
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_ShippingLink)->Unit(benchmark::kMillisecond)->Iterations(10);

// Searches the 50,000 issues of C300. They are one minute apart from 1 January, so the last falls
// on 4 February at 17:20 and the whole set lies inside the period. Each ratio of component to
// product is 2 / 1 = 2, and NULLIF makes it null rather than an error for an entry of zero.
void BM_DeviationSearch(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t rows = 0;
  bench_support::measure_against_statement(
      state, f.params,
      "SELECT mp.kard_data, o.pror_docu_numb, pa_prod.prod_bar__code, pa_prod.prod_desc,"
      " pa.kard_qtde, mp.kard_qtde, mp.kard_qtde / NULLIF(pa.kard_qtde, 0), h.prhy_pkey,"
      " mp.kard_moty_fkey, mp.kard_custo, mp.kard_pror_fkey, mp.kard_almx_fkey FROM"
      " Production_Order_Moviment_History h JOIN Production_Order_Moviment m ON h.prhy_prom_fkey"
      " = m.prom_pkey JOIN Production_Order o ON m.prom_pror_fkey = o.pror_pkey JOIN Product"
      " pa_prod ON o.pror_prod_fkey = pa_prod.prod_pkey JOIN Kardex mp ON h.prhy_baixa_kard_fkey"
      " = mp.kard_pkey JOIN Kardex pa ON m.prom_kard_fkey = pa.kard_pkey WHERE h.prhy_prod_fkey"
      " = $1 AND mp.kard_data >= '2024-01-01' AND mp.kard_data < '2024-03-01' ORDER BY"
      " mp.kard_data",
      {db::Value("C300")}, [&] {
        // The final day is passed as 29 February, while the statement uses an open bound at 1
        // March; both take in the whole of the last day.
        rows = production::deviation::postings(Session().Connection(), "C300",
                                               vb::DateTime::from_parts(2024, 1, 1),
                                               vb::DateTime::from_parts(2024, 2, 29))
                   .size();
      });
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_DeviationSearch)->Unit(benchmark::kMillisecond)->Iterations(10);

// The stock-entry list of 200 items put back into their warehouse, against the same engine
// calls and the prepared insert of each list item in one transaction.
void BM_EntryListSave(benchmark::State& state) {
  // The result is not needed, but the call must come first so that the session is signed in before
  // its connection is taken.
  fixture();
  db::Connection& c = Session().Connection();
  production::entry_list::NewList list;
  list.document = {"NF", false};
  list.user_login = "bench";
  list.type = "ENT";
  // One day after the shipping-list moment and after the seeded balances of 1 March, so each entry
  // is the latest row of its product.
  list.moment = vb::DateTime::from_parts(2024, 3, 7, 10);
  for (int n = 1; n <= 200; ++n) {
    const std::string code = "C" + std::to_string(n);
    // The code is given twice, once as the item's code and once as its product. The quantity is 5
    // and the cost 1, which the baseline reads back from the same items.
    list.items.push_back({code, "Componente", "UN", "MP", code, 5, 1});
  }
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        production::entry_list::save(c, list);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        c.begin_transaction();
        // The header goes in first because each item row carries its generated key; RETURNING
        // hands the key back without a second query.
        const std::string id = c.open(
                                    "INSERT INTO Romaneio_Entrada (rment_documento,"
                                    " rment_fiou_fkey) VALUES ('0000000001/1', 'NF')"
                                    " RETURNING rment_id")
                                   .Fields(0)
                                   .Value()
                                   .to_text();
        stock::Cls_Stock engine;
        for (const production::entry_list::Item& item : list.items) {
          stock::StockMovement m;
          m.dData_Movimento = list.moment;
          m.sMovimentType = "ENT";
          m.sProd_Pkey = item.product;
          m.sFiou_Pkey = "NF";
          m.dQtdeRef = item.quantity;
          m.dCusto = vb::Currency::from_double(item.cost);
          m.sAlmx_Pkey = "MP";
          // Set only in this baseline; the shipping and deviation baselines leave the flag at its
          // default. Dropping it would change the work done by the engine and so the ratio.
          m.bIgnorar_Recalculo_Custo = true;
          engine.Make_Moviment_New(m);
          c.execute(
              "INSERT INTO Romaneio_Entrada_Itens (rmeit_rment_id, rmeit_kard_fkey) VALUES"
              " ($1::bigint, $2::bigint)",
              {db::Value(id), db::Value(m.sKardPkey)});
        }
        c.rollback();
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_EntryListSave)->Unit(benchmark::kMillisecond)->Iterations(10);

// The complement of the latest 200 postings found by the search, against the
// same engine calls with the locked read and the prepared insert of each history row.
void BM_DeviationRun(benchmark::State& state) {
  // Measures process on a run prepared once. The search, the trimming and the apportioning happen
  // before the timing, so neither side pays for them.
  fixture();
  db::Connection& c = Session().Connection();
  production::deviation::Run run;
  run.product = "C300";
  // The latest 200 postings: a complement dated among them replays only the kardex rows after
  // it, as the complement of the last days of a period does.
  run.rows = production::deviation::postings(c, "C300", vb::DateTime::from_parts(2024, 1, 1),
                                             vb::DateTime::from_parts(2024, 2, 29));
  // Keeps the tail, which is the latest part only because the postings come in date order. From
  // 50,000 rows the first 49,800 are erased, leaving those from 14:01 to 17:20 on 4 February. With
  // 200 or fewer, nothing is removed.
  if (run.rows.size() > 200) run.rows.erase(run.rows.begin(), run.rows.end() - 200);
  // Has to come after the trimming: the baseline reads shares[i] beside rows[i], so there must be
  // one share for each posting that was kept.
  run.shares = production::deviation::apportion(run.rows, 100);
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        production::deviation::process(c, run);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        c.begin_transaction();
        stock::Cls_Stock engine;
        for (std::size_t i = 0; i < run.rows.size(); ++i) {
          const production::deviation::Posting& p = run.rows[i];
          // The row read is not used; the query is there for its row lock and its round trip,
          // which come before each movement.
          c.open(
              "SELECT prhy_prom_fkey, prhy_prod_fkey FROM Production_Order_Moviment_History"
              " WHERE prhy_pkey = $1 FOR UPDATE",
              {db::Value(p.history)});
          stock::StockMovement m;
          // Dated at the original issue, not today, so the movement lands among existing kardex
          // rows, and an earlier posting has more rows after it than a later one.
          m.dData_Movimento = p.exit_date;
          m.sMovimentType = p.movement_type;
          m.sProd_Pkey = "C300";
          m.sPror_Pkey = p.order;
          m.dQtdeRef = run.shares[i];
          m.dCusto = vb::Currency::from_double(p.cost);
          m.sAlmx_Pkey = p.warehouse;
          engine.Make_Moviment_New(m);
          // Adds a new history row for the complement and leaves the original posting's row
          // unchanged.
          c.execute(
              "INSERT INTO Production_Order_Moviment_History (prhy_pkey, prhy_prod_fkey,"
              " prhy_saldo_desvio, prhy_baixa_kard_fkey) VALUES (NEWID(), 'C300', $1,"
              " $2::bigint)",
              {db::Value(run.shares[i]), db::Value(m.sKardPkey)});
        }
        c.rollback();
        return bench_support::ms_since(t0);
      });
  // The number of postings handed to the run, 200 with this fixture, and not a count of rows
  // written.
  state.counters["rows"] = static_cast<double>(run.rows.size());
}
BENCHMARK(BM_DeviationRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Stands outside the unnamed namespace because it defines main. The cases run in the order they
// were registered, and the database is created by the first one that runs, so merely listing the
// cases creates none.
BENCHMARK_MAIN();
