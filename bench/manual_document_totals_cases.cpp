// The manual document's total to bill and weights over 500 rows against their two batched
// queries through bare libpq in the same run (goal 1.5x, p95 under 50 ms), the weights'
// question answered beforehand so that the figure is the form's own work.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session_context.h"
#include "invoicing/manual_document/frmManual_Document.h"
#include "invoicing/manual_document/item_rows.h"
#include "platform/ui_test/test_host.h"

namespace {

using invoicing::frmManual_Document;

// One count sizes the registers, the grid rows and the key array of the bare weights query, so
// both sides of the ratio ask about the same products, P1 to P500.
constexpr int kRows = 500;

// The session and the script's updates come before the form is loaded, so its lists read finished
// data. The host is the first member, so it is built before the form and destroyed after it.
struct TotalsFixture {
  TotalsFixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    bench_support::order_entry_registers(1, kRows, "W1");
    Session().Connection().execute_script(
        "UPDATE Moviment_Type SET moty_gera_nota = 1, moty_inclusao_manual = 1 WHERE moty_pkey"
        " = '01VEND'; UPDATE Product SET prod_peso_bruto = 1.5, prod_peso_liquido = 1.25;"
        "INSERT INTO Fiscal_Classification (clas_pkey, clas_desc, clas_faturamento) VALUES"
        " ('5102', 'VENDA', 1) ON CONFLICT DO NOTHING; ANALYZE;");
    form = std::make_unique<frmManual_Document>();
    form->Load();
    form->cboTipoMovimento.SetListIndex(1);
    form->optRecalcular_Itens_NAO.SetValue(true);
    form->Criar_Colunas_Itens();
    for (int n = 1; n <= kRows; ++n) {
      invoicing::manual::ItemLine l;
      l.product = l.code = "P" + std::to_string(n);
      l.description = "Produto " + std::to_string(n);
      l.cfop = "5102";
      l.quantity = 2;
      l.unit_price = 10;
      l.list_price = 20;
      form->add_item_row(invoicing::manual::item_row(l));
    }
    form->rptItens.Populate();
  }
  ui_test::TestHost host;
  db::ConnectionParams params;
  std::unique_ptr<frmManual_Document> form;
};

void BM_TotalToBillAndWeightsOf500RowsAnswered(benchmark::State& state) {
  static TotalsFixture f;
  bench_support::BareConnection bare(f.params);
  bare.prepare("cfops",
               "SELECT clas_pkey FROM Fiscal_Classification WHERE clas_pkey = ANY($1::text[])"
               " AND COALESCE(clas_faturamento, 0) <> 0");
  bare.prepare("weights",
               "SELECT prod_pkey, prod_peso_bruto, prod_peso_liquido FROM Product WHERE"
               " prod_pkey = ANY($1::text[])");
  // Builds one PostgreSQL array literal, {P1,P2,...,P500}, so the weights travel as a single
  // text[] parameter and one round trip instead of 500.
  std::string keys = "{";
  for (int n = 1; n <= kRows; ++n) keys += (n > 1 ? ",P" : "P") + std::to_string(n);
  keys += "}";
  bench_support::Percentile p95;
  double ours_ms = 0, bare_ms = 0, bill_ms = 0;
  for (auto _ : state) {
    // Queued afresh in each pass, before either clock starts, because the weights' click asks its
    // question each time.
    f.host.answer(ui::vbYes);
    p95.start();
    // Both form figures count from this instant: if the bill takes 4 ms and the weights 6, bill_ms
    // grows by 4 and ours_ms by 10.
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(f.form->Total_Faturar());
    bill_ms += bench_support::ms_since(t0);
    f.form->cmdCalc_Peso_Click();
    ours_ms += bench_support::ms_since(t0);
    p95.stop();
    // The bare queries start after p95 has stopped, so the percentile covers the form's work
    // alone.
    const auto t1 = std::chrono::steady_clock::now();
    bare.exec_and_read("cfops", {"{5102}"});
    bare.exec_and_read("weights", {keys.c_str()});
    bare_ms += bench_support::ms_since(t1);
  }
  const double n = static_cast<double>(state.iterations());
  // A ratio of sums needs no division by the iterations, while the two figures below become means
  // per pass.
  state.counters["ratio"] = ours_ms / bare_ms;
  state.counters["bare_ms"] = bare_ms / n;
  state.counters["bill_ms"] = bill_ms / n;
  p95.report(state);
}
BENCHMARK(BM_TotalToBillAndWeightsOf500RowsAnswered)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
