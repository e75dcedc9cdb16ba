// The shipping list goals:
// - the browser of 2,000 lists refreshed within 1.5x (ratio) of the bare aggregate of the same
//   lists read through libpq;
// - the summaries rebuilt on each grid click of a list of 500 lines, p95 under 50 ms;
// - the save of a list of 500 lines within 2x (ratio) of the same inserts prepared through
//   libpq in one transaction;
// - applying a change of 50 order items (taxes, items, order, installments, reservations), p95
//   under 2 s;
// - the save of a check list of 200 items within 2x (ratio) of the same inserts prepared
//   through libpq in one transaction.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "sales/order_changes/order_change_store.h"
#include "sales/order_checks/check_list_store.h"
#include "sales/screens/shipping_lists/frmPedidos_Romaneio.h"
#include "sales/screens/shipping_lists/frmPedidos_Romaneio_Detail.h"
#include "sales/shipping_lists/shipping_list_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kLists = 2000;
constexpr int kLinesPerList = 3;
constexpr int kPickedLines = 500;
constexpr int kChangedItems = 50;
constexpr int kCheckItems = 200;

// 2,000 lists of three lines of 2,000 orders, and one order of 500 lines on no list.
void seed() {
  // The arguments are {0} lists, {1} lines per list and {2} lines of the big order. Order n has n
  // % 3 * 5 of each 10 pieces invoiced, which gives the browser both states to show: order 1 has 5
  // of 10 and is pending, order 2 has 10 of 10 and is done, order 3 has none. ANALYZE gives the
  // planner figures for the freshly filled tables.
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_alia) VALUES ('01000001', '000001',"
      " 'ALFA');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_peso_liquido,"
      " prod_peso_bruto) SELECT 'P' || n, lpad(n::text, 6, '0'), 'Produto ' || n,"
      " CASE WHEN n % 3 = 0 THEN 'KG' ELSE 'UN' END, 0.125 * n, 0.15 * n FROM"
      " generate_series(1, 100) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_site) SELECT"
      " 'V' || n, lpad(n::text, 10, '0'), '01000001', '001' FROM generate_series(1, {0}) n;"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
      " seli_prod_bar__code, seli_prod_desc, seli_qty, seli_qty_faturado, seli_qty_cancelado,"
      " seli_unit_pric) SELECT 'I' || n || '-' || k, 'V' || n, k, 'P' || (1 + (n + k) % 100),"
      " lpad((1 + (n + k) % 100)::text, 6, '0'), 'Produto', 10, n % 3 * 5, 0, 12.5 FROM"
      " generate_series(1, {0}) n, generate_series(1, {1}) k;"
      "INSERT INTO Romaneio (roma_pkey, roma_docu_numb, roma_regi_date, roma_destino) SELECT"
      " 'R' || n, lpad(n::text, 10, '0'), '2024-03-01', 'CAMPINAS' FROM generate_series(1, {0})"
      " n;"
      "INSERT INTO Romaneio_Item (roit_roma_fkey, roit_seli_fkey, roit_prod_fkey, roit_qtde)"
      " SELECT 'R' || n, 'I' || n || '-' || k, 'P' || (1 + (n + k) % 100), 10 FROM"
      " generate_series(1, {0}) n, generate_series(1, {1}) k;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_site) VALUES"
      " ('BIG', '9999999999', '01000001', '001');"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
      " seli_prod_bar__code, seli_prod_desc, seli_qty, seli_unit_pric) SELECT 'BIG-' || n,"
      " 'BIG', n, 'P' || (1 + n % 100), lpad((1 + n % 100)::text, 6, '0'), 'Produto', 4, 10"
      " FROM generate_series(1, {2}) n;"
      "ANALYZE;",
      kLists, kLinesPerList, kPickedLines));
}

