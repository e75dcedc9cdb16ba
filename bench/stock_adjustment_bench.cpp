// The goals of the inventory, the manual adjustment and the warehouse transfer, each a ratio of
// two measures of one run against the same statements prepared once through libpq:
// - the posting of an inventory of 5,000 counted products, one transaction per product (lock,
//   line, balance, reset and set movements, line update): goal 2x;
// - the registration of 1,000 counted lines, one transaction each (the line and its log row):
//   goal 2x, p95 30 ms a row;
// - an adjustment and a transfer of 200 lines in one transaction (posting locks, balances and
//   the engine's postings): goal 2x, p95 5 s;
// - the inventory console's list: p95 300 ms;
// - the reading of 500 serial numbers into a lot count, without refresh (the lot look-up, the
//   duplicate, warehouse and date checks, the cost and the registration): goal 1.5x, p95 100 ms
//   a reading;
// - the refresh of a serial count of 20,000 count lots over 500,000 lot movements (the
//   automatic count's three statements and the counted items): goal 1.5x, p95 1 s.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "stock/adjustment/adjustment_store.h"
#include "stock/adjustment/transfer_store.h"
#include "stock/inventory/count_store.h"
#include "stock/inventory/inventory_store.h"
#include "stock/inventory/serial_count_store.h"
#include "stock/screens/inventory/frmInventoryMaintenance.h"

namespace {

// Times the stock module's calls against the same SQL run as prepared statements on a plain libpq
// connection, both over one shared database. Each benchmark first calls fixture(), which creates
// the database and signs in once, then prepares its data and the bare statements. It then hands
// the measuring helper one callable for our side and one for the bare side, or for the console a
// single statement. The bare callable times itself and returns milliseconds. Products P belong to
// our side and Q to the bare side, except in the serial benchmarks, and what one benchmark writes
// stays in the database for the next.
constexpr int kInventory = 5000;
// Divides the time of a whole list into the per-row counter, so the loops of both sides must run
// exactly this many times.
constexpr int kCounted = 1000;
// Lines of one adjustment or transfer. The bare side locks each product in W1 and W2, so 200 lines
// make 400 lock pairs.
constexpr int kLines = 200;

// Filled by the Fixture constructor. A BareConnection built from it before fixture() has run would
// get empty parameters, which is why every benchmark calls fixture() first.
db::ConnectionParams g_params;

struct Fixture {
  // The order matters: the parameters must exist before the database is selected, and the session
  // must be signed in before Session().Connection() is used for the script.
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    // One script seeds everything. It makes 5,000 P, 5,000 Q and 2,000 H products, 12,000 in all,
    // and so 24,000 Stock rows over W1 and W2, all at zero. The history gives each H product 20
    // movements with a rising balance: H2 gets n = 1 with balance 0 + 1 = 1, then n = 2001 with
    // balance 1 + 1 = 2. The closing ANALYZE gives the planner statistics on the bulk rows before
    // the first measure.
    Session().Connection().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal'),"
        " ('W2', 'Filial');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_inventario, moty_stock_negative, moty_transf_almx) VALUES"
        " ('01INVE', 'INVE', 'Entrada', 'E', 1, 1, 0, 1),"
        " ('01INVS', 'INVS', 'Saída', 'S', 1, 1, 1, 1);"
        "INSERT INTO FamilyL2 (fal2_pkey) VALUES ('01');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal2_fkey) VALUES ('0101', '01');"
        // The products of our side (P) and of the bare side (Q), alike.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey)"
        " SELECT s || n, s || n, 'Produto ' || s || n, '0101' FROM generate_series(1, 5000) n,"
        " (VALUES ('P'), ('Q')) v(s);"
        // A kardex with a history, as a database in use has, so that the plans the server makes
        // at the first posting are those of tables of some size on both sides.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'H' || n, 'H' || n,"
        " 'Histórico ' || n FROM generate_series(1, 2000) n;"
        "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
        " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey,"
        " kard_cuse_fkey) SELECT timestamp '2025-01-01' + n * interval '1 minute', '01INVE',"
        " 'E', 'H' || (n % 2000 + 1), 1, n / 2000 + 1, 0, 2, 2, 'W1', '0000000001' FROM"
        " generate_series(1, 40000) n;"
        // Every product with its balance rows, as the products of a database in use have.
        "INSERT INTO Stock (stoc_ente, stoc_site, stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb,"
        " stoc_actu_qty, stoc_lock_qty) SELECT '01', '001', prod_pkey, w, '0', 0, 0 FROM Product,"
        " (VALUES ('W1'), ('W2')) v(w);"
        "ANALYZE;");
  }
};

Fixture& fixture() {
  // A function-local static is built on the first call only, so whichever benchmark runs first
  // pays for the set-up, before its own measure starts, and a filtered run still gets its data.
  static Fixture f;
  return f;
}

