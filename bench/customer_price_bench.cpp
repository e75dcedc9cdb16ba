// The customer price tables' goals, each against a bare libpq baseline in the same run
// (counter ratio):
// - the table of 20,000 contract prices with 200,000 history rows (all rows read) within 1.5x
//   of the same SELECT with its lateral joins run bare; one customer's table on the screen
//   (query, grid, totals) under 300 ms at the 95th percentile (counter p95_ms);
// - a readjustment of 1,000 prices within 2x of the same statements prepared once (lock the
//   row, read it, update it, write its history row) in one transaction;
// - the per-branch list import of a 10,000-line file (36 branch lists rebuilt and filled, each
//   line's numbered prices and 36 list prices) within 2x of the same work through statements
//   prepared once in one transaction;
// - a field exit of the Brunholt price dialog (customer read, unsaved one-item document,
//   prices) within 1.3x of a bare one-item CalculateBuffer, p95 under 150 ms;
// - (customer_price_formation_cases.cpp) the Tolva multi-product grid repricing 200 marked rows
//   within 1.5x of the bare calculator loop, with one redraw; the KRT formation form's
//   recomputation of 500 rows under 50 ms at the 95th percentile.
// Every writing case runs inside a transaction that is rolled back, so each iteration sees the
// same rows.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "sales/customer_prices/customer_price_store.h"
#include "sales/price_lists/price_list_import.h"
#include "sales/screens/customer_prices/frmCustomer_Price.h"
#include "sales/screens/price_formation/frmFormar_Preco_Venda_Brunholt.h"

namespace {

using bench_support::ms_since;
namespace cp = sales::customer_prices;
namespace pl = sales::price_lists;

constexpr int kCustomers = 200, kProducts = 100, kLines = 10000;

db::ConnectionParams g_params;
bool g_ready = false;

}  // namespace

namespace customer_price_bench {

// The bench's database, made once: signed in, 200 customers, 10,000 products, 20,000 prices.
void fixture() {
  if (g_ready) return;
  g_params = bench_support::new_database();
  bench_support::use_database(g_params);
  bench_support::sign_in();
  Session().BranchCode = "001";
  Session().Connection().execute_script(
      "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag, voqr_form_name_cadastro)"
      " VALUES ('0000000001', 'MNU_VENDAS_PRECO_CONTRATO', 'HIEDP', 'frmCustomer_Price'),"
      " ('0000000001', 'MNU_DRAVO_LISTA_PRECO', 'HIEDP', 'frmDravo_Lista_Preco');"
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia)"
      " SELECT '01' || lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'Cliente ' || n,"
      " 'C' || n FROM generate_series(1, 200) n;"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type)"
      " SELECT 'P' || n, 'B' || n, 'Produto ' || n, '2' FROM generate_series(1, 10000) n;"
      "INSERT INTO Customer_Price (cupr_pkey, cupr_prod_fkey, cupr_cust_fkey, cupr_pric,"
      " cupr_dias_renovacao) SELECT 'P' || p || '01' || lpad(c::text, 6, '0'), 'P' || p,"
      " '01' || lpad(c::text, 6, '0'), 10 + p, 30 FROM generate_series(1, 200) c,"
      " generate_series(1, 100) p;"
      "INSERT INTO Customer_Price_History (cprh_pkey, cprh_cupr_fkey, cprh_preco_antigo,"
      " cprh_novo_preco, cprh_cuse_fkey, cprh_regi_date) SELECT NEWID(), cupr_pkey, h, h + 1,"
      " '0000000001', TIMESTAMP '2024-01-01' + h * INTERVAL '1 day' FROM Customer_Price,"
      " generate_series(1, 10) h;"
      "INSERT INTO Site (site_pkey, site_site, site_alia, site_stat) VALUES"
      " ('01007', '007', 'SETE', 'SP'), ('01006', '006', 'SEIS', 'RJ');"
      "ANALYZE;");
  g_ready = true;
}

}  // namespace customer_price_bench

namespace {

using customer_price_bench::fixture;

void BM_PriceTable_BareLateral(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("table",
               std::string(cp::kPricesQuery) + " ORDER BY c.cust_desc, cp.cupr_pric, cp.cupr_pkey");
  for (auto _ : state) bare.exec_and_read("table", {});
}
BENCHMARK(BM_PriceTable_BareLateral)->Unit(benchmark::kMillisecond);

void BM_PriceTable(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("table",
               std::string(cp::kPricesQuery) + " ORDER BY c.cust_desc, cp.cupr_pric, cp.cupr_pkey");
  double store_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    db::Recordset rs = cp::open_prices({});
    int rows = 0;
    for (; !rs.EOF_(); rs.MoveNext(), ++rows)
      for (int i = 0; i < rs.field_count(); ++i) benchmark::DoNotOptimize(rs.Fields(i).Value());
    store_ms += ms_since(t0);
    if (rows != kCustomers * kProducts) state.SkipWithError("rows");
    t0 = std::chrono::steady_clock::now();
    bare.exec_and_read("table", {});
    bare_ms += ms_since(t0);
  }
  state.counters["ratio"] = bare_ms > 0 ? store_ms / bare_ms : 0;
}
BENCHMARK(BM_PriceTable)->Unit(benchmark::kMillisecond);