// An order of 50 items to change, with stock and two installments, and a register of 200
// check-list items.
void seed_changes() {
  // Runs after seed(), whose customer row it updates. Each product has 1000 in stock against order
  // quantities of 5 to 7, which leaves ample room for the rounds, and the two installments split
  // the total 30 to 70.
  Session().Connection().execute_script(fmt::format(
      "UPDATE Customer SET cust_stat = 'SP', cust_coun = 'BRASIL' WHERE cust_pkey = '01000001';"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
      " ('VENDA', 'VENDA', 'S', 1) ON CONFLICT DO NOTHING;"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('A1', 'PRINCIPAL');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) SELECT 'Q' || n,"
      " 'Q' || lpad(n::text, 6, '0'), 'Produto ' || n, '1' FROM generate_series(1, {0}) n;"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
      " stoc_lock_qty) SELECT 'Q' || n, 'A1', '0', 1000, 0 FROM generate_series(1, {0}) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_moty_fkey,"
      " vivi_valu) VALUES ('CHG', '8000000001', '01000001', 'VENDA', 0);"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
      " seli_prod_bar__code, seli_prod_desc, seli_qty, seli_qty_total, seli_unit_pric,"
      " seli_almx_fkey) SELECT 'CHG-' || n, 'CHG', n, 'Q' || n, 'Q' || lpad(n::text, 6, '0'),"
      " 'Produto', 5, 5, 10, 'A1' FROM generate_series(1, {0}) n;"
      "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_perc) VALUES ('T1',"
      " 'CHG', 30), ('T2', 'CHG', 70);"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('CHK', '8000000002');"
      "INSERT INTO Check_List (chkl_pkey, chkl_nome, chkl_grupo, chkl_tipo, chkl_ordem) SELECT"
      " 'K' || n, 'Item ' || n, 'G' || n % 5, 'TX', n FROM generate_series(1, {1}) n;"
      "ANALYZE;",
      kChangedItems, kCheckItems));
}

// Members are built before the constructor body, in declaration order: the new database, then the
// test host. The body selects the database before signing in and seeding, since both seed scripts
// go through the session's connection.
struct Setup {
  Setup() : params(bench_support::new_database()) {
    bench_support::use_database(params);
    bench_support::sign_in();
    seed();
    seed_changes();
  }
  db::ConnectionParams params;
  ui_test::TestHost host;
};

// Built on the first call and shared by the cases below, so what one case writes the next one
// finds. BM_ListBrowser expects exactly kLists lists and BM_ListSave leaves new ones behind, so
// the browser case has to stay registered first. The object is never deleted, so its destructor
// does not run at exit.
Setup& setup() {
  static Setup* s = new Setup;
  return *s;
}

// The editor with the 500 lines of the big order loaded.
std::unique_ptr<sales::frmPedidos_Romaneio_Detail> picking() {
  // 9999999999 is the number of order BIG, and it has to be in the box before the add. SANTOS is
  // also the destination that the bare side of BM_ListSave writes, so the two must change
  // together.
  auto d = std::make_unique<sales::frmPedidos_Romaneio_Detail>();
  d->Load();
  d->Show();
  d->txtPedido.SetText("9999999999");
  d->cmdAdd_Click();
  d->cmdRefreshGridPedido_Click();
  d->txtDestino.SetText("SANTOS");
  return d;
}

