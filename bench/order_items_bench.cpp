// The item lines of the entry form, headless:
// - the totals of a 200-line order (CalculaTotais): under 200 ms (counter totals_ms), at most
//   5 statements of the form's own whatever the number of lines (counter form_trips: all the
//   statements less those of the invoice model, counted alone on the same document), and within
//   1.5x (counter ratio) of the model alone plus one bare batched SELECT of the lines' products;
// - adding an item with no hooks configured (cmdAdicionar_Click): p95 under 150 ms;
// - the last price at 1,000,000 order lines (cboConsulta_Item_Click): p95 under 20 ms and
//   within 1.2x (counter ratio) of the same indexed statement prepared through libpq.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "bench/order_entry_seed.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui_test/test_host.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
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
    bench_support::order_entry_registers(1000, kProducts, kWarehouse);
    // A million order lines: 100,000 orders of ten lines over 1,000 customers and the products.
    Session().Connection().execute_script(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_moty_fkey,"
        " vivi_site, vivi_regi_date) SELECT 'H' || n, lpad(n::text, 10, '0'),"
        " '01' || lpad((1 + n % 1000)::text, 6, '0'), '01VEND', '001',"
        " TIMESTAMP '2020-01-01' + n * INTERVAL '17 minutes' FROM generate_series(1, 100000) n;"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_orde,"
        " seli_qty, seli_unit_pric) SELECT 'L' || n || '-' || k, 'H' || n,"
        " 'P' || (1 + (n * 7 + k * 13 + n / 1000) % 500), k, 1, 10 + k FROM"
        " generate_series(1, 100000) n,"
        " generate_series(1, 10) k;"
        "ANALYZE;");
    g_order = bench_support::saved_sell_order(200, kWarehouse);
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

std::unique_ptr<sales::frmPedVenda> order_form() {
  auto f = std::make_unique<sales::frmPedVenda>();
  f->SetTipoDocumento(2);
  f->VoqNew();
  f->perCustomer.SetCode("000001");
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  f->perSeller_1.SetCode("001");
  f->perSeller_1.RaiseLookup(ui::kLookupCode);
  f->cboTipoMovimento.SetListIndex(0);
  f->perInstallmenting.SetCode("030");
  f->perInstallmenting.RaiseLookup(ui::kLookupCode);
  return f;
}

// The invoice model alone on the document of the form's lines; its time and statements.
void model_alone(sales::frmPedVenda& f, double& ms, std::int64_t& statements) {
  using namespace sales::order_entry::cells;
  const std::int64_t before = Session().Connection().statements_run();
  const auto t0 = std::chrono::steady_clock::now();
  fiscal::Cls_NotaFiscal doc;
  doc.Pais_Destino("BRASIL");
  doc.Estado_Destino("RJ");
  doc.Moty_Pkey("01VEND");
  for (int i = 0; i < f.rptItens.Records().Count(); ++i) {
    const ui::ReportRecord& r = f.rptItens.Records().Record(i);
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
    item->Prod_Pkey(text(r, sales::item_col::ProdKey));
    item->Quantidade(vb::Currency::from_double(number(r, sales::item_col::Qtde)));
    item->Unitario(number(r, sales::item_col::Unitario));
    item->ICMS_Aliquota(vb::Currency::from_units(18));
    item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_units(100));
    item->IPI_Aliquota(vb::Currency::from_units(5));
    doc.Add_Item(item);
  }
  doc.CalculateBuffer(true, false, "01000001", {}, true, "001");
  benchmark::DoNotOptimize(doc.Total_Nota());
  ms += ms_since(t0);
  statements += Session().Connection().statements_run() - before;
}

