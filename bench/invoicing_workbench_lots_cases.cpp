// The workbench's automatic batch withdrawal: the exits of a 200-item document spread over
// three batches each, oldest entry first, within 2x (counter ratio) of the same statements
// (the reads, and per batch movement the stock engine's reads, movement and balance rebuild)
// prepared once in libpq, in one transaction; both rolled back after each pass.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "invoicing/screens/workbench/dialogs/after_invoicing_steps.h"
#include "platform/db/connection.h"

namespace {

constexpr int kItems = 200;

// 200 products with batches L1 (2, entered first), L2 (2) and L3 (10) in warehouse W, and a
// document whose 200 items each left 5 units of their product from W.
void seed_batches() {
  // The order of the inserts matters. Lote, Kardex_Lote and Lote_Almoxarifado are copied from
  // Kardex while it holds only the entries; were the exits added sooner, they would be copied as
  // batches too. L1, L2 and L3 enter on 2, 3 and 4 January, which fixes the oldest-first order,
  // and together hold 2 + 2 + 10 = 14 units against an exit of 5. The document's items find their
  // exits by the memo 'D', and the padded item key keeps them in Kardex key order.
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W', 'Principal');"
      "INSERT INTO Moviment_Type (moty_pkey, moty_tipo) VALUES ('IN', 'E'), ('OUT', 'S');"
      "INSERT INTO Product (prod_pkey, prod_desc) SELECT 'P' || n, 'Produto ' || n FROM"
      " generate_series(1, {0}) n;"
      "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey, kard_almx_fkey,"
      " kard_qtde, kard_memo) SELECT '2024-01-01'::timestamp + b * interval '1 day', 'P' || n,"
      " 'E', 'IN', 'W', CASE b WHEN 3 THEN 10 ELSE 2 END, 'L' || b FROM generate_series(1, {0})"
      " n, generate_series(1, 3) b;"
      "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo) SELECT kard_prod_fkey,"
      " kard_memo, kard_qtde FROM Kardex;"
      "INSERT INTO Kardex_Lote (klot_pkey, klot_data, klot_prod_fkey, klot_lote_numero_fkey,"
      " klot_qtde, klot_tipo, klot_kard_fkey) SELECT NEWID(), kard_data, kard_prod_fkey,"
      " kard_memo, kard_qtde, 'E', kard_pkey FROM Kardex;"
      "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
      " SELECT 'W', kard_prod_fkey, kard_memo, kard_qtde FROM Kardex;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat) VALUES ('D', '2');"
      "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey, kard_almx_fkey,"
      " kard_qtde, kard_memo) SELECT '2024-03-01', 'P' || n, 'S', 'OUT', 'W', 5, 'D' FROM"
      " generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_kard_fkey) SELECT 'I' || lpad(kard_pkey::text, 8, '0'), 'D', kard_prod_fkey,"
      " kard_pkey::text FROM Kardex WHERE kard_memo = 'D';"
      "ANALYZE;",
      kItems));
}

// PQgetvalue returns an empty string for a null, which atof turns into 0, so a null quantity
// counts as nothing.
double value(PGresult* r, int row, int col) { return std::atof(PQgetvalue(r, row, col)); }

