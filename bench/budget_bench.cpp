// The sales budget's goals, each against a bare libpq baseline in the same run:
// - saving a new 200-line budget within 2x (counter ratio) of the same rows written through
//   statements prepared once in one transaction (header, its two updates, the lines, the
//   installments and participants rewritten, the first follow-up row); the 50-line save under
//   500 ms at the 95th percentile (counter p95_ms);
// - a numbered insert in a branch of 100,000 budgets (lock, next free number past the
//   reservations, insert, release) within 1.5x of the insert with a literal number;
// - the line choice dialog loading a 200-line budget within 1.5x of the line SELECT plus one
//   grouped stock SELECT;
// - converting 100 lines within 2x of the bare order-save statements (header, lines, stock
//   reservations, the budget lines' converted quantities) in one transaction; p95 under 2 s.
//   The conversion also counts the order's total in the entry form once it is committed.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/budgets/budget_store.h"
#include "sales/screens/budgets/budget_conversion.h"
#include "sales/screens/budgets/frmBudget_ToSellOrder.h"

namespace {

using bench_support::ms_since;

// Times four budget operations of the program, each in the same loop as a bare libpq replay of
// comparable statements, so one run yields the ratio of the two totals. The cases share one
// database, filled on first use by fixture(), and each must call it before anything else because
// the bare connections are opened on the parameters it stores. new_budget() builds the input of
// the save, dialog and conversion cases. Each case keeps its own stopwatch and publishes counters;
// the time printed by the library also includes the bare side.
constexpr int kProducts = 200;
// The same key goes into the fixture's stock rows, the budget lines and the bare stock
// reservation. If they differed, that reservation's INSERT ... SELECT would match no stock and
// still end with a successful status, so the baseline would do less work unnoticed.
constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";

// Empty until fixture() has run; a bare connection made earlier would not reach the benchmark's
// database.
db::ConnectionParams g_params;
bool g_ready = false;

// Builds the database on the first call and only selects it on later ones. The library may call a
// case function several times while it settles the iteration count, so the costly part must not
// repeat.
void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    // The whole script passes through fmt, where {0} is the warehouse and {1} the product count,
    // so a literal brace added to the SQL must be doubled. Stock starts at 1,000,000,000 a product
    // so that repeated conversions do not run it down. The 100,000 budgets of branch 009 take the
    // numbers 0000000001 to 0000100000. ANALYZE comes last, so the planner has statistics for the
    // rows just loaded.
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_stat) VALUES ('C1', 'Cliente', 'SP');"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('{0}', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_venda, moty_pv, moty_orc_pv) VALUES ('VENDA', 'VENDA', 'Venda', 'S', 1, 1, 1, 1);"
        "INSERT INTO Site (site_pkey, site_code, site_alia, site_stat) VALUES ('001', '001',"
        " 'MATRIZ', 'SP');"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default) VALUES"
        " ('1', 'SERIE UM', 0, 1);"
        "INSERT INTO Budget_Position (bupo_pkey, bupo_desc, bupo_sebu_aberto, bupo_sebu_fechado,"
        " bupo_sebu_parcial, bupo_proxima_acao_dias) VALUES ('01001', 'ABERTO', 1, 0, 0, 5),"
        " ('01002', 'FECHADO', 0, 1, 0, 0), ('01003', 'PARCIAL', 0, 0, 1, 0);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey, prod_service,"
        " prod_type, prod_sc_produto) SELECT 'P' || n, 'P' || n, 'Produto ' || n, '01010101', 0,"
        " '1', 0 FROM generate_series(1, {1}) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) SELECT 'P' || n, '{0}', '0', 1000000000, 0 FROM generate_series(1, {1}) n;"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb)"
        " SELECT 'H' || n, '01', '009', lpad(n::text, 10, '0') FROM generate_series(1, 100000) n;"
        "ANALYZE;",
        kWarehouse, kProducts));
    // Set only once the script has returned, so a half-filled database is not taken for a finished
    // one.
    g_ready = true;
  }
  // Done on every call, because the session's connection is shared by the whole program and may
  // have been moved to another database.
  bench_support::use_database(g_params);
}