// A finished process whose first count holds `prefix`1 .. `prefix`5000 at 3 each.
std::string counted_process(const std::string& prefix) {
  db::Connection& conn = Session().Connection();
  // Each call makes a new process, so a repeated round finds lines that have not been posted yet.
  const std::string key = stock::inventory::create_process(
      conn, {"Bench " + prefix, vb::DateTime::from_parts(2026, 1, 1), "W1", "M", false});
  // The product keys are the prefix followed by n, so the prefix must be one the fixture seeded, P
  // or Q, with numbers up to 5,000. Quantity 3 and cost 2 are the values the bare side passes as
  // literals when it posts.
  conn.execute(
      "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_coun_qty, ivt1_custo,"
      " ivt1_memo) SELECT $1, $2 || n, 3, 2, '' FROM generate_series(1, $3::int) n",
      {db::Value(key), db::Value(prefix), db::Value(kInventory)});
  // The stop date closes the count. It is set after the lines are inserted, so the process is
  // handed over finished and complete.
  conn.execute("UPDATE Inventory SET inve_stop_date = now() WHERE inve_pkey = $1",
               {db::Value(key)});
  return key;
}

// Shared by the inventory, adjustment and transfer benchmarks. The ten parameters are, in order,
// date, product, movement type, quantity, warehouse, two texts, user key, cost and a last text.
// Column 1 of the result is the kardex key, which the inventory's "mark" statement stores.
constexpr const char* kPost =
    "SELECT outcome, kard_key FROM voq_stock_post($1::timestamp, $2::citext, $3::citext,"
    " $4::numeric, $5::citext, '', '', '', '', '', '', '', '', '', $6::citext, $7::citext,"
    " $8::citext, $9::numeric, $10::citext, false, '01', '001')";