void BM_PriceTable_OneCustomerOnScreen(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  sales::frmCustomer_Price screen;
  screen.Show();
  bench_support::Percentile p95;
  int n = 0;
  for (auto _ : state) {
    screen.perCustomer.SetCode(std::to_string(++n % kCustomers + 1));
    screen.perCustomer.RaiseLookup(ui::kLookupCode);
    p95.start();
    screen.cmdRefreshGrid_Click();
    p95.stop();
    if (screen.rptContrato.Records().Count() != kProducts) state.SkipWithError("rows");
  }
  p95.report(state);
}
BENCHMARK(BM_PriceTable_OneCustomerOnScreen)->Unit(benchmark::kMillisecond);

std::vector<std::string> readjusted_keys() {
  std::vector<std::string> keys;
  for (int c = 1; c <= 10; ++c) {
    char customer[7];
    std::snprintf(customer, sizeof customer, "%06d", c);
    for (int p = 1; p <= kProducts; ++p) keys.push_back("P" + std::to_string(p) + "01" + customer);
  }
  return keys;
}

void BM_Readjust1000(benchmark::State& state) {
  fixture();
  const std::vector<std::string> keys = readjusted_keys();
  bench_support::BareConnection bare(g_params);
  bare.prepare("lock",
               "SELECT COALESCE(cupr_pric, 0) FROM Customer_Price WHERE cupr_pkey = $1"
               " FOR UPDATE");
  bare.prepare("read", "SELECT COALESCE(cupr_pric, 0) FROM Customer_Price WHERE cupr_pkey = $1");
  bare.prepare("update", "UPDATE Customer_Price SET cupr_pric = $2 WHERE cupr_pkey = $1");
  bare.prepare("history",
               "INSERT INTO Customer_Price_History (cprh_pkey, cprh_cupr_fkey, cprh_preco_antigo,"
               " cprh_novo_preco, cprh_cuse_fkey, cprh_regi_date) VALUES (NEWID(), $1, $2, $3,"
               " '0000000001', GETDATE())");
  double store_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Marn_Generic::Transaction(Marn_Generic::kBeginTransaction, "bench");
    cp::readjust(keys, cp::Readjust::Increase, vb::Currency::from_units(10), 2);
    Marn_Generic::Transaction(Marn_Generic::kRollbackTransaction, "bench");
    store_ms += ms_since(t0);
    t0 = std::chrono::steady_clock::now();
    bare.command("BEGIN");
    for (const std::string& k : keys) {
      PGresult* r = bare.exec("lock", {k.c_str()}, PGRES_TUPLES_OK);
      const std::string old = PQgetvalue(r, 0, 0);
      PQclear(r);
      PQclear(bare.exec("read", {k.c_str()}, PGRES_TUPLES_OK));
      const std::string price = std::to_string(std::stod(old) * 1.1);
      PQclear(bare.exec("update", {k.c_str(), price.c_str()}, PGRES_COMMAND_OK));
      PQclear(bare.exec("history", {k.c_str(), old.c_str(), price.c_str()}, PGRES_COMMAND_OK));
    }
    bare.command("ROLLBACK");
    bare_ms += ms_since(t0);
  }
  state.counters["ratio"] = bare_ms > 0 ? store_ms / bare_ms : 0;
}
BENCHMARK(BM_Readjust1000)->Unit(benchmark::kMillisecond);

// A file line of product n: its code and 42 prices.
std::string file_line(int n) {
  std::string line = "B" + std::to_string(n) + ";x";
  for (int f = 3; f <= 44; ++f) line += ";" + std::to_string(n % 50 + f) + ",25";
  return line;
}