// The withdrawal written by hand: the exits, each item's batches, and per batch taken its
// movement and the rebuild of the batch's balances.
double bare_withdrawal(bench_support::BareConnection& bare) {
  const auto t0 = std::chrono::steady_clock::now();
  // The transaction is rolled back at the end so that each pass meets the seeded balances again.
  // Both BEGIN and ROLLBACK fall inside the measured time, as the transaction does on the other
  // side.
  bare.command("BEGIN");
  PGresult* exits = bare.exec("exits", {"D"}, PGRES_TUPLES_OK);
  for (int i = 0; i < PQntuples(exits); ++i) {
    const std::string product = PQgetvalue(exits, i, 0), warehouse = PQgetvalue(exits, i, 1);
    const std::string date = PQgetvalue(exits, i, 2), kardex = PQgetvalue(exits, i, 3);
    // The 5 units of a seeded exit take 2 from L1, 2 from L2 and 1 from L3, so an item makes three
    // movements and a pass makes 600. The loop below ends once nothing is left to cover or the
    // batches run out.
    double to_cover = value(exits, i, 4);
    PGresult* batches = bare.exec("batches", {warehouse.c_str(), product.c_str()}, PGRES_TUPLES_OK);
    for (int b = 0; b < PQntuples(batches) && to_cover > 0; ++b) {
      const std::string lot = PQgetvalue(batches, b, 0);
      const double taken = std::min(value(batches, b, 1), to_cover);
      const std::string qty = fmt::format("{:.2f}", taken);
      // This read and the three link lookups below are run for their cost: their rows decide
      // nothing here, and each result is freed at once.
      PQclear(bare.exec("kardex", {kardex.c_str()}, PGRES_TUPLES_OK));
      PQclear(bare.exec("new_lot", {product.c_str(), lot.c_str()}, PGRES_COMMAND_OK));
      for (const char* link : {"fiit", "fiot", "prhy"})
        PQclear(bare.exec(link, {kardex.c_str()}, PGRES_TUPLES_OK));
      // The movement must be stored before the rebuild, since both balance statements sum
      // Kardex_Lote and would otherwise miss the quantity just taken.
      PQclear(bare.exec("movement",
                        {date.c_str(), product.c_str(), lot.c_str(), qty.c_str(), kardex.c_str()},
                        PGRES_COMMAND_OK));
      // Locks the batch's row before its balances are recomputed, so that another transaction
      // taking the same lock waits until this one ends.
      PQclear(bare.exec("hold", {product.c_str(), lot.c_str()}, PGRES_TUPLES_OK));
      PQclear(bare.exec("lot", {product.c_str(), lot.c_str()}, PGRES_COMMAND_OK));
      // The old warehouse rows go first because the next statement inserts the balances afresh
      // instead of updating them.
      PQclear(bare.exec("clear", {product.c_str(), lot.c_str()}, PGRES_COMMAND_OK));
      PQclear(bare.exec("balances", {product.c_str(), lot.c_str()}, PGRES_COMMAND_OK));
      PQclear(bare.exec("named", {product.c_str(), lot.c_str()}, PGRES_TUPLES_OK));
      to_cover -= taken;
    }
    PQclear(batches);
  }
  PQclear(exits);
  bare.command("ROLLBACK");
  return bench_support::ms_since(t0);
}