Cls_Sell_Order_Budget new_budget(int lines) {
  Cls_Sell_Order_Budget b;
  b.Cust_Fkey = "C1";
  b.Moty_Fkey = "VENDA";
  b.Seri = "1";
  b.Regi_Date = vb::DateTime::from_parts(2024, 3, 5);
  b.Valu = 1000;
  for (int n = 1; n <= lines; ++n) {
    Cls_Sell_Order_Budget_Item i;
    i.Prod_Fkey = "P" + std::to_string(n);
    i.Prod_Bar__Code = i.Prod_Fkey;
    i.Prod_Desc = "Produto";
    // The order number equals the product's number, and the bare conversion relies on it to find
    // line i again by budget and order.
    i.Orde = n;
    i.Qty = 1;
    i.Unit_Pric = 10;
    i.Almx_Pkey = kWarehouse;
    b.AddItem(i);
  }
  Cls_Sell_Account a;
  a.Sequ = 1;
  a.Perc = 100;
  a.Days = 30;
  a.ToDate = vb::DateTime::from_parts(2024, 4, 5);
  b.AddAccount(a);
  return b;
}

// The rows of a budget save written bare, each statement prepared once.
struct SaveBaseline {
  // Opened from g_params as the object is constructed, so fixture() has to come before any
  // SaveBaseline. As the first member it is also connected before the constructor prepares its
  // statements.
  bench_support::BareConnection bare{g_params};
  std::string jokes_names, jokes_params;
  SaveBaseline() {
    // Adds twenty numeric columns after the six fixed parameters: n = 1 gives sebi_joke_numeric_01
    // with $7 and n = 20 gives sebi_joke_numeric_20 with $26. A new fixed parameter in the line
    // statement would shift this offset of 6.
    for (int n = 1; n <= 20; ++n) {
      jokes_names += fmt::format(", sebi_joke_numeric_{:02}", n);
      jokes_params += fmt::format(", ${}", n + 6);
    }
    bare.prepare("key", "SELECT NEWID()");
    bare.prepare("header",
                 "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb,"
                 " sebu_bupo_fkey, sebu_owne_cuse_fkey, sebu_owne_date_time) VALUES ($1, '01',"
                 " 'BAR', $2, '01001', '0000000001', now())");
    bare.prepare("update1",
                 "UPDATE Sell_Order_Budget SET sebu_cust_fkey = $2, sebu_moty_fkey = $3,"
                 " sebu_valu = $4, sebu_regi_date = $5, sebu_cust_deli_adrr = $6,"
                 " sebu_upda_date_time = now(), sebu_aprovado = 1 WHERE sebu_pkey = $1");
    bare.prepare("update2",
                 "UPDATE Sell_Order_Budget SET sebu_carr_placa = $2, sebu_carr_memo = $3"
                 " WHERE sebu_pkey = $1");
    // $3 is used twice, as the line's product and to look up its purchase price, so 26 values are
    // bound in all. COALESCE turns an absent price into 0, while the customer's state comes from a
    // second lookup on C1.
    bare.prepare("line",
                 "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey,"
                 " sebi_prod_fkey, sebi_orde, sebi_qty, sebi_unit_pric" +
                     jokes_names +
                     ", sebi_prod_buy__pric, sebi_cust_stat) SELECT $1, $2,"
                     " $3, $4, $5, $6" +
                     jokes_params +
                     ", COALESCE((SELECT prod_buy__pric FROM Product WHERE prod_pkey ="
                     " $3), 0), (SELECT cust_stat FROM Customer WHERE cust_pkey = 'C1')");
    // Finds nothing for a header key just created, yet it is sent because the save rewrites
    // installments by deleting first; the participants' delete is there for the same reason.
    bare.prepare("del_inst", "DELETE FROM Sell_Order_Budget_ToReceive WHERE setb_sebu_fkey = $1");
    bare.prepare("inst",
                 "INSERT INTO Sell_Order_Budget_ToReceive (setb_sebu_fkey, setb_sequ, setb_perc,"
                 " setb_valu) VALUES ($1, 1, 100, 1000)");
    bare.prepare("del_part",
                 "DELETE FROM Sell_Order_Budget_Participantes WHERE seba_sebu_fkey = $1");
    bare.prepare("history",
                 "INSERT INTO Sell_Order_Budget_History (sbpo_pkey, sbpo_sebu_fkey,"
                 " sbpo_bupo_dest_fkey, sbpo_regi_date) VALUES (NEWID(), $1, '01001', now())");
  }
  // Costs a round trip of its own for each key. The text is copied before PQclear, since
  // PQgetvalue points into memory owned by the result.
  std::string key() {
    PGresult* r = bare.exec("key", {}, PGRES_TUPLES_OK);
    std::string k = PQgetvalue(r, 0, 0);
    PQclear(r);
    return k;
  }
  // Writes one budget in a single transaction, statement by statement. A save of n lines sends 2n
  // + 10 commands, because each line needs a key and an INSERT: 110 for 50 lines and 410 for 200.
  void save(int lines, int number) {
    bare.command("BEGIN");
    const std::string k = key(), n = std::to_string(number);
    PQclear(bare.exec("header", {k.c_str(), n.c_str()}, PGRES_COMMAND_OK));
    PQclear(bare.exec("update1", {k.c_str(), "C1", "VENDA", "1000", "2024-03-05", "Rua"},
                      PGRES_COMMAND_OK));
    PQclear(bare.exec("update2", {k.c_str(), "", ""}, PGRES_COMMAND_OK));
    for (int i = 1; i <= lines; ++i) {
      const std::string line = key(), product = "P" + std::to_string(i), orde = std::to_string(i);
      // The vector holds bare pointers, so the strings behind them are named locals that outlive
      // the exec call. The twenty zeros pushed next complete the 26 parameters.
      std::vector<const char*> v = {line.c_str(), k.c_str(), product.c_str(),
                                    orde.c_str(), "1",       "10"};
      for (int j = 0; j < 20; ++j) v.push_back("0");
      PQclear(bare.exec("line", v, PGRES_COMMAND_OK));
    }
    PQclear(bare.exec("del_inst", {k.c_str()}, PGRES_COMMAND_OK));
    PQclear(bare.exec("inst", {k.c_str()}, PGRES_COMMAND_OK));
    PQclear(bare.exec("del_part", {k.c_str()}, PGRES_COMMAND_OK));
    PQclear(bare.exec("history", {k.c_str()}, PGRES_COMMAND_OK));
    bare.command("COMMIT");
  }
};