void BM_InventoryPosting5000(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  // The lock lasts until the transaction ends, so it must be taken after BEGIN. Lowering both
  // parts gives one lock for keys that differ only in case. The chr(1) between them keeps pairs
  // apart: without it, product P1 with warehouse 1W and product P11 with warehouse W would both
  // hash p11w.
  bare.prepare("lock",
               "SELECT pg_advisory_xact_lock(hashtextextended(lower($1::text) || chr(1) ||"
               " lower($2::text), 0))");
  // FOR UPDATE holds the count line until the commit, and the test on ivt1_upda_date leaves out a
  // line that was already posted.
  bare.prepare("line",
               "SELECT ivt1_coun_qty, ivt1_custo, ivt1_memo FROM Inventory_Count_1 WHERE"
               " ivt1_pkey = $1 AND ivt1_upda_date IS NULL FOR UPDATE");
  // Takes the last movement at or before the posting day, with kard_orde deciding between
  // movements of the same instant. A product without movements gives no row, which still passes as
  // PGRES_TUPLES_OK.
  bare.prepare("balance",
               "SELECT kard_custo, kard_custo_medio, kard_actu_qtde + kard_lock_qtde FROM Kardex"
               " WHERE kard_prod_fkey = $1::citext AND kard_data <= $2::timestamp AND"
               " kard_almx_fkey = 'W1' ORDER BY kard_data DESC, kard_orde DESC LIMIT 1");
  bare.prepare("post", kPost);
  // Closes the line: it stores the keys of the reset and set movements and fills ivt1_upda_date,
  // after which the "line" statement no longer finds it.
  bare.prepare("mark",
               "UPDATE Inventory_Count_1 SET ivt1_upda_moty_fkey = '01INVE', ivt1_upda_date ="
               " clock_timestamp(), ivt1_upda_qty = 0, ivt1_reset_kard_fkey = $2,"
               " ivt1_set_kard_fkey = $3, ivt1_memo = ' - (Ana = ATUALIZAÇÃO!)' WHERE"
               " ivt1_pkey = $1");
  bare.prepare("lines",
               "SELECT ivt1_pkey, ivt1_prod_fkey FROM Inventory_Count_1 WHERE"
               " ivt1_inve_fkey = $1 ORDER BY ivt1_prod_fkey");
  // Moves the posting day forward, so that a later round posts after the movements of the earlier
  // one. Both sides build the day as 10 + round in January 2026, which is a valid date only up to
  // round 21.
  int round = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        stock::inventory::PostingRun run;
        run.process = counted_process("P");
        run.warehouse = "W1";
        run.entry_type = "01INVE";
        run.exit_type = "01INVS";
        run.kardex_day = vb::DateTime::from_parts(2026, 1, 10 + round);
        run.user_name = "Ana";
        // A partial posting would look fast, so the result is only accepted when all 5,000 lines
        // were posted.
        if (stock::inventory::post_inventory(run).posted != kInventory)
          state.SkipWithError("the inventory was not posted whole");
      },
      [&] {
        const std::string process = counted_process("Q");
        // Only the bare side advances round, after using it. Our side, when it runs first in a
        // pair, therefore posts on the same day: 10 January for round 0, 11 January for round 1.
        const std::string day = "2026-01-" + std::to_string(10 + round++) + " 23:59:58";
        // The clock starts after counted_process, so building the 5,000 lines is not part of the
        // bare time, while reading the list of lines is.
        const auto t0 = std::chrono::steady_clock::now();
        PGresult* lines = bare.exec("lines", {process.c_str()}, PGRES_TUPLES_OK);
        for (int i = 0; i < PQntuples(lines); ++i) {
          // These pointers lead into the memory of the lines result, which is why that result is
          // cleared only after the loop.
          const char* line = PQgetvalue(lines, i, 0);
          const char* product = PQgetvalue(lines, i, 1);
          bare.command("BEGIN");
          PQclear(bare.exec("lock", {product, "W1"}, PGRES_TUPLES_OK));
          PQclear(bare.exec("line", {line}, PGRES_TUPLES_OK));
          PQclear(bare.exec("balance", {product, day.c_str()}, PGRES_TUPLES_OK));
          // The first of two postings takes the old balance out. Its quantity is a literal 0, the
          // balance with which the fixture seeds every product.
          PGresult* reset = bare.exec(
              "post",
              {day.c_str(), product, "01INVS", "0", "W1", "INVENTÁRIO", "", "0000000001", "0", ""},
              PGRES_TUPLES_OK);
          // The second posting enters the counted quantity, 3 at cost 2, the values
          // counted_process wrote.
          PGresult* set = bare.exec(
              "post",
              {day.c_str(), product, "01INVE", "3", "W1", "INVENTÁRIO", "", "0000000001", "2", ""},
              PGRES_TUPLES_OK);
          // The two kardex keys are read straight out of the reset and set results, so both may be
          // cleared only after this statement has been sent.
          PQclear(bare.exec("mark", {line, PQgetvalue(reset, 0, 1), PQgetvalue(set, 0, 1)},
                            PGRES_COMMAND_OK));
          PQclear(reset);
          PQclear(set);
          bare.command("COMMIT");
        }
        PQclear(lines);
        return bench_support::ms_since(t0);
      });
}
// A fixed count of one keeps the library from choosing its own number of iterations, since one
// round already runs 5,000 transactions a side.
BENCHMARK(BM_InventoryPosting5000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CountRegister1000(benchmark::State& state) {
  fixture();
  // Both sides register into this one process. They do not meet on a line, because ours counts P
  // products and the bare side Q products.
  const std::string process = stock::inventory::create_process(
      Session().Connection(), {"Contagem", vb::DateTime::from_parts(2026, 1, 1), "W1", "M", false});
  bench_support::BareConnection bare(g_params);
  // FOR SHARE stops another transaction from setting the stop date until the commit, yet lets
  // several registrations of the same process run side by side.
  bare.prepare("open",
               "SELECT 1 FROM Inventory WHERE inve_pkey = $1 AND inve_stop_date IS NULL"
               " FOR SHARE");
  // The first round inserts and the later ones meet the same products, so they take the update
  // path. The quantity is replaced, not added, and stays 4, while the memo grows: after two runs
  // it reads (ANA = 4) - (ANA = 4).
  bare.prepare("line",
               "INSERT INTO Inventory_Count_2 (ivt2_inve_fkey, ivt2_prod_fkey, ivt2_data_regi,"
               " ivt2_coun_date, ivt2_coun_qty, ivt2_cuse_fkey, ivt2_memo, ivt2_custo) VALUES ($1,"
               " $2, clock_timestamp(), '2026-01-02', 4, '0000000001', '(ANA = 4)', 1) ON CONFLICT"
               " (ivt2_inve_fkey, ivt2_prod_fkey) DO UPDATE SET ivt2_coun_qty ="
               " EXCLUDED.ivt2_coun_qty, ivt2_memo = btrim(Inventory_Count_2.ivt2_memo) || ' - ' ||"
               " EXCLUDED.ivt2_memo");
  // Unlike the count line, the log has no conflict clause: a product registered three times has
  // one line and three log rows.
  bare.prepare("log",
               "INSERT INTO QIX_Contagem_Inventario_Log (cilog_inve_fkey, cilog_contagem,"
               " cilog_prod_fkey, cilog_regi_date, cilog_cuse_fkey, cilog_tipo, cilog_qtde_total,"
               " cilog_qtde) VALUES ($1, 2, $2, clock_timestamp(), '0000000001', 'S', 4, 4)");
  bench_support::measure_against_bare(
      state,
      [&] {
        for (int n = 1; n <= kCounted; ++n) {
          stock::inventory::CountLine line{"P" + std::to_string(n), 4, "4,00", 1, "S"};
          // Our call passes 1 for the count, where the bare statements name Inventory_Count_2 and
          // log count 2. Both must change together if another count is to be measured.
          stock::inventory::register_count(Session().Connection(), process, 1, line,
                                           vb::DateTime::from_parts(2026, 1, 2), "ANA", true);
        }
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 1; n <= kCounted; ++n) {
          const std::string product = "Q" + std::to_string(n);
          bare.command("BEGIN");
          PQclear(bare.exec("open", {process.c_str()}, PGRES_TUPLES_OK));
          PQclear(bare.exec("line", {process.c_str(), product.c_str()}, PGRES_COMMAND_OK));
          PQclear(bare.exec("log", {process.c_str(), product.c_str()}, PGRES_COMMAND_OK));
          bare.command("COMMIT");
        }
        return bench_support::ms_since(t0);
      });
  // The slowest list's time spread over its rows.
  state.counters["p95_row_ms"] = state.counters["p95_ms"] / kCounted;
}
BENCHMARK(BM_CountRegister1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The bare side of a 200-line posting: the posting locks of every pair, then per line the two
// balance reads and `posts` postings, in one transaction.
double bare_list(bench_support::BareConnection& bare, const std::string& prefix, int posts) {
  // Two parallel lists in which the same position makes one pair. For product 1 with prefix Q they
  // begin Q1, Q1 and W1, W2, joined by the character 0x1f, the chr(31) on which the "locks"
  // statement splits them.
  std::string products, warehouses;
  for (int n = 1; n <= kLines; ++n) {
    for (const char* w : {"W1", "W2"}) {
      if (!products.empty()) {
        products += '\x1f';
        warehouses += '\x1f';
      }
      products += prefix + std::to_string(n);
      warehouses += w;
    }
  }
  // Building the lists is left out of the time, since the clock starts only here.
  const auto t0 = std::chrono::steady_clock::now();
  bare.command("BEGIN");
  // All pairs are locked in one call before the first posting. Both warehouses are included even
  // when `posts` is 1 and only W1 is posted to.
  PQclear(bare.exec("locks", {products.c_str(), warehouses.c_str()}, PGRES_TUPLES_OK));
  for (int n = 1; n <= kLines; ++n) {
    const std::string product = prefix + std::to_string(n);
    PQclear(bare.exec("free", {product.c_str()}, PGRES_TUPLES_OK));
    PQclear(bare.exec("held", {product.c_str()}, PGRES_TUPLES_OK));
    // The index picks the movement. Posting 0 takes one unit out of W1 with 01INVS, and posting 1
    // brings one into W2 with 01INVE, so `posts` 1 is an adjustment and 2 a transfer.
    for (int p = 0; p < posts; ++p)
      PQclear(bare.exec("post",
                        {"2026-02-01 10:00:00", product.c_str(), p ? "01INVE" : "01INVS", "1",
                         p ? "W2" : "W1", "AJ", "memo", "0000000001", "2", "K"},
                        PGRES_TUPLES_OK));
  }
  bare.command("COMMIT");
  return bench_support::ms_since(t0);
}

// Prepares the statements that bare_list calls by name, so it must run on the same connection
// before bare_list does.
void prepare_list(bench_support::BareConnection& bare) {
  bare.prepare("locks",
               "SELECT voq_stock_lock_postings(string_to_array($1::text, chr(31)),"
               " string_to_array($2::text, chr(31)))");
  bare.prepare("free",
               "SELECT SUM(stoc_actu_qty) FROM Stock WHERE stoc_prod_fkey = $1::citext"
               " AND stoc_almx_fkey = 'W1'");
  bare.prepare("held",
               "SELECT SUM(stoc_lock_qty) FROM Stock WHERE stoc_prod_fkey = $1::citext"
               " AND stoc_almx_fkey = 'W1'");
  bare.prepare("post", kPost);
}

void BM_Adjustment200(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  prepare_list(bare);
  // Built once and posted again in every iteration. Nothing puts the stock back between rounds, so
  // each one takes a further unit of every product out of W1.
  std::vector<stock::adjustment::Line> lines;
  for (int n = 1; n <= kLines; ++n) {
    stock::adjustment::Line l;
    l.product = "P" + std::to_string(n);
    l.warehouse = "W1";
    l.operation = stock::adjustment::kSubtract;
    l.quantity = 1;
    l.cost = 2;
    l.date = vb::DateTime::from_parts(2026, 2, 1);
    lines.push_back(l);
  }
  bench_support::measure_against_bare(
      state,
      [&] {
        if (stock::adjustment::post_adjustment(lines, {"01INVE", "01INVS", false}).posted != kLines)
          state.SkipWithError("the adjustment was not posted whole");
      },
      [&] { return bare_list(bare, "Q", 1); });
}
BENCHMARK(BM_Adjustment200)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Transfer200(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  prepare_list(bare);
  // The bare side makes two postings for each of these lines, yet the check on `posted` below
  // compares with the 200 lines and not with 400 movements.
  std::vector<stock::transfer::Line> lines;
  for (int n = 1; n <= kLines; ++n) {
    stock::transfer::Line l;
    l.product = "P" + std::to_string(n);
    l.description = l.product;
    l.quantity = 1;
    l.cost = 2;
    l.origin = "W1";
    l.origin_description = "Principal";
    l.destination = "W2";
    l.destination_description = "Filial";
    lines.push_back(l);
  }
  bench_support::measure_against_bare(
      state,
      [&] {
        if (stock::transfer::post_transfer(lines, {"01INVE", "01INVS", false}).posted != kLines)
          state.SkipWithError("the transfer was not posted whole");
      },
      [&] { return bare_list(bare, "Q", 2); });
}
BENCHMARK(BM_Transfer200)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConsoleList(benchmark::State& state) {
  fixture();
  // Declared before the form, so that it is destroyed after it.
  ui_test::TestHost host;
  stock::frmInventoryMaintenance console;
  console.Show();
  // Selected once, before the measure, so every refresh lists under the same option.
  console.optTodos.SetValue(true);
  // The statement stands for the list alone, while our side also refreshes the buttons after it.
  // The fixture inserts no Inventory rows itself; the processes come from the benchmarks that ran
  // earlier on the same database.
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT i.inve_desc, i.inve_star_date, i.inve_stop_date, i.inve_update_date, a.almx_desc,"
      " i.inve_pkey, i.inve_sugerir_custo FROM Inventory i LEFT JOIN Almoxarifados a ON"
      " a.almx_pkey = i.inve_almx_fkey WHERE i.inve_contagem_real = 1 ORDER BY"
      " i.inve_star_date, i.inve_pkey",
      {}, [&] {
        console.Refresh_List();
        console.Refresh_Buttons();
      });
  console.Unload();
}
BENCHMARK(BM_ConsoleList)->Unit(benchmark::kMillisecond)->Iterations(50);

