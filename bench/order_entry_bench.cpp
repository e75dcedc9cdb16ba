// The entry form of budgets and orders, headless:
// - the item line's computation (Calculate_Item_Taxes): p95 under 30 ms (counter p95_ms) and
//   within 1.5x (counter ratio) of the invoice model alone computing the same one-item document;
// - loading a 200-line order (VoqLoad): under 1 s (counter load_ms) and within 2x (counter
//   ratio) of one bare join that reads the same rows, prepared once through libpq (the two in
//   turn, medians of the pairs);
// - adding 100 and 500 lines: linear form work (counter per_line_ratio, the time per line of
//   500 over that of 100) and the 500 lines under 100 ms of form work (counter form_ms: the
//   time less that of the statements the lines read, measured bare in the same run).
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/order_entry_seed.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui_test/test_host.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace {

using bench_support::ms_since;

constexpr int kProducts = 500;
constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";

db::ConnectionParams g_params;
bool g_ready = false;
std::string g_order;  // a saved order of 200 lines

void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    bench_support::order_entry_registers(1, kProducts, kWarehouse);
    Session().Connection().execute_script(
        "INSERT INTO Product (prod_pkey, prod_desc) SELECT 'X' || n, 'Outro'"
        " FROM generate_series(1, 20000) n;"
        "ANALYZE;");
    g_order = bench_support::saved_sell_order(200, kWarehouse);
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

std::unique_ptr<sales::frmPedVenda> order_form() {
  auto f = std::make_unique<sales::frmPedVenda>();
  f->SetTipoDocumento(2);
  f->perCustomer.SetCode("000001");
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  f->cboTipoMovimento.SetListIndex(0);
  return f;
}

void BM_OrderEntry_ItemTaxes(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto f = order_form();
  bench_support::Percentile p95;
  double form_ms = 0, model_ms = 0;
  int n = 0;
  for (auto _ : state) {
    const std::string product = "P" + std::to_string(1 + n++ % kProducts);
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    const sales::ItemTaxes t = f->Calculate_Item_Taxes(1, 3, 90, 0, 100, 5, 18, 100, product);
    form_ms += ms_since(t0);
    p95.stop();
    benchmark::DoNotOptimize(t);
    // The model alone: the same document, the customer's facts already known.
    t0 = std::chrono::steady_clock::now();
    fiscal::Cls_NotaFiscal doc;
    doc.Pais_Destino("BRASIL");
    doc.Estado_Destino("RJ");
    doc.Moty_Pkey("01VEND");
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
    item->Prod_Pkey(product);
    item->Quantidade(vb::Currency::from_units(3));
    item->Unitario(90);
    item->ICMS_Aliquota(vb::Currency::from_units(18));
    item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_units(100));
    item->IPI_Aliquota(vb::Currency::from_units(5));
    doc.Add_Item(item);
    doc.CalculateBuffer(true, false, "01000001", {}, true, "001");
    benchmark::DoNotOptimize(doc.Item(1)->ICMS_Valor_Subst_Tributaria());
    model_ms += ms_since(t0);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["form_ms"] = form_ms / runs;
  state.counters["model_ms"] = model_ms / runs;
  state.counters["ratio"] = model_ms > 0 ? form_ms / model_ms : 0;
  p95.report(state);
}
BENCHMARK(BM_OrderEntry_ItemTaxes)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_OrderEntry_Load200(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  bare.prepare("items",
               "SELECT i.*, p.prod_service, (SELECT cp.cusp_refe FROM Customer_Product cp WHERE"
               " cp.cusp_prod_fkey = i.seli_prod_fkey AND cp.cusp_cust_fkey = $2 LIMIT 1),"
               " a.almx_desc FROM Sell_Order_Iten i JOIN Product p ON p.prod_pkey ="
               " i.seli_prod_fkey LEFT JOIN Almoxarifados a ON a.almx_pkey = i.seli_almx_fkey"
               " WHERE i.seli_vivi_fkey = $1 ORDER BY i.seli_orde");
  // The form is made outside the timed part; the load and the join run in turn, the order
  // swapped every pair, and the counters are the medians.
  std::vector<double> load_ms, bare_ms;
  bool load_first = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<sales::frmPedVenda>();
    f->SetTipoDocumento(2);
    state.ResumeTiming();
    for (int side = 0; side < 2; ++side) {
      const auto t0 = std::chrono::steady_clock::now();
      if ((side == 0) == load_first) {
        f->VoqLoad(g_order);
        load_ms.push_back(ms_since(t0));
        if (f->rptItens.Records().Count() != 200) state.SkipWithError("lines missing");
      } else {
        bare.exec_and_read("items", {g_order.c_str(), "01000001"});
        bare_ms.push_back(ms_since(t0));
      }
    }
    load_first = !load_first;
  }
  const auto median = [](std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  state.counters["load_ms"] = median(load_ms);
  state.counters["bare_ms"] = median(bare_ms);
  state.counters["ratio"] = median(load_ms) / median(bare_ms);
}
BENCHMARK(BM_OrderEntry_Load200)->Iterations(30)->Unit(benchmark::kMillisecond);

// Adds `lines` lines through Add_Item_Row; the time, and that of the same reads done bare.
void add_lines(int lines, double& form_ms, double& reads_ms, bench_support::BareConnection& bare) {
  auto f = order_form();
  auto t0 = std::chrono::steady_clock::now();
  for (int n = 1; n <= lines; ++n) {
    sales::ItemLine l;
    l.product_key = l.code = "P" + std::to_string(n);
    l.description = "Produto";
    l.qty = 1;
    l.unit_price = l.list_price = l.total = l.total_taxes = 10;
    l.warehouse_key = kWarehouse;
    f->Add_Item_Row(l);
  }
  form_ms += ms_since(t0);
  t0 = std::chrono::steady_clock::now();
  for (int n = 1; n <= lines; ++n) {
    const std::string product = "P" + std::to_string(n);
    bare.exec_and_read("line", {product.c_str(), "01000001"});
  }
  reads_ms += ms_since(t0);
}

void BM_OrderEntry_AddLines(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  bare.prepare("line",
               "SELECT p.prod_unit, p.prod_desc_tecn, p.prod_service, (SELECT cp.cusp_refe FROM"
               " Customer_Product cp WHERE cp.cusp_prod_fkey = p.prod_pkey AND cp.cusp_cust_fkey"
               " = $2 ORDER BY cp.cusp_pkey LIMIT 1) FROM Product p WHERE p.prod_pkey = $1");
  double ms100 = 0, reads100 = 0, ms500 = 0, reads500 = 0;
  for (auto _ : state) {
    add_lines(100, ms100, reads100, bare);
    add_lines(500, ms500, reads500, bare);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["add500_ms"] = ms500 / runs;
  state.counters["form_ms"] = (ms500 - reads500) / runs;
  state.counters["per_line_ratio"] = (ms500 / 500) / (ms100 / 100);
}
BENCHMARK(BM_OrderEntry_AddLines)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
