// A case of order_handlers_bench: the entry form's CSV import, headless: 1,000 lines into an order
// (Importar_Itens_CSV, every line through Add with its checks and hooks, the grid rows appended and
// the totals recomputed once at the end) under 10 s (counter import_ms), and within 2x (counter
// ratio) of 1,000 bare product SELECTs by code prepared through libpq plus the invoice model run
// once per line (counter bare_model_ms); statements_per_line counts the form's round trips.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/constants.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui_test/test_host.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace {

using bench_support::ms_since;

constexpr int kLines = 1000;
constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";

db::ConnectionParams g_params;
bool g_ready = false;
std::string g_file;

void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    bench_support::order_entry_registers(1, kLines * 2, kWarehouse);
    Session().Connection().execute_script("ANALYZE;");
    g_file = (std::filesystem::temp_directory_path() / "voq_order_csv_bench.csv").string();
    std::ofstream out(g_file, std::ios::binary);
    for (int n = 1; n <= kLines; ++n) out << "P" << (n * 7 % (kLines * 2) + 1) << ";2;10,50;\r\n";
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

// The bare work of a line: its product read by code through libpq, and the invoice model
// run on that one item.
double bare_and_model(bench_support::BareConnection& bare) {
  const auto t0 = std::chrono::steady_clock::now();
  for (int n = 1; n <= kLines; ++n) {
    const std::string code = "P" + std::to_string(n * 7 % (kLines * 2) + 1);
    bare.exec_and_read("product", {code.c_str()});
    fiscal::Cls_NotaFiscal doc;
    doc.Pais_Destino("BRASIL");
    doc.Estado_Destino("RJ");
    doc.Moty_Pkey("01VEND");
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
    item->Prod_Pkey(code);
    item->Quantidade(vb::Currency::from_units(2));
    item->Unitario(10.5);
    item->ICMS_Aliquota(vb::Currency::from_units(18));
    item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_units(100));
    item->IPI_Aliquota(vb::Currency::from_units(5));
    doc.Add_Item(item);
    doc.CalculateBuffer(true, false, "01000001", {}, true, "001");
    benchmark::DoNotOptimize(doc.Total_Nota());
  }
  return ms_since(t0);
}

void BM_OrderHandlers_CsvImport1000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  bare.prepare("product",
               "SELECT prod_pkey, prod_bar__code, prod_desc, prod_defa_tax1, prod_defa_tax2,"
               " prod_defa_tax1_base FROM Product WHERE prod_bar__code = $1::citext"
               " ORDER BY prod_pkey LIMIT 1");
  double import_ms = 0, bare_ms = 0, trips = 0;
  for (auto _ : state) {
    auto f = order_form();
    host.answer("Importação efetuada com sucesso!", ui::vbOK);
    const std::int64_t before = Session().Connection().statements_run();
    const auto t0 = std::chrono::steady_clock::now();
    f->Importar_Itens_CSV(g_file, 1);
    import_ms += ms_since(t0);
    trips += static_cast<double>(Session().Connection().statements_run() - before);
    if (f->rptItens.Records().Count() != kLines) state.SkipWithError("lines missing");
    bare_ms += bare_and_model(bare);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["import_ms"] = import_ms / runs;
  state.counters["bare_model_ms"] = bare_ms / runs;
  state.counters["statements_per_line"] = trips / runs / kLines;
  state.counters["ratio"] = import_ms / bare_ms;
}
BENCHMARK(BM_OrderHandlers_CsvImport1000)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