// A lot inventory of W3 starting on 1 March 2026 (base date the last second of 28 February),
// whose warehouse holds `lots` serial numbers `prefix`0000001 .. of the products P1 .. P1000,
// entered on 1 January.
std::string serial_process(const std::string& prefix, int lots, const std::string& warehouse) {
  db::Connection& conn = Session().Connection();
  // The code serves as its own description. The conflict clause allows a warehouse that already
  // exists.
  conn.execute(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ($1, $1) ON CONFLICT DO NOTHING",
      {db::Value(warehouse)});
  // One kardex entry a product, its lots under it.
  conn.execute(
      "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
      " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey,"
      " kard_cuse_fkey) SELECT timestamp '2026-01-01', '01INVE', 'E', 'P' || n, 1, 1, 0, 2, 2,"
      " $1, '0000000001' FROM generate_series(1, 1000) n",
      {db::Value(warehouse)});
  // The product follows from the number: n = 1 gives P2, n = 999 gives P1000 and n = 1000 gives
  // P1. The next two inserts repeat the same expression and must stay equal to it, or a lot would
  // lie under one product and its balance or movement under another.
  conn.execute(
      "INSERT INTO Lote (lote_prod_fkey, lote_numero) SELECT 'P' || (n % 1000 + 1), $1 ||"
      " lpad(n::text, 7, '0') FROM generate_series(1, $2::int) n",
      {db::Value(prefix), db::Value(lots)});
  conn.execute(
      "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
      " SELECT $3, 'P' || (n % 1000 + 1), $1 || lpad(n::text, 7, '0'), 1 FROM generate_series(1,"
      " $2::int) n",
      {db::Value(prefix), db::Value(lots), db::Value(warehouse)});
  // The join expects a single kardex row for each product in this warehouse. A second call for the
  // same warehouse would find two and double the movements, which is why the callers pass W3, W4
  // and W5.
  conn.execute(
      "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo, klot_data,"
      " klot_qtde, klot_kard_fkey) SELECT 'P' || (n % 1000 + 1), $1 || lpad(n::text, 7, '0'),"
      " 'E', timestamp '2026-01-01', 1, k.kard_pkey FROM generate_series(1, $2::int) n JOIN Kardex"
      " k ON k.kard_almx_fkey = $3 AND k.kard_prod_fkey = 'P' || (n % 1000 + 1)",
      {db::Value(prefix), db::Value(lots), db::Value(warehouse)});
  // Refreshes the planner's statistics after the bulk inserts, so that both sides are planned for
  // the real table sizes.
  conn.execute("ANALYZE");
  const std::string key = stock::inventory::create_process(
      conn, {"Séries " + prefix, vb::DateTime::from_parts(2026, 3, 1), warehouse, "R", true});
  stock::inventory::serial::choose_type(conn, key, 1, {});
  return key;
}