void BM_ListBrowser(benchmark::State& state) {
  Setup& s = setup();
  sales::frmPedidos_Romaneio browser;
  browser.Load();
  browser.Show();
  browser.dtpEmissaoInicio.SetValue(std::nullopt);
  bench_support::BareConnection bare(s.params);
  // List 2 has three lines of 10 - 10, sum 0, 'FATURADO'; list 1 has three of 10 - 5, sum 15,
  // 'PENDENTE'. The LEFT JOINs keep a list without lines: its sum is NULL, the comparison with 0
  // is not true, and it comes out as 'PENDENTE'.
  bare.prepare("lists",
               "SELECT roma_pkey, roma_docu_numb, roma_regi_date, roma_destino, CASE WHEN"
               " SUM(seli_qty - (seli_qty_faturado + seli_qty_cancelado)) = 0 THEN 'FATURADO'"
               " ELSE 'PENDENTE' END, SUM(prod_peso_bruto), SUM(prod_peso_liquido),"
               " SUM(seli_qty * seli_unit_pric), SUM(seli_qty_cancelado * seli_unit_pric) FROM"
               " Romaneio LEFT JOIN Romaneio_Item ON roit_roma_fkey = roma_pkey LEFT JOIN"
               " Sell_Order_Iten ON roit_seli_fkey = seli_pkey LEFT JOIN Product ON"
               " roit_prod_fkey = prod_pkey GROUP BY roma_pkey ORDER BY roma_docu_numb");
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    p95.start();
    auto t0 = Clock::now();
    browser.cmdRefreshGridPedido_Click();
    ours += bench_support::ms_since(t0);
    p95.stop();
    t0 = Clock::now();
    bare.exec_and_read("lists", {});
    base += bench_support::ms_since(t0);
  }
  // A refresh that loaded too little would look fast, so the result is void unless the seeded
  // lists are all there.
  if (browser.rptRomaneio.Records().Count() != kLists) state.SkipWithError("lists missing");
  state.counters["ratio"] = ours / base;
  p95.report(state);
  browser.Unload();
}
// A fixed count spares the trial runs that settle one, so the percentile rests on exactly 20
// refreshes.
BENCHMARK(BM_ListBrowser)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SummariesPerGridClick(benchmark::State& state) {
  setup();
  auto d = picking();
  d->SSTab1.SetTab(1);
  bench_support::Percentile p95;
  int row = 0;
  for (auto _ : state) {
    p95.start();
    // Rows count from 1 and wrap after 500: the counter's 0 clicks row 1, 499 clicks row 500, 500
    // would click row 1 again. The 200 iterations therefore click rows 1 to 200, each once.
    d->Grid.user_click_cell(1 + row++ % kPickedLines, sales::frmPedidos_Romaneio_Detail::kSel);
    p95.stop();
  }
  if (d->lvwPedidos.ItemCount() == 0) state.SkipWithError("no summary");
  p95.report(state);
  d->Unload();
}
BENCHMARK(BM_SummariesPerGridClick)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_ListSave(benchmark::State& state) {
  Setup& s = setup();
  db::Connection& conn = Session().Connection();
  bench_support::BareConnection bare(s.params);
  // The server makes the key, so RETURNING hands it back for the item and summary rows that refer
  // to it.
  bare.prepare("list",
               "INSERT INTO Romaneio (roma_pkey, roma_docu_numb, roma_regi_date, roma_upda_date,"
               " roma_destino, roma_cuse_fkey) VALUES (NEWID(), $1, GETDATE(), GETDATE(), $2,"
               " $3) RETURNING roma_pkey");
  bare.prepare("item",
               "INSERT INTO Romaneio_Item (roit_pkey, roit_roma_fkey, roit_seli_fkey,"
               " roit_prod_fkey, roit_qtde) VALUES (NEWID(), $1, $2, $3, $4::numeric)");
  // On a list inserted in the same transaction these two deletes find no rows; what they add to
  // the baseline is a round trip each.
  bare.prepare("clear_orders", "DELETE FROM Romaneio_Resume_Pedido WHERE rrpd_roma_fkey = $1");
  bare.prepare("clear_units", "DELETE FROM Romaneio_Resume_Unit WHERE rrun_roma_fkey = $1");
  bare.prepare("order",
               "INSERT INTO Romaneio_Resume_Pedido (rrpd_pkey, rrpd_roma_fkey, rrpd_docu_numb,"
               " rrpd_peso_liquido, rrpd_peso_bruto) VALUES (NEWID(), $1, $2, $3::numeric,"
               " $4::numeric)");
  bare.prepare("unit",
               "INSERT INTO Romaneio_Resume_Unit (rrun_pkey, rrun_roma_fkey, rrun_unit, rrun_qtde)"
               " VALUES (NEWID(), $1, $2, $3::numeric)");
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  int round = 0;
  for (auto _ : state) {
    // Each round needs a fresh editor, as a successful save closes it. Loading the 500 lines
    // happens before the clock starts.
    auto d = picking();
    s.host.answer(ui::vbYes);
    p95.start();
    auto t0 = Clock::now();
    d->cmdSalvar_Click();
    ours += bench_support::ms_since(t0);
    p95.stop();
    // An editor still loaded means the save stopped short. SkipWithError() marks the case as
    // failed but does not leave the body, so the rest of the round still runs.
    if (d->loaded()) state.SkipWithError("the list was not saved");
    // Takes the big order's lines off the list just saved, so that the bare side below and the
    // next round start from the same state. The Romaneio row itself stays.
    conn.execute("DELETE FROM Romaneio_Item WHERE roit_seli_fkey LIKE 'BIG-%'");

    const std::string number = fmt::format("B{:09d}", ++round);
    t0 = Clock::now();
    bare.command("BEGIN");
    PGresult* res = bare.exec("list", {number.c_str(), "SANTOS", "0000000001"}, PGRES_TUPLES_OK);
    // Copied out before PQclear(), which frees the memory PQgetvalue() points into.
    const std::string key = PQgetvalue(res, 0, 0);
    PQclear(res);
    for (int n = 1; n <= kPickedLines; ++n) {
      const std::string line = fmt::format("BIG-{}", n), product = fmt::format("P{}", 1 + n % 100);
      PQclear(
          bare.exec("item", {key.c_str(), line.c_str(), product.c_str(), "4"}, PGRES_COMMAND_OK));
    }
    PQclear(bare.exec("clear_orders", {key.c_str()}, PGRES_COMMAND_OK));
    PQclear(bare.exec("clear_units", {key.c_str()}, PGRES_COMMAND_OK));
    // The list draws on a single order with products in UN and KG, hence one order row and two
    // unit rows. The figures are fixed, since the baseline times the writes and not the sums.
    PQclear(bare.exec("order", {key.c_str(), "9999999999", "1.5", "2"}, PGRES_COMMAND_OK));
    for (const char* unit : {"UN", "KG"})
      PQclear(bare.exec("unit", {key.c_str(), unit, "1000"}, PGRES_COMMAND_OK));
    bare.command("COMMIT");
    base += bench_support::ms_since(t0);
    conn.execute("DELETE FROM Romaneio_Item WHERE roit_seli_fkey LIKE 'BIG-%'");
  }
  state.counters["ratio"] = ours / base;
  p95.report(state);
}
BENCHMARK(BM_ListSave)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ApplyOrderChange(benchmark::State& state) {
  setup();
  // setup() has to run first: the header is dereferenced at once, and order CHG comes from
  // seed_changes(). The change is read once and used for all rounds; only its quantities move.
  sales::order_changes::Change change{"CHG", *sales::order_changes::order_header("CHG"),
                                      sales::order_changes::order_items("CHG")};
  bench_support::Percentile p95;
  int round = 0;
  for (auto _ : state) {
    // The counter moves per item, not per round, so the first round gives 6, 7, 5, 6 and so on. As
    // 50 % 3 is 2, the next round starts at another remainder, and item 1 goes 6, 5, 7. Each item
    // thus changes from one round to the next; with an item count divisible by 3 the quantities
    // would repeat.
    for (auto& i : change.items) i.qty = vb::Currency::from_units(5 + ++round % 3);
    p95.start();
    const auto applied = sales::order_changes::apply_change(change);
    p95.stop();
    if (applied.total == vb::Currency{}) state.SkipWithError("no total");
  }
  p95.report(state);
}
BENCHMARK(BM_ApplyOrderChange)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CheckListSave(benchmark::State& state) {
  Setup& s = setup();
  db::Connection& conn = Session().Connection();
  bench_support::BareConnection bare(s.params);
  bare.prepare("answer",
               "INSERT INTO Sell_Order_Check_List (socl_pkey, socl_vivi_fkey, socl_chkl_fkey,"
               " socl_observacoes, socl_valor) VALUES ($1, $2, $3, $4, $5)");
  bare.prepare("order",
               "UPDATE Sell_Order SET vivi_memo_chkl = $1, vivi_data_recebimento = NULL WHERE"
               " vivi_pkey = $2");
  std::vector<sales::order_checks::Answer> answers;
  for (int n = 1; n <= kCheckItems; ++n)
    answers.push_back({fmt::format("K{}", n), "", std::string("conferido"), std::nullopt});
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    // Both sides start from an empty table, cleared outside the clock. The bare side also depends
    // on this because it uses the keys 1 to 200 again in every round.
    conn.execute("DELETE FROM Sell_Order_Check_List");
    p95.start();
    auto t0 = Clock::now();
    sales::order_checks::save_check_list("CHK", answers, {"memo", std::nullopt});
    ours += bench_support::ms_since(t0);
    p95.stop();
    conn.execute("DELETE FROM Sell_Order_Check_List");
    t0 = Clock::now();
    bare.command("BEGIN");
    for (int n = 1; n <= kCheckItems; ++n) {
      const std::string key = std::to_string(n), item = fmt::format("K{}", n);
      // The null pointer reaches the server as NULL for socl_observacoes, and the text goes into
      // socl_valor.
      PQclear(bare.exec("answer", {key.c_str(), "CHK", item.c_str(), nullptr, "conferido"},
                        PGRES_COMMAND_OK));
    }
    // The order's memo is written in the same transaction as the answers; vivi_data_recebimento
    // becomes NULL to match the nullopt given to save_check_list().
    PQclear(bare.exec("order", {"memo", "CHK"}, PGRES_COMMAND_OK));
    bare.command("COMMIT");
    base += bench_support::ms_since(t0);
  }
  state.counters["ratio"] = ours / base;
  p95.report(state);
}
BENCHMARK(BM_CheckListSave)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