// Runs the program's save and then the bare one in every iteration, on the same number of lines.
// Both commit, so the tables grow for the two sides together.
void BM_Budget_Save(benchmark::State& state) {
  fixture();
  const int lines = static_cast<int>(state.range(0));
  ui_test::TestHost host;
  SaveBaseline baseline;
  bench_support::Percentile p95;
  double saved_ms = 0, bare_ms = 0;
  int number = 0;
  for (auto _ : state) {
    // A fresh object each time, built before the clock starts: saving the same one again would not
    // measure a new budget.
    Cls_Sell_Order_Budget b = new_budget(lines);
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    if (!b.Save()) state.SkipWithError("refused");
    saved_ms += ms_since(t0);
    p95.stop();
    t0 = std::chrono::steady_clock::now();
    baseline.save(lines, ++number);
    bare_ms += ms_since(t0);
  }
  // Ratio of the summed times, so slow iterations weigh in fully; the guard avoids dividing by
  // zero when nothing was timed.
  state.counters["ratio"] = bare_ms > 0 ? saved_ms / bare_ms : 0;
  p95.report(state);
}
BENCHMARK(BM_Budget_Save)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// Compares an insert that has to find its number with one whose number is already known. The bare
// rows go to branch 008, so they do not add to the 100,000 budgets among which the program looks
// for its number.
void BM_Budget_NumberedInsert(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("literal",
               "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb)"
               " VALUES (NEWID(), '01', '008', $1)");
  Cls_Sell_Order_Budget header;
  header.Filial = "009";
  double numbered_ms = 0, literal_ms = 0;
  int literal = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    {
      // The inner block ends the scope before the clock is read, so the commit and whatever the
      // scope does on closing count towards the numbered side.
      Marn_Generic::TransactionScope tx("bench");
      const std::string number = sales::budgets::next_number("009");
      sales::budgets::insert_header(header, sales::budgets::new_key(), number, "0000000001", {},
                                    {});
      tx.commit();
    }
    numbered_ms += ms_since(t0);
    // Formatted to ten digits outside both timed stretches, as 1 becomes 0000000001; the literal
    // side pays only for its transaction.
    const std::string n = fmt::format("{:010}", ++literal);
    t0 = std::chrono::steady_clock::now();
    // An explicit transaction, so that both sides pay for a begin and a commit around their
    // insert.
    bare.command("BEGIN");
    PQclear(bare.exec("literal", {n.c_str()}, PGRES_COMMAND_OK));
    bare.command("COMMIT");
    literal_ms += ms_since(t0);
  }
  state.counters["ratio"] = literal_ms > 0 ? numbered_ms / literal_ms : 0;
}
BENCHMARK(BM_Budget_NumberedInsert)->Unit(benchmark::kMillisecond);

