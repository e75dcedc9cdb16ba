// The viewer's header save of a 200-item document (the row version check, the header, every
// item's unit mask, the extension row and the delivery place) against the same statements
// prepared once in libpq in one transaction. Both are rolled back after each pass.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "invoicing/viewer/header_store.h"
#include "platform/db/connection.h"

namespace {

constexpr int kItems = 200;

void seed_document() {
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000123', 'CLIENTE');"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_docu_numb, fiou_date,"
      " fiou_cust_fkey) VALUES ('D', '2', '1', '2024-03-01', '01000123');"
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) VALUES ('D');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_qty, fiot_unit_pric)"
      " SELECT 'D' || lpad(n::text, 4, '0'), 'D', 1, 10 FROM generate_series(1, {0}) n;"
      "ANALYZE;",
      kItems));
}

std::string item_key(int n) { return fmt::format("D{:04}", n); }

invoicing::viewer::store::HeaderSave header_save() {
  invoicing::viewer::store::HeaderSave s;
  s.key = "D";
  s.version = invoicing::viewer::store::document_version("D");
  s.header = {{"fiou_cust_fkey", db::Value("01000123")},
              {"fiou_dist_fkey", db::Value::null()},
              {"fiou_memo", db::Value("OBSERVAÇÃO")},
              {"fiou_valu", db::Value(vb::Currency::from_units(2000))},
              {"fiou_carr_paid", db::Value("S")}};
  for (int n = 1; n <= kItems; ++n) s.masks.emplace_back(item_key(n), "M1");
  s.extension = {{"fiex_upda_cuse_fkey", db::Value("0000000001")},
                 {"fiex_nfe_indFinal", db::Value(1)}};
  s.delivery = std::vector<invoicing::viewer::store::Column>{
      {"fdodl_entrega_adrr", db::Value("RUA B")}, {"fdodl_entrega_city", db::Value("CAMPINAS")}};
  return s;
}

double bare_save(bench_support::BareConnection& bare) {
  const auto t0 = std::chrono::steady_clock::now();
  bare.command("BEGIN");
  PQclear(bare.exec("version", {"D"}, PGRES_TUPLES_OK));
  PQclear(bare.exec("header", {"01000123", "OBSERVAÇÃO", "2000", "S", "D"}, PGRES_COMMAND_OK));
  for (int n = 1; n <= kItems; ++n) {
    const std::string item = item_key(n);
    PQclear(bare.exec("mask", {"M1", item.c_str()}, PGRES_COMMAND_OK));
  }
  PQclear(bare.exec("has_ex", {"D"}, PGRES_TUPLES_OK));
  PQclear(bare.exec("extension", {"0000000001", "1", "D"}, PGRES_COMMAND_OK));
  PQclear(bare.exec("no_delivery", {"D"}, PGRES_COMMAND_OK));
  PQclear(bare.exec("delivery", {"D", "RUA B", "CAMPINAS"}, PGRES_COMMAND_OK));
  bare.command("ROLLBACK");
  return bench_support::ms_since(t0);
}

void BM_ViewerHeaderSave(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_document();
  bench_support::BareConnection bare(params);
  bare.prepare("version",
               "SELECT xmin::text FROM Fiscal_Document_Out WHERE fiou_pkey = $1 FOR UPDATE");
  bare.prepare("header",
               "UPDATE Fiscal_Document_Out SET fiou_cust_fkey = $1, fiou_dist_fkey = NULL,"
               " fiou_memo = $2, fiou_valu = $3, fiou_carr_paid = $4 WHERE fiou_pkey = $5");
  bare.prepare("mask",
               "UPDATE Fiscal_Document_Out_Item SET fiot_pumc_fkey = $1 WHERE fiot_pkey = $2");
  bare.prepare("has_ex",
               "SELECT fiex_fiou_fkey FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1"
               " LIMIT 1");
  bare.prepare("extension",
               "UPDATE Fiscal_Document_Out_Ex SET fiex_upda_cuse_fkey = $1, fiex_nfe_indFinal ="
               " $2, fiex_upda_date = now() WHERE fiex_fiou_fkey = $3");
  bare.prepare("no_delivery",
               "DELETE FROM Fiscal_Document_Out_Delivery WHERE fdodl_fiou_fkey = $1");
  bare.prepare("delivery",
               "INSERT INTO Fiscal_Document_Out_Delivery (fdodl_fiou_fkey, fdodl_entrega_adrr,"
               " fdodl_entrega_city, fdodl_pkey) VALUES ($1, $2, $3, gen_random_uuid()::text)");
  const invoicing::viewer::store::HeaderSave save = header_save();
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  bool failed = false;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    {
      Marn_Generic::TransactionScope pass("bench");
      failed |= !invoicing::viewer::store::save_header(save);
      pass.rollback();
    }
    ours += bench_support::ms_since(t0);
    p95.stop();
    base += bare_save(bare);
  }
  if (failed) state.SkipWithError("the header save refused the document");
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}

}  // namespace

BENCHMARK(BM_ViewerHeaderSave)->Unit(benchmark::kMillisecond)->Iterations(30);