void BM_SerialReading500(benchmark::State& state) {
  fixture();
  constexpr int kReadings = 500;
  // A number can be registered only once in a process, so each round needs fresh ones. Three
  // rounds of 500 use 1,500, and the factor 3 must grow with the iteration count of the
  // registration below.
  const std::string ours_process = serial_process("SA", kReadings * 3, "W3");
  const std::string bare_process = serial_process("SB", kReadings * 3, "W4");
  bench_support::BareConnection bare(g_params);
  // DISTINCT because the same number may exist under several products. Here each number has a
  // single owner, and the loop takes the first row.
  bare.prepare("owners",
               "SELECT DISTINCT l.lote_prod_fkey, p.prod_bar__code, p.prod_desc FROM Lote l JOIN"
               " Product p ON p.prod_pkey = l.lote_prod_fkey WHERE l.lote_numero = $1");
  bare.prepare("counted",
               "SELECT p.prod_bar__code FROM Inventory_Count_1_Lotes l JOIN Inventory_Count_1 c"
               " ON c.ivt1_pkey = l.ivt1l_ivt1_pkey JOIN Product p ON p.prod_pkey ="
               " c.ivt1_prod_fkey WHERE c.ivt1_inve_fkey = $1 AND l.ivt1l_lote_numero = $2"
               " LIMIT 1");
  // Each number lies in one warehouse only, so this finds no row. The warehouse W4 is written into
  // the text and must match the one given to serial_process.
  bare.prepare("elsewhere",
               "SELECT a.almx_desc FROM Lote_Almoxarifado la LEFT JOIN Almoxarifados a ON"
               " a.almx_pkey = la.loax_almx_fkey WHERE la.loax_numero = $1 AND la.loax_almx_fkey"
               " <> 'W4' LIMIT 1");
  // The first movement after the base date, the last second before the process starts on 1 March.
  // The lots entered on 1 January, so no row comes back.
  bare.prepare("after",
               "SELECT kl.klot_tipo, m.moty_desc, k.kard_data FROM Kardex_Lote kl JOIN Kardex k"
               " ON k.kard_pkey = kl.klot_kard_fkey LEFT JOIN Moviment_Type m ON m.moty_pkey ="
               " k.kard_moty_fkey WHERE kl.klot_lote_numero_fkey = $1 AND k.kard_almx_fkey ="
               " 'W4' AND k.kard_data > '2026-02-28 23:59:59' ORDER BY k.kard_data, k.kard_orde"
               " LIMIT 1");
  // The mirror of "after": the last movement up to the base date, here the entry of 1 January.
  bare.prepare("before",
               "SELECT kl.klot_tipo, m.moty_desc, k.kard_data FROM Kardex_Lote kl JOIN Kardex k"
               " ON k.kard_pkey = kl.klot_kard_fkey LEFT JOIN Moviment_Type m ON m.moty_pkey ="
               " k.kard_moty_fkey WHERE kl.klot_lote_numero_fkey = $1 AND k.kard_almx_fkey ="
               " 'W4' AND k.kard_data <= '2026-02-28 23:59:59' ORDER BY k.kard_data DESC,"
               " k.kard_orde DESC LIMIT 1");
  bare.prepare("cost", "SELECT prod_buy__pric FROM Product WHERE prod_pkey = $1");
  // FOR UPDATE makes the registrations of one process wait for each other, so the duplicate check
  // and the sum that follow it cannot be overtaken.
  bare.prepare("lock",
               "SELECT 1 FROM Inventory WHERE inve_pkey = $1 AND inve_update_date IS NULL FOR"
               " UPDATE");
  // Makes sure the product has a line, at quantity 0, and leaves an existing one alone. SB0000001
  // and SB0001001 both belong to P2, so the second of them finds the line already there.
  bare.prepare("line",
               "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_data_regi,"
               " ivt1_coun_date, ivt1_coun_qty, ivt1_cuse_fkey, ivt1_memo, ivt1_custo) VALUES"
               " ($1, $2, clock_timestamp(), clock_timestamp(), 0, '0000000001', '', 0) ON"
               " CONFLICT (ivt1_inve_fkey, ivt1_prod_fkey) DO NOTHING");
  // Finds its line by process and product, so it must run after "line". Without that row the
  // SELECT would be empty and the lot would be silently left out.
  bare.prepare("lot",
               "INSERT INTO Inventory_Count_1_Lotes (ivt1l_ivt1_pkey, ivt1l_lote_numero,"
               " ivt1l_lote_saldo) SELECT ivt1_pkey, $3, 1 FROM Inventory_Count_1 WHERE"
               " ivt1_inve_fkey = $1 AND ivt1_prod_fkey = $2");
  // The quantity is recomputed from the lots rather than increased by one, so it agrees with them
  // whatever it was before. P2 goes to 1 with its first number and to 2 with its second.
  bare.prepare("sum",
               "UPDATE Inventory_Count_1 c SET ivt1_coun_qty = COALESCE((SELECT"
               " sum(l.ivt1l_lote_saldo) FROM Inventory_Count_1_Lotes l WHERE l.ivt1l_ivt1_pkey ="
               " c.ivt1_pkey), 0) WHERE c.ivt1_inve_fkey = $1 AND c.ivt1_prod_fkey = $2");
  int round = 0;
  // Gives round r the numbers r * 500 + 1 to r * 500 + 500, padded to seven digits as lpad wrote
  // them: round 2, n = 500 is 0001500. The padding is an unsigned subtraction, so the number must
  // not exceed seven digits.
  auto number = [&](const char* prefix, int n) {
    const std::string digits = std::to_string(round * kReadings + n);
    return prefix + std::string(7 - digits.size(), '0') + digits;
  };
  db::Connection& conn = Session().Connection();
  bench_support::measure_against_bare(
      state,
      [&] {
        const auto process = stock::inventory::serial::load(conn, ours_process);
        for (int n = 1; n <= kReadings; ++n) {
          const std::string lot = number("SA", n);
          const auto owners = stock::inventory::serial::lot_owners(conn, ours_process, lot);
          // The single-owner test also protects the calls to owners.front() below, which need a
          // list that is not empty.
          if (owners.size() != 1 ||
              stock::inventory::serial::counted_under(conn, ours_process, lot) ||
              !stock::inventory::serial::check_number(conn, *process, lot).empty()) {
            state.SkipWithError("a number in stock was refused");
            return;
          }
          const double cost =
              stock::inventory::serial::unit_cost(conn, *process, owners.front().product);
          stock::inventory::serial::register_number(conn, ours_process, owners.front().product, lot,
                                                    1, std::nullopt, cost);
        }
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 1; n <= kReadings; ++n) {
          const std::string lot = number("SB", n);
          PGresult* owners = bare.exec("owners", {lot.c_str()}, PGRES_TUPLES_OK);
          // Copied into a string because the next line frees the result that holds the value.
          const std::string product = PQgetvalue(owners, 0, 0);
          PQclear(owners);
          PQclear(bare.exec("counted", {bare_process.c_str(), lot.c_str()}, PGRES_TUPLES_OK));
          PQclear(bare.exec("elsewhere", {lot.c_str()}, PGRES_TUPLES_OK));
          PQclear(bare.exec("after", {lot.c_str()}, PGRES_TUPLES_OK));
          PQclear(bare.exec("before", {lot.c_str()}, PGRES_TUPLES_OK));
          PQclear(bare.exec("cost", {product.c_str()}, PGRES_TUPLES_OK));
          // The look-ups above run outside the transaction, so the process row is locked only for
          // the registration itself.
          bare.command("BEGIN");
          PQclear(bare.exec("lock", {bare_process.c_str()}, PGRES_TUPLES_OK));
          // The duplicate check is repeated under the lock, because another session could have
          // registered the number since the first check.
          PQclear(bare.exec("counted", {bare_process.c_str(), lot.c_str()}, PGRES_TUPLES_OK));
          PQclear(bare.exec("line", {bare_process.c_str(), product.c_str()}, PGRES_COMMAND_OK));
          PQclear(bare.exec("lot", {bare_process.c_str(), product.c_str(), lot.c_str()},
                            PGRES_COMMAND_OK));
          PQclear(bare.exec("sum", {bare_process.c_str(), product.c_str()}, PGRES_COMMAND_OK));
          bare.command("COMMIT");
        }
        // Advanced by the bare side, so our side must run first in each pair for both to read the
        // same range of numbers.
        ++round;
        return bench_support::ms_since(t0);
      });
  state.counters["p95_reading_ms"] = state.counters["p95_ms"] / kReadings;
}
// Tied to the 1,500 numbers prepared for each side: a fourth round would ask for numbers that do
// not exist.
BENCHMARK(BM_SerialReading500)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SerialRefresh(benchmark::State& state) {
  fixture();
  constexpr int kMovements = 500000;
  constexpr int kCountLots = 20000;
  db::Connection& conn = Session().Connection();
  // Spreads 500,000 lots over P1 to P1000, 500 to a product, each with its entry before the base
  // date.
  const std::string process = serial_process("SR", kMovements, "W5");
  // 20,000 numbers counted, and 2,000 units that left after the base date.
  conn.execute(
      "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_coun_qty, ivt1_custo,"
      " ivt1_memo) SELECT $1, 'P' || n, 0, 2, '' FROM generate_series(1, 1000) n",
      {db::Value(process)});
  // Counts the numbers 1 to 20,000, which makes 20 lots a product. The line comes from the same n
  // % 1000 + 1 that assigned the lots in serial_process.
  conn.execute(
      "INSERT INTO Inventory_Count_1_Lotes (ivt1l_ivt1_pkey, ivt1l_lote_numero, ivt1l_lote_saldo)"
      " SELECT c.ivt1_pkey, 'SR' || lpad(n::text, 7, '0'), 1 FROM generate_series(1, $2::int) n"
      " JOIN Inventory_Count_1 c ON c.ivt1_inve_fkey = $1 AND c.ivt1_prod_fkey = 'P' || (n % 1000"
      " + 1)",
      {db::Value(process), db::Value(kCountLots)});
  // One exit a product on 5 March, after the base date, to carry the lots that left.
  conn.execute(
      "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
      " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey,"
      " kard_cuse_fkey) SELECT timestamp '2026-03-05', '01INVS', 'S', 'P' || n, 1, 0, 0, 2, 2,"
      " 'W5', '0000000001' FROM generate_series(1, 1000) n");
  // The numbers 30,001 to 32,000 do not overlap the counted ones and give two lots a product. Each
  // product now has an entry and an exit in W5, so the test on kard_tipo is needed to join the
  // exit only.
  conn.execute(
      "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo, klot_data,"
      " klot_qtde, klot_kard_fkey) SELECT 'P' || (n % 1000 + 1), 'SR' || lpad(n::text, 7, '0'),"
      " 'S', timestamp '2026-03-05', 1, k.kard_pkey FROM generate_series(30001, 32000) n JOIN"
      " Kardex k ON k.kard_almx_fkey = 'W5' AND k.kard_tipo = 'S' AND k.kard_prod_fkey = 'P' ||"
      " (n % 1000 + 1)");
  conn.execute("ANALYZE");
  // The steady state: the first refresh counts the units that left; each refresh then runs the
  // same statements over the same rows.
  stock::inventory::serial::auto_count(conn, process);
  bench_support::BareConnection bare(g_params);
  // DISTINCT ON keeps the earliest movement of each lot after the base date. If that is an exit,
  // the lot was still in stock at the base date and should be counted, unless it already is.
  // SR0030001 left on 5 March and so qualifies for P2, until the first refresh has counted it. The
  // text opens two statements, which therefore share the parameters $1 process, $2 warehouse and
  // $3 base date.
  const std::string eligible =
      "WITH firsts AS (SELECT DISTINCT ON (kl.klot_lote_numero_fkey) kl.klot_lote_numero_fkey AS"
      " numero, kl.klot_tipo AS tipo, k.kard_pkey, k.kard_prod_fkey AS prod FROM Kardex_Lote kl"
      " JOIN Kardex k ON k.kard_pkey = kl.klot_kard_fkey WHERE k.kard_almx_fkey = $2 AND"
      " k.kard_data > $3 ORDER BY kl.klot_lote_numero_fkey, k.kard_data, k.kard_orde,"
      " k.kard_pkey), eligible AS (SELECT f.prod, f.numero, f.kard_pkey FROM firsts f JOIN"
      " Product p ON p.prod_pkey = f.prod WHERE f.tipo = 'S' AND NOT EXISTS (SELECT 1 FROM"
      " Inventory_Count_1_Lotes l JOIN Inventory_Count_1 c ON c.ivt1_pkey = l.ivt1l_ivt1_pkey"
      " WHERE c.ivt1_inve_fkey = $1 AND l.ivt1l_lote_numero = f.numero)) ";
  bare.prepare("lines", eligible +
                            "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey,"
                            " ivt1_coun_qty, ivt1_cuse_fkey, ivt1_memo, ivt1_custo) SELECT DISTINCT"
                            " $1, e.prod, 0, '0000000000', '', 0 FROM eligible e ON CONFLICT"
                            " (ivt1_inve_fkey, ivt1_prod_fkey) DO NOTHING");
  // Runs after "lines", since a product without a count line would drop out of the join and its
  // lots with it.
  bare.prepare("lots", eligible +
                           "INSERT INTO Inventory_Count_1_Lotes (ivt1l_ivt1_pkey,"
                           " ivt1l_lote_numero, ivt1l_lote_saldo) SELECT c.ivt1_pkey, e.numero, 1"
                           " FROM eligible e JOIN Inventory_Count_1 c ON c.ivt1_inve_fkey = $1"
                           " AND c.ivt1_prod_fkey = e.prod");
  bare.prepare("lock",
               "SELECT 1 FROM Inventory WHERE inve_pkey = $1 AND inve_update_date IS NULL FOR"
               " UPDATE");
  // Recomputes every line of the process, 1,000 here, even when the refresh added no lot.
  bare.prepare("sums",
               "UPDATE Inventory_Count_1 c SET ivt1_coun_qty = COALESCE((SELECT"
               " sum(l.ivt1l_lote_saldo) FROM Inventory_Count_1_Lotes l WHERE l.ivt1l_ivt1_pkey ="
               " c.ivt1_pkey), 0) WHERE c.ivt1_inve_fkey = $1");
  // The left join keeps lines that have no lots. The order is by lot balance, bar code and lot
  // number; PostgreSQL puts nulls first in a descending order, so lines without lots lead the
  // list.
  bare.prepare("items",
               "SELECT p.prod_bar__code, p.prod_desc, p.prod_unit, l.ivt1l_lote_numero,"
               " l.ivt1l_lote_saldo, c.ivt1_pkey FROM Inventory_Count_1 c JOIN Product p ON"
               " p.prod_pkey = c.ivt1_prod_fkey LEFT JOIN Inventory_Count_1_Lotes l ON"
               " l.ivt1l_ivt1_pkey = c.ivt1_pkey LEFT JOIN Kardex k ON k.kard_pkey ="
               " l.ivt1l_automatico_kard_fkey WHERE c.ivt1_inve_fkey = $1 ORDER BY 5 DESC, 1, 4");
  bench_support::measure_against_bare(
      state,
      [&] {
        stock::inventory::serial::auto_count(conn, process);
        db::Recordset rs = stock::inventory::serial::counted_items(conn, process, true);
        // A lower bound, because the automatic count may add lots to the 20,000 inserted above.
        if (rs.RecordCount() < kCountLots) state.SkipWithError("the count lost its lots");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        // Must stay the last second before the start date that serial_process gives the process,
        // or the two sides would select different movements.
        const char* base = "2026-02-28 23:59:59";
        bare.command("BEGIN");
        PQclear(bare.exec("lock", {process.c_str()}, PGRES_TUPLES_OK));
        PQclear(bare.exec("lines", {process.c_str(), "W5", base}, PGRES_COMMAND_OK));
        PQclear(bare.exec("lots", {process.c_str(), "W5", base}, PGRES_COMMAND_OK));
        PQclear(bare.exec("sums", {process.c_str()}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
        // The items are read after the commit, so the lock on the process is not held while the
        // long list is fetched.
        PQclear(bare.exec("items", {process.c_str()}, PGRES_TUPLES_OK));
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SerialRefresh)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// Expands to main, which runs the registered benchmarks, so it has to stand outside the unnamed
// namespace.
BENCHMARK_MAIN();