// Saves one budget of 200 lines before the loop and loads that same budget in every iteration, as
// loading is the only thing timed.
void BM_Budget_ChoiceDialog(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Cls_Sell_Order_Budget b = new_budget(kProducts);
  // A refusal here, before the loop, marks the case as failed and no iteration runs.
  if (!b.Save()) state.SkipWithError("refused");
  bench_support::BareConnection bare(g_params);
  bare.prepare("items",
               "SELECT sebi_pkey, sebi_prod_fkey, sebi_prod_bar__code, sebi_prod_desc, sebi_qty,"
               " sebi_qty_converted, sebi_qty_total, sebi_comprimento, sebi_largura,"
               " sebi_almx_fkey FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1 ORDER BY"
               " sebi_orde");
  // Gets the stock of all the budget's products in one query, grouped by product and warehouse.
  // With one stock row per product in the fixture, 200 lines give 200 groups.
  bare.prepare("stock",
               "SELECT stoc_prod_fkey, stoc_almx_fkey, SUM(stoc_actu_qty) FROM Stock WHERE"
               " stoc_prod_fkey IN (SELECT sebi_prod_fkey FROM Sell_Order_Budget_Iten WHERE"
               " sebi_sebu_fkey = $1) GROUP BY 1, 2");
  bench_support::Percentile p95;
  double dialog_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    // A new form for each load, so nothing carries over from the previous one. It is constructed
    // before the clock starts and destroyed at the end of the iteration, outside the dialog's
    // time.
    sales::frmBudget_ToSellOrder d;
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    d.VoqLoad(b.Pkey, "VENDA", false);
    dialog_ms += ms_since(t0);
    p95.stop();
    t0 = std::chrono::steady_clock::now();
    bare.exec_and_read("items", {b.Pkey.c_str()});
    bare.exec_and_read("stock", {b.Pkey.c_str()});
    bare_ms += ms_since(t0);
  }
  state.counters["ratio"] = bare_ms > 0 ? dialog_ms / bare_ms : 0;
  p95.report(state);
}
BENCHMARK(BM_Budget_ChoiceDialog)->Unit(benchmark::kMillisecond);

