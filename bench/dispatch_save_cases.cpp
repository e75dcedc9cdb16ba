// The dispatch save of a 200-item invoice with the stock posting at the real exit (header and
// extension rows, the balance check, every item's stock movement and link) against the same
// updates, stock updates and kardex inserts prepared once in libpq in one transaction; and the
// query of a remittance's items pending return against the bare statement. Both saves are
// rolled back after each pass.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "invoicing/dispatch/dispatch_store.h"
#include "invoicing/return_items/return_items_store.h"
#include "platform/db/connection.h"

namespace {

constexpr int kItems = 200;

// 200 products with 1,000 each in warehouse W, an invoice D of one unit of each, and a
// remittance R of 200 items of which every other one came back in part.
void seed_invoice() {
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W', 'Principal');"
      "INSERT INTO Moviment_Type (moty_pkey, moty_tipo, moty_movi_esto, moty_stock_negative) VALUES"
      " ('OUT', 'S', 1, 1);"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service) SELECT"
      " 'P' || n, 'P' || n, 'Produto ' || n, 'UN', 0 FROM generate_series(1, {0}) n;"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) SELECT"
      " 'P' || n, 'W', 1000, 0 FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_moty_fkey, fiou_docu_numb,"
      " fiou_date) VALUES ('D', '4', 'OUT', '1', '2024-03-01'), ('R', '4', 'OUT', '2',"
      " '2024-03-01'), ('B', '4', 'OUT', '3', '2024-03-02');"
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ('D');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_bar__code, fiot_prod_desc, fiot_qty, fiot_unit_pric) SELECT 'D' || lpad(n::text,"
      " 4, '0'), 'D', 'P' || n, 'P' || n, 'Produto ' || n, 1, 10 FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty)"
      " SELECT 'R' || lpad(n::text, 4, '0'), 'R', 'P' || n, 10 FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
      " fiot_retorno_remessa_fiot_fkey) SELECT 'B' || lpad(n::text, 4, '0'), 'B', 'P' || n, 3, 'R'"
      " || lpad(n::text, 4, '0') FROM generate_series(1, {0}, 2) n;"
      "ANALYZE;",
      kItems));
}

// The save written by hand: the two rows, then per item its stock, kardex row and link.
double bare_save(bench_support::BareConnection& bare) {
  const auto t0 = std::chrono::steady_clock::now();
  bare.command("BEGIN");
  PQclear(bare.exec("header", {"D"}, PGRES_COMMAND_OK));
  PQclear(bare.exec("extension", {"D"}, PGRES_COMMAND_OK));
  PGresult* items = bare.exec("items", {"D"}, PGRES_TUPLES_OK);
  for (int i = 0; i < PQntuples(items); ++i) {
    const char* item = PQgetvalue(items, i, 0);
    const char* product = PQgetvalue(items, i, 1);
    PQclear(bare.exec("stock", {product}, PGRES_COMMAND_OK));
    PGresult* kardex = bare.exec("kardex", {product}, PGRES_TUPLES_OK);
    PQclear(bare.exec("link", {item, PQgetvalue(kardex, 0, 0)}, PGRES_COMMAND_OK));
    PQclear(kardex);
  }
  PQclear(items);
  bare.command("ROLLBACK");
  return bench_support::ms_since(t0);
}

void BM_DispatchSave(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_invoice();
  bench_support::BareConnection bare(params);
  bare.prepare("header",
               "UPDATE Fiscal_Document_Out SET fiou_carr_fkey = NULL, fiou_carr_paid = 'S',"
               " fiou_despacho_cuse_fkey = '0000000001', fiou_despacho_datetime = now() WHERE"
               " fiou_pkey = $1");
  bare.prepare("extension",
               "UPDATE Fiscal_Document_Out_Ex SET fiex_data_saida_real = now() WHERE"
               " fiex_fiou_fkey = $1");
  bare.prepare("items",
               "SELECT fiot_pkey, fiot_prod_fkey FROM Fiscal_Document_Out_Item WHERE"
               " fiot_fiou_fkey = $1 AND fiot_kard_fkey IS NULL ORDER BY fiot_pkey FOR UPDATE");
  bare.prepare("stock",
               "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty - 1 WHERE stoc_prod_fkey = $1 AND"
               " stoc_almx_fkey = 'W'");
  bare.prepare("kardex",
               "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey,"
               " kard_almx_fkey, kard_qtde, kard_fiou_fkey) VALUES (now(), $1, 'S', 'OUT', 'W',"
               " 1, 'D') RETURNING kard_pkey");
  bare.prepare("link",
               "UPDATE Fiscal_Document_Out_Item SET fiot_kard_fkey = $2 WHERE fiot_pkey = $1");
  invoicing::dispatch::DispatchValues values;
  values.pkey = "D";
  values.paid = "S";
  values.saida_real = vb::DateTime::from_parts(2024, 3, 2, 10);
  values.despacho_user = "0000000001";
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  bool failed = false;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    {
      Marn_Generic::TransactionScope pass("bench");
      failed |= !invoicing::dispatch::save_invoice(values, std::string("W")).saved;
      pass.rollback();
    }
    ours += bench_support::ms_since(t0);
    p95.stop();
    base += bare_save(bare);
  }
  if (failed) state.SkipWithError("the dispatch save did not post the items");
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_DispatchSave)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PendingReturnQuery(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_invoice();
  bench_support::BareConnection bare(params);
  bare.prepare("pending", invoicing::return_items::kPendingItemsSql);
  double ours = 0, base = 0;
  size_t rows = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    rows += invoicing::return_items::pending_items("R").size();
    ours += bench_support::ms_since(t0);
    t0 = std::chrono::steady_clock::now();
    bare.exec_and_read("pending", {"R"});
    base += bench_support::ms_since(t0);
  }
  if (rows != static_cast<size_t>(kItems) * state.iterations())
    state.SkipWithError("the pending items are not all listed");
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PendingReturnQuery)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
