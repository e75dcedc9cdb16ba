// The sales return and prescription goals:
// - a return of 100 items (VoqSave: the sale read under its lock, the header, the items and
//   their stock entries, the tax recalculation, the points) within 2x (counter ratio) of the
//   same header and item inserts and stock calls in one transaction; p95 under 2 s;
// - the prescription list of 10,000 rows (the list's statement and its rows on the screen)
//   within 1.5x (counter ratio) of the bare SELECT read through libpq.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "invoicing/screens/prescriptions/frmReceita_Maintenance.h"
#include "invoicing/screens/returns/frmDocument_Out_Return.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "stock/posting/Cls_Stock.h"

namespace {

constexpr int kItems = 100;
constexpr int kPrescriptions = 10'000;
constexpr const char* kWarehouse = "W";

// A sale "S" (number 0000000123) of 100 products, each item with the kardex row of its exit.
void seed_sale() {
  Session().BranchState = "SP";
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES ('01000001',"
      " '000001', 'Cliente', 'CLIENTE');"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('{0}', 'Principal');"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
      " moty_devo, moty_cfop_code) VALUES ('01DEVO', 'DEVO', 'Devolução', 'E', 1, 1, '1202'),"
      " ('01VEND', 'VEND', 'Venda', 'S', 1, 0, '5102');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey, prod_service,"
      " prod_type, prod_sc_produto, prod_unit) SELECT 'P' || n, 'P' || n, 'Produto ' || n,"
      " '01010101', 0, '1', 0, 'UN' FROM generate_series(1, {1}) n;"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
      " stoc_lock_qty) SELECT 'P' || n, '{0}', '0', 40, 0 FROM generate_series(1, {1}) n;"
      "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
      " kard_actu_qtde, kard_lock_qtde, kard_custo_medio, kard_custo, kard_almx_fkey,"
      " kard_fiou_fkey) SELECT '2024-01-01'::timestamp + d * interval '1 day', '01VEND',"
      " CASE WHEN d = 50 THEN 'S' ELSE 'E' END, 'P' || n, 1, d, 0, 5, 5, '{0}', CASE WHEN d ="
      " 50 THEN 'S' END FROM generate_series(1, {1}) n, generate_series(1, 50) d;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_docu_numb,"
      " fiou_stat, fiou_cust_fkey, fiou_moty_fkey, fiou_deli_stat, fiou_date) VALUES ('S', '001',"
      " '1', '0000000123', '4', '01000001', '01VEND', 'SP', '2024-02-20');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_desc, fiot_sequ, fiot_qty, fiot_unit_pric, fiot_custo_medio, fiot_kard_fkey)"
      " SELECT '##' || lpad(n::text, 32, '0'), 'S', 'P' || n, 'Produto ' || n, n, 1, 10, 5,"
      " (SELECT kard_pkey::text FROM Kardex WHERE kard_prod_fkey = 'P' || n AND kard_tipo ="
      " 'S') FROM generate_series(1, {1}) n;"
      "ANALYZE;",
      kWarehouse, kItems));
}

// What a return left: its documents, items and kardex rows, so that the sale can be returned
// again.
void forget_returns() {
  Session().Connection().execute_script(
      "DELETE FROM Kardex WHERE kard_fiou_fkey IN (SELECT fiou_pkey FROM Fiscal_Document_Out"
      " WHERE fiou_devo_fiou_fkey = 'S' OR fiou_pkey = 'BASE');"
      "DELETE FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey IN (SELECT fiou_pkey FROM"
      " Fiscal_Document_Out WHERE fiou_devo_fiou_fkey = 'S' OR fiou_pkey = 'BASE');"
      "DELETE FROM Fiscal_Document_Out WHERE fiou_devo_fiou_fkey = 'S' OR fiou_pkey = 'BASE';"
      "DELETE FROM VOQ_CodeAllocation;"
      "UPDATE Fiscal_Document_Out SET fiou_stat = '4' WHERE fiou_pkey = 'S';");
}