// Converts a newly saved budget of 100 lines in each iteration, then replays the order's
// statements bare against the same budget.
void BM_Budget_Convert(benchmark::State& state) {
  fixture();
  constexpr int kLines = 100;
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  bare.prepare("key", "SELECT NEWID()");
  bare.prepare("header",
               "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb,"
               " vivi_cust_fkey, vivi_moty_fkey) VALUES ($1, '01', 'BAR', $2, 'C1', 'VENDA')");
  bare.prepare("line",
               "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_orde,"
               " seli_qty, seli_qty_total, seli_unit_pric) VALUES (NEWID(), $1, $2, $3, 1, 1, 10)"
               " RETURNING seli_pkey");
  bare.prepare("lock",
               "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_regi_date, stol_qty,"
               " stol_seli_fkey) SELECT NEWID(), stoc_pkey, now(), 1, $1 FROM Stock WHERE"
               " stoc_prod_fkey = $2 AND stoc_almx_fkey = $3 AND stoc_seri_numb = '0'");
  // Adds 0, because the program's conversion has already run on these lines: the row is still
  // rewritten, at the cost of an update, but its quantity stays as it was.
  bare.prepare("converted",
               "UPDATE Sell_Order_Budget_Iten SET sebi_qty_converted = sebi_qty_converted + 0"
               " WHERE sebi_sebu_fkey = $1 AND sebi_orde = $2");
  bench_support::Percentile p95;
  double convert_ms = 0, bare_ms = 0;
  int number = 0;
  for (auto _ : state) {
    // Keeps the preparatory save out of the library's own timer. The counters do not depend on it,
    // since their stopwatch starts further down.
    state.PauseTiming();
    Cls_Sell_Order_Budget b = new_budget(kLines);
    if (!b.Save()) state.SkipWithError("refused");
    state.ResumeTiming();
    // Stands in for the user's choice by accepting every line offered with quantity 1, which is
    // the full quantity new_budget() gives a line, and with both measures at 0.
    const auto all = [](const std::string&, double& q, double& l, double& w) {
      q = 1;
      l = w = 0;
      return true;
    };
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    if (!sales::budgets::Empenho(b.Pkey, all).ok) state.SkipWithError("not converted");
    convert_ms += ms_since(t0);
    p95.stop();
    t0 = std::chrono::steady_clock::now();
    bare.command("BEGIN");
    PGresult* k = bare.exec("key", {}, PGRES_TUPLES_OK);
    const std::string order = PQgetvalue(k, 0, 0);
    PQclear(k);
    const std::string n = std::to_string(++number);
    PQclear(bare.exec("header", {order.c_str(), n.c_str()}, PGRES_COMMAND_OK));
    for (int i = 1; i <= kLines; ++i) {
      const std::string product = "P" + std::to_string(i), orde = std::to_string(i);
      // RETURNING hands back the key generated for the line, which saves a separate key query and
      // is what the stock reservation needs. Hence the status expected is that of a statement with
      // rows, although it is an INSERT.
      PGresult* l =
          bare.exec("line", {order.c_str(), product.c_str(), orde.c_str()}, PGRES_TUPLES_OK);
      const std::string line = PQgetvalue(l, 0, 0);
      PQclear(l);
      PQclear(bare.exec("lock", {line.c_str(), product.c_str(), kWarehouse}, PGRES_COMMAND_OK));
      PQclear(bare.exec("converted", {b.Pkey.c_str(), orde.c_str()}, PGRES_COMMAND_OK));
    }
    bare.command("COMMIT");
    bare_ms += ms_since(t0);
  }
  state.counters["ratio"] = bare_ms > 0 ? convert_ms / bare_ms : 0;
  p95.report(state);
}
// With a fixed count the library calls the function once instead of repeating it to find a count,
// which limits how many budgets and orders are left behind.
BENCHMARK(BM_Budget_Convert)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