void BM_LotWithdrawal(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_batches();
  bench_support::BareConnection bare(params);
  bare.prepare("exits",
               "SELECT i.fiot_prod_fkey, k.kard_almx_fkey, k.kard_data, k.kard_pkey, k.kard_qtde"
               " FROM Fiscal_Document_Out_Item i JOIN Kardex k ON k.kard_pkey::text ="
               " i.fiot_kard_fkey WHERE i.fiot_fiou_fkey = $1 ORDER BY i.fiot_pkey");
  // A batch's age is the date of its earliest entry movement. Batches without one sort first, and
  // equal dates fall back to the batch number. Batches with no balance in the warehouse are left
  // out, so the loop takes something from each row it reads.
  bare.prepare("batches",
               "SELECT a.loax_numero, a.loax_saldo, (SELECT MIN(e.klot_data) FROM Kardex_Lote e"
               " WHERE e.klot_lote_numero_fkey = a.loax_numero AND e.klot_prod_fkey ="
               " a.loax_prod_fkey AND e.klot_tipo = 'E') AS entrada FROM Lote_Almoxarifado a"
               " JOIN Lote b ON b.lote_prod_fkey = a.loax_prod_fkey AND b.lote_numero ="
               " a.loax_numero WHERE a.loax_almx_fkey = $1 AND a.loax_prod_fkey = $2 AND"
               " a.loax_saldo > 0 ORDER BY entrada ASC NULLS FIRST, a.loax_numero");
  bare.prepare("kardex",
               "SELECT k.kard_tipo, m.moty_tipo, k.kard_fiou_fkey, k.kard_fiin_fkey,"
               " k.kard_prom_fkey, k.kard_osit_fkey FROM Kardex k LEFT JOIN Moviment_Type m ON"
               " m.moty_pkey = k.kard_moty_fkey WHERE k.kard_pkey = $1::bigint");
  bare.prepare("new_lot",
               "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo) VALUES ($1, $2, 0)"
               " ON CONFLICT DO NOTHING");
  bare.prepare("fiit",
               "SELECT fiit_pkey FROM fiscal_document_in_item WHERE fiit_kard_fkey::text = $1"
               " ORDER BY fiit_pkey LIMIT 1");
  bare.prepare("fiot",
               "SELECT fiot_pkey FROM fiscal_document_out_item WHERE fiot_kard_fkey::text = $1"
               " ORDER BY fiot_pkey LIMIT 1");
  bare.prepare("prhy",
               "SELECT prhy_pkey FROM production_order_moviment_history WHERE"
               " prhy_baixa_kard_fkey::text = $1 ORDER BY prhy_pkey LIMIT 1");
  bare.prepare("hold",
               "SELECT 1 FROM Lote WHERE lote_prod_fkey = $1 AND lote_numero = $2 FOR UPDATE");
  bare.prepare("named",
               "SELECT EXISTS (SELECT 1 FROM Kardex_Lote WHERE klot_prod_fkey = $1 AND"
               " klot_lote_numero_fkey = $2)");
  bare.prepare("movement",
               "INSERT INTO Kardex_Lote (klot_pkey, klot_data, klot_prod_fkey,"
               " klot_lote_numero_fkey, klot_qtde, klot_tipo, klot_kard_fkey) VALUES (NEWID(),"
               " $1, $2, $3, $4, 'S', $5::bigint)");
  // Recomputes the balance from all the batch's movements instead of subtracting: L3 becomes 10 -
  // 1 = 9 and L1 becomes 2 - 2 = 0. COALESCE gives 0 for a batch without movements, where SUM
  // would be null.
  bare.prepare("lot",
               "UPDATE Lote SET lote_saldo = COALESCE((SELECT SUM(CASE WHEN klot_tipo = 'E' THEN"
               " klot_qtde ELSE -klot_qtde END) FROM Kardex_Lote WHERE klot_prod_fkey = $1 AND"
               " klot_lote_numero_fkey = $2), 0) WHERE lote_prod_fkey = $1 AND lote_numero = $2");
  bare.prepare("clear",
               "DELETE FROM Lote_Almoxarifado WHERE loax_prod_fkey = $1 AND loax_numero = $2");
  // The warehouse comes from the Kardex row each movement points to, so one batch can yield a row
  // per warehouse. HAVING keeps only positive sums: an emptied L1 gets no row at all, while L3
  // returns with 9.
  bare.prepare("balances",
               "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero,"
               " loax_saldo) SELECT k.kard_almx_fkey, $1, $2, SUM(CASE WHEN l.klot_tipo = 'E'"
               " THEN l.klot_qtde ELSE -l.klot_qtde END) FROM Kardex_Lote l JOIN Kardex k ON"
               " k.kard_pkey = l.klot_kard_fkey WHERE l.klot_prod_fkey = $1 AND"
               " l.klot_lote_numero_fkey = $2 GROUP BY k.kard_almx_fkey HAVING SUM(CASE WHEN"
               " l.klot_tipo = 'E' THEN l.klot_qtde ELSE -l.klot_qtde END) > 0");
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  // Adds up the size of each pass's result and must stay 0: the 14 units in stock cover each exit
  // of 5, and a shortfall would mean the two sides did different work.
  size_t short_items = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    {
      // The inner block ends the transaction before the clock is read, so its cost counts in
      // `ours`. The rollback must also come before bare_withdrawal, which works on the same rows
      // through its own connection: it needs the seeded balances, and row locks still held here
      // would keep it waiting for a transaction that this same thread has yet to end.
      Marn_Generic::TransactionScope pass("bench");
      short_items += invoicing::workbench::withdraw_lots_oldest_first("D").size();
      pass.rollback();
    }
    ours += bench_support::ms_since(t0);
    p95.stop();
    base += bare_withdrawal(bare);
  }
  if (short_items != 0) state.SkipWithError("the batches did not cover the exits");
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
// Each iteration undoes its own changes, so the ten passes share one seeded database and measure
// the same work.
BENCHMARK(BM_LotWithdrawal)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