void BM_OrderItems_Totals200(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  bare.prepare("products",
               "SELECT prod_pkey, prod_trib_situ_a, COALESCE(prod_service, 0) FROM Product"
               " WHERE prod_pkey::text = ANY ($1::text[])");
  std::string keys = "{";
  for (int n = 1; n <= 200; ++n) keys += (n > 1 ? ",P" : "P") + std::to_string(n);
  keys += "}";
  auto f = std::make_unique<sales::frmPedVenda>();
  f->SetTipoDocumento(2);
  f->VoqLoad(g_order);
  if (f->rptItens.Records().Count() != 200) state.SkipWithError("lines missing");
  double totals_ms = 0, model_ms = 0, bare_ms = 0;
  std::int64_t trips = 0, model_trips = 0;
  for (auto _ : state) {
    const std::int64_t before = Session().Connection().statements_run();
    auto t0 = std::chrono::steady_clock::now();
    f->CalculaTotais(true);
    totals_ms += ms_since(t0);
    trips += Session().Connection().statements_run() - before;
    model_alone(*f, model_ms, model_trips);
    t0 = std::chrono::steady_clock::now();
    bare.exec_and_read("products", {keys.c_str()});
    bare_ms += ms_since(t0);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["totals_ms"] = totals_ms / runs;
  state.counters["model_ms"] = model_ms / runs;
  state.counters["bare_ms"] = bare_ms / runs;
  state.counters["trips"] = static_cast<double>(trips) / runs;
  state.counters["model_trips"] = static_cast<double>(model_trips) / runs;
  state.counters["form_trips"] = static_cast<double>(trips - model_trips) / runs;
  state.counters["ratio"] = totals_ms / (model_ms + bare_ms);
}
BENCHMARK(BM_OrderItems_Totals200)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_OrderItems_AddItem(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto f = order_form();
  bench_support::Percentile p95;
  int n = 0;
  for (auto _ : state) {
    const std::string code = "P" + std::to_string(1 + n++ % kProducts);
    f->perProduto.SetCode(code);
    f->perProduto.RaiseLookup(ui::kLookupCode);
    f->txtQty.SetText("2");
    p95.start();
    f->cmdAdicionar_Click();
    p95.stop();
    if (f->rptItens.Records().Count() != 1) state.SkipWithError("the line was not added");
    f->rptItens.Records().DeleteAll();
  }
  p95.report(state);
}
BENCHMARK(BM_OrderItems_AddItem)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_OrderItems_LastPrice1M(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  bare.prepare("last", sales::order_entry::last_price_sql(sales::order_entry::kOrder));
  auto f = order_form();
  f->perProduto.SetCode("P7");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  bench_support::Percentile p95;
  double form_ms = 0, bare_ms = 0;
  int n = 0;
  for (auto _ : state) {
    // A product the customer bought: a line of one of its orders, old or recent.
    const int customer_number = 2 + (n * 37) % 999, m = n % 100, k = 1 + n % 10;
    const int order = customer_number - 1 + 1000 * m;
    const std::string code = fmt::format("{:06}", customer_number);
    const std::string product =
        "P" + std::to_string(1 + (order * 7 + k * 13 + order / 1000) % kProducts);
    ++n;
    f->perCustomer.SetCode(code);
    f->perProduto.SetKey(product);
    const std::string customer = "01" + code;
    // Which of the two reads the pages first alternates, so neither always finds them cached.
    const auto bare_read = [&] {
      const auto t0 = std::chrono::steady_clock::now();
      bare.exec_and_read("last", {customer.c_str(), product.c_str()});
      bare_ms += ms_since(t0);
    };
    if (n % 2 == 0) bare_read();
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    f->cboConsulta_Item_Click();
    form_ms += ms_since(t0);
    p95.stop();
    if (f->panHist_Documento.Caption() == "N/A") state.SkipWithError("no last price found");
    if (n % 2 == 1) bare_read();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["form_ms"] = form_ms / runs;
  state.counters["bare_ms"] = bare_ms / runs;
  state.counters["ratio"] = bare_ms > 0 ? form_ms / bare_ms : 0;
  p95.report(state);
}
BENCHMARK(BM_OrderItems_LastPrice1M)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
