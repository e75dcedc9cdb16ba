// Cases of customer_price_bench: the multi-item price formation forms.
// - The Tolva grid repricing 200 marked rows (each through the invoice model) within 1.5x of the
//   bare loop of the same 200 calculator items (counter ratio).
// - The KRT formation form recomputing 500 rows after a rate changed: p95 under 50 ms (counter
//   p95_ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "sales/order_entry/pricing/Cls_Formar_Preco_KRT.h"
#include "sales/order_entry/pricing/Cls_Formar_Preco_TOLVAFIRE_Item.h"
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_KRT_Novo.h"
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_Tolva_Multiplo.h"

namespace customer_price_bench {
void fixture();
}  // namespace customer_price_bench

namespace {

using bench_support::ms_since;

constexpr int kTolvaRows = 200, kKrtRows = 500;

// Google Benchmark may call a benchmark function several times while it settles the iteration
// count, so this runs repeatedly. The script below runs once per process; its flag is set only
// after it, so a script that throws is tried again.
void formation_fixture() {
  static bool ready = false;
  customer_price_bench::fixture();
  if (ready) return;
  // Both UPDATEs change rows that must already be there, hence the shared fixture first: on
  // missing rows they would match nothing and raise no error.
  Session().Connection().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_venda, moty_calc_icms, moty_calc_ipi)"
      " VALUES ('01VEND', 'VENDA', 1, 1, 1) ON CONFLICT DO NOTHING;"
      "UPDATE Product SET prod_defa_tax1 = 18, prod_defa_tax1_base = 100 WHERE prod_pkey IN"
      " (SELECT 'P' || n FROM generate_series(1, 200) n);"
      "UPDATE Customer SET cust_stat = 'SP' WHERE cust_pkey = '01000001';");
  ready = true;
}

// Row n differs only in product, code and cost: item 1 costs 11, item 200 costs 210. The grid and
// the bare loop both build their items here, so the two sides price the same input.
sales::Cls_Formar_Preco_TOLVAFIRE_Item tolva_item(int n) {
  sales::Cls_Formar_Preco_TOLVAFIRE_Item i;
  i.Entrada_Autorizado_Livre = true;
  i.Entrada_Cust_Pkey = "01000001";
  i.Entrada_Moty_Pkey = "01VEND";
  i.Entrada_Prod_Pkey = "P" + std::to_string(n);
  i.Entrada_Codigo = "B" + std::to_string(n);
  i.Entrada_Quantidade = "1";
  i.Entrada_Custo_Net_Fabricante = 10 + n;
  i.Entrada_Cotacao_Moeda = 5;
  i.Entrada_Markup = 30;
  i.Entrada_Margem_Negociacao = 5;
  i.Entrada_PIS_COFINS_Perc_Aliq = 9.25;
  return i;
}

void BM_TolvaGridReprice200(benchmark::State& state) {
  formation_fixture();
  ui_test::TestHost host;
  sales::frmFormar_Preco_Venda_Tolva_Multiplo grid;
  grid.Load();
  grid.Inicializar_Parametros();
  for (int n = 1; n <= kTolvaRows; ++n) grid.Adicionar(tolva_item(n));
  grid.Marcar(true);
  double grid_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    // Both replies are lined up before the click, in the order the dialogs appear, and each round
    // needs its own pair.
    host.answer(ui::vbYes);  // the question
    host.answer(ui::vbOK);   // "Recálculo efetuado."
    auto t0 = std::chrono::steady_clock::now();
    grid.cmdRecalcular_Click();
    grid_ms += ms_since(t0);
    t0 = std::chrono::steady_clock::now();
    for (int n = 1; n <= kTolvaRows; ++n) {
      sales::Cls_Formar_Preco_TOLVAFIRE_Item i = tolva_item(n);
      benchmark::DoNotOptimize(i.Calcular_Valores_Nacional());
    }
    bare_ms += ms_since(t0);
  }
  // Both sums cover the same rounds, so the round count cancels out: 30 ms over 20 ms gives 1.5.
  state.counters["ratio"] = bare_ms > 0 ? grid_ms / bare_ms : 0;
}
BENCHMARK(BM_TolvaGridReprice200)->Unit(benchmark::kMillisecond);

void BM_KrtFormRecalc500(benchmark::State& state) {
  formation_fixture();
  ui_test::TestHost host;
  sales::frmFormar_Preco_Venda_KRT_Novo form;
  form.Load();
  for (int n = 1; n <= kKrtRows; ++n) {
    sales::Cls_Formar_Preco_KRT_Item item;
    item.Codigo = "B" + std::to_string(n);
    item.Descricao = "Produto " + std::to_string(n);
    item.UN = "UN";
    // The remainders spread the rows over prices 10 to 99, quantities 1 to 5 and lists 1 to 6; row
    // 500 gets 60, 1 and 3.
    item.Preco_Tabela = 10 + n % 90;
    item.IPI_Perc_Compra = 10;
    item.Quantidade = 1 + n % 5;
    item.Lista_Preco = 1 + n % 6;
    form.Adicionar(item);
  }
  form.Entrada_Aliquota_PIS(1.65);
  bench_support::Percentile p95;
  int n = 0;
  for (auto _ : state) {
    // The rate flips every round, 3 first and then 7.6, so each recalculation meets a changed
    // rate. It is set before p95.start(), which leaves the setter out of the percentile.
    form.Entrada_Aliquota_COFINS(++n % 2 == 0 ? 7.6 : 3);
    p95.start();
    form.Recalcular();
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_KrtFormRecalc500)->Unit(benchmark::kMillisecond);

}  // namespace