// The same inserts and stock calls, in one transaction, with nothing read around them.
double bare_return() {
  db::Connection& conn = Session().Connection();
  const auto t0 = std::chrono::steady_clock::now();
  {
    Marn_Generic::TransactionScope tx("bench.bare_return");
    conn.execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey, fiou_moty_fkey, fiou_stat,"
        " fiou_seri, fiou_date) VALUES ('BASE', '01000001', '01DEVO', '2', '1', GETDATE())");
    stock::Cls_Stock stock;
    for (int n = 1; n <= kItems; ++n) {
      stock::StockMovement m;
      m.dData_Movimento = conn.server_now();
      m.sMovimentType = "01DEVO";
      m.sProd_Pkey = "P" + std::to_string(n);
      m.sFiou_Pkey = "BASE";
      m.dQtdeRef = 1;
      m.dCusto = vb::Currency::from_units(5);
      m.sAlmx_Pkey = kWarehouse;
      stock.Make_Moviment_New(m);
      conn.execute(
          "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
          " fiot_qty, fiot_unit_pric, fiot_kard_fkey) VALUES ($1, 'BASE', $2, 1, 10, $3)",
          {fmt::format("BASE{:04d}", n), m.sProd_Pkey, m.sKardPkey});
    }
    tx.commit();
  }
  return bench_support::ms_since(t0);
}

void BM_SalesReturn100(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_sale();
  ui_test::TestHost host;
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Forms().unload<invoicing::frmDocument_Out_Return>();
    invoicing::frmDocument_Out_Return& f = Forms().get<invoicing::frmDocument_Out_Return>();
    f.Show();
    f.txtDocu_Numb.user_focus();
    f.txtDocu_Numb.user_replace("123");
    f.user_key(ui::vbKeyReturn);
    f.optImprimir.user_click();
    state.ResumeTiming();
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    const bool saved = f.VoqSave();
    ours += bench_support::ms_since(t0);
    p95.stop();
    state.PauseTiming();
    if (!saved) state.SkipWithError("the return was not saved");
    forget_returns();
    base += bare_return();
    forget_returns();
    state.ResumeTiming();
  }
  Forms().unload<invoicing::frmDocument_Out_Return>();
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_SalesReturn100)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PrescriptionList10000(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'P' || n, 'P' || n,"
      " 'Produto ' || n FROM generate_series(1, 50) n;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_desc) SELECT 'F' ||"
      " n, lpad(n::text, 10, '0'), 'Cliente ' || n FROM generate_series(1, 2000) n;"
      "INSERT INTO Numeracao_ART (nure_pkey, nure_resp_fkey, nure_art, nure_qty) VALUES ('A',"
      " '001', 'ART-1', 100000);"
      "INSERT INTO Receitas (rece_pkey, rece_prod_fkey, rece_fiou_fkey, rece_data_regi,"
      " rece_stat, rece_nure_fkey, rece_sequ) SELECT 'R' || n, 'P' || (1 + n % 50), CASE WHEN n"
      " % 4 = 0 THEN NULL ELSE 'F' || (1 + n % 2000) END, '2024-01-01'::timestamp + n *"
      " interval '1 minute', (ARRAY['2', '4', '6'])[1 + n % 3], 'A', n FROM generate_series(1,"
      " {0}) n;"
      "ANALYZE;",
      kPrescriptions));
  ui_test::TestHost host;
  invoicing::frmReceita_Maintenance& f = Forms().get<invoicing::frmReceita_Maintenance>();
  f.Load();
  bench_support::BareConnection bare(params);
  bare.prepare("list", std::string(invoicing::prescriptions::kListSelect) +
                           " ORDER BY r.rece_data_regi DESC, r.rece_pkey");
  double ours = 0, base = 0;
  const invoicing::prescriptions::ListFilter all;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    f.CarregaDados(&all);
    ours += bench_support::ms_since(t0);
    state.PauseTiming();
    if (f.lvwReceitas.ItemCount() != kPrescriptions) state.SkipWithError("rows missing");
    const auto t1 = std::chrono::steady_clock::now();
    bare.exec_and_read("list", {});
    base += bench_support::ms_since(t1);
    state.ResumeTiming();
  }
  Forms().unload<invoicing::frmReceita_Maintenance>();
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PrescriptionList10000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