void BM_BranchListImport10000(benchmark::State& state) {
  fixture();
  std::vector<std::string> lines;
  for (int n = 1; n <= kLines; ++n) lines.push_back(file_line(n));
  const pl::ListDescriptions names{"#1", "#2", "#3", "#4", "#5", "#6"};
  bench_support::BareConnection bare(g_params);
  bare.prepare("list",
               "INSERT INTO Produto_Lista_Preco (prolp_id, prolp_nome, prolp_filial,"
               " prolp_joke_01) VALUES ($1::integer, 'L', '007', $2)");
  bare.prepare("fill",
               "INSERT INTO Produto_Lista_Preco_Item (plpit_prolp_id, plpit_prod_fkey,"
               " plpit_markup, plpit_preco, plpit_upda_date) SELECT $1::integer,"
               " prod_pkey, 0, 0, now() FROM Product WHERE prod_type = '2'");
  bare.prepare("product", "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1");
  bare.prepare("numbered",
               "UPDATE Product SET prod_sell_price = $2, prod_sell_pric2 = $3,"
               " prod_sell_pric3 = $4, prod_sell_pric4 = $5, prod_sell_pric5 = $6,"
               " prod_sell_pric6 = $7 WHERE prod_pkey = $1");
  bare.prepare("item",
               "UPDATE Produto_Lista_Preco_Item SET plpit_preco = $3 WHERE"
               " plpit_prolp_id = $1::integer AND plpit_prod_fkey = $2");
  double import_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Marn_Generic::Transaction(Marn_Generic::kBeginTransaction, "bench");
    pl::import_branch_lists(lines, names, [](const std::string&, int, int) {});
    Marn_Generic::Transaction(Marn_Generic::kRollbackTransaction, "bench");
    import_ms += ms_since(t0);

    t0 = std::chrono::steady_clock::now();
    bare.command("BEGIN");
    bare.command(
        "UPDATE Product SET prod_sell_price = 0, prod_sell_pric2 = 0, prod_sell_pric3 = 0,"
        " prod_sell_pric4 = 0, prod_sell_pric5 = 0, prod_sell_pric6 = 0");
    for (int l = 11; l <= 46; ++l) {
      const std::string id = std::to_string(l), m = std::to_string((l - 11) % 6 + 1);
      PQclear(bare.exec("list", {id.c_str(), m.c_str()}, PGRES_COMMAND_OK));
      PQclear(bare.exec("fill", {id.c_str()}, PGRES_COMMAND_OK));
    }
    for (int n = 1; n <= kLines; ++n) {
      const std::string code = "B" + std::to_string(n);
      PGresult* r = bare.exec("product", {code.c_str()}, PGRES_TUPLES_OK);
      const std::string key = PQgetvalue(r, 0, 0);
      PQclear(r);
      const std::string price = std::to_string(n % 50 + 3) + ".25";
      const char* p = price.c_str();
      PQclear(bare.exec("numbered", {key.c_str(), p, p, p, p, p, p}, PGRES_COMMAND_OK));
      for (int l = 11; l <= 46; ++l) {
        const std::string id = std::to_string(l);
        PQclear(bare.exec("item", {id.c_str(), key.c_str(), p}, PGRES_COMMAND_OK));
      }
    }
    bare.command("ROLLBACK");
    bare_ms += ms_since(t0);
  }
  state.counters["ratio"] = bare_ms > 0 ? import_ms / bare_ms : 0;
}
BENCHMARK(BM_BranchListImport10000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BrunholtFieldExit(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  c.execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_venda, moty_calc_icms, moty_calc_ipi)"
      " VALUES ('01VEND', 'VENDA', 1, 1, 1) ON CONFLICT DO NOTHING;"
      "UPDATE Product SET prod_defa_tax1 = 18, prod_defa_tax2 = 10 WHERE prod_pkey = 'P1';"
      "UPDATE Customer SET cust_stat = 'SP' WHERE cust_pkey = '01000001';");
  ui_test::TestHost host;
  sales::frmFormar_Preco_Venda_Brunholt dialog;
  dialog.Load();
  dialog.Prod_Pkey("P1");
  dialog.Cust_Pkey("01000001");
  dialog.Moty_Pkey("01VEND");
  dialog.Filial = "001";
  dialog.txtMC_Custo_NET.SetValue(100);
  bench_support::Percentile p95;
  double dialog_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    dialog.Recalcular();
    dialog_ms += ms_since(t0);
    p95.stop();
    t0 = std::chrono::steady_clock::now();
    {
      fiscal::Cls_NotaFiscal doc;
      doc.Moty_Pkey("01VEND");
      doc.Estado_Destino("SP");
      doc.Pais_Destino("BRASIL");
      auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
      item->Prod_Pkey("P1");
      item->Quantidade(vb::Currency::from_units(1));
      item->Unitario(100);
      doc.Add_Item(item);
      doc.CalculateBuffer(true, false, "01000001", {}, true, "001");
    }
    bare_ms += ms_since(t0);
  }
  state.counters["ratio"] = bare_ms > 0 ? dialog_ms / bare_ms : 0;
  p95.report(state);
}
BENCHMARK(BM_BrunholtFieldExit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
