// The sales flow screen's goals:
// - each document grid over 20,000 orders or budgets (50,000 items for the analytic grids)
//   within 1.5x of the same SELECT prepared through libpq and fetched (ratio), within 2x with
//   the grid filled, formatted, laid out and totalled (display_ratio), p95 < 2 s;
// - the deliveries grid of the goals folder over 50,000 work rows within 1.5x of its bare
//   statement (ratio).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

namespace {

using Clock = std::chrono::steady_clock;
using sales::frmFluxoVendas_New;
namespace flow = sales::flow;

constexpr int kDocuments = 20000;
constexpr int kItems = 50000;  // 2 or 3 a document

// 20,000 orders and 20,000 budgets of 50,000 items each side, over 200 customers and three
// sellers, with follow-ups, receivables and history rows on some; and the deliveries work table
// over every order item.
void seed() {
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'Vera'), ('S2', 'Rui'),"
      " ('S3', 'Ana');"
      "INSERT INTO Customer (cust_pkey, cust_alia, cust_desc, cust_stat) SELECT 'C' || n,"
      " 'Cliente ' || n, 'Cliente ' || n || ' Ltda', 'SP' FROM generate_series(1, 200) n;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_tipo,"
      " moty_gera_nota) VALUES ('010001', '1', 'VENDA', 1, 'S', 1) ON CONFLICT DO NOTHING;"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name) VALUES ('1', 'UNICA') ON CONFLICT DO"
      " NOTHING;"
      "INSERT INTO FamilyL1 (fal1_pkey, fal1_desc) VALUES ('L1', 'Um');"
      "INSERT INTO FamilyL2 (fal2_pkey, fal2_desc, fal2_fal1_fkey) VALUES ('L2', 'Dois', 'L1');"
      "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc, fal3_fal2_fkey) VALUES ('L3', 'Tres', 'L2');"
      "INSERT INTO Product (prod_pkey, prod_desc, prod_bar__code, prod_fal3_fkey) SELECT 'P' || n,"
      " 'Produto ' || n, lpad(n::text, 6, '0'), 'L3' FROM generate_series(1, 100) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
      " vivi_seri, vivi_moty_fkey, vivi_regi_date, vivi_valu, vivi_site) SELECT 'V' || n,"
      " lpad(n::text, 10, '0'), 'C' || (1 + n % 200), 'S' || (1 + n % 3), '1', '010001',"
      " '2024-01-01'::timestamp + (n % 300) * interval '1 day', 100 + n % 50, '001' FROM"
      " generate_series(1, {0}) n;"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
      " seli_qty_total, seli_unit_pric, seli_qty_cancelado, seli_qty_faturar, seli_qty_faturado,"
      " seli_almx_fkey, seli_orde, seli_prod_bar__code, seli_prod_desc) SELECT 'I' || k,"
      " 'V' || (1 + (k - 1) % {0}), 'P' || (1 + k % 100), 2 + k % 5, 2 + k % 5, 10 + k % 9,"
      " k % 2, 0, 0, 'A1', 1 + (k - 1) / {0}, lpad((1 + k % 100)::text, 6, '0'), 'Produto'"
      " FROM generate_series(1, {1}) k;"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) SELECT"
      " 'P' || n, 'A1', n % 4, 0 FROM generate_series(1, 50) n;"
      "INSERT INTO CRM_Follow_UP (crmf_pkey, crmf_vivi_fkey, crmf_data_inicio, crmf_memo) SELECT"
      " 'CR' || n, 'V' || n,"
      " '2024-02-01', 'Ligar' FROM generate_series(1, {0}, 7) n;"
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_cust_fkey, sebu_sell_fkey,"
      " sebu_seri, sebu_moty_fkey, sebu_regi_date, sebu_valu, sebu_site) SELECT 'B' || n,"
      " lpad(n::text, 10, '0'), 'C' || (1 + n % 200), 'S' || (1 + n % 3), '1', '010001',"
      " '2024-01-01'::timestamp + (n % 300) * interval '1 day', 200 + n % 50, '001' FROM"
      " generate_series(1, {0}) n;"
      "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_prod_fkey, sebi_qty,"
      " sebi_qty_total, sebi_unit_pric, sebi_qty_converted, sebi_orde) SELECT 'J' || k,"
      " 'B' || (1 + (k - 1) % {0}), 'P' || (1 + k % 100), 2, 2, 50, 0, 1 + (k - 1) / {0} FROM"
      " generate_series(1, {1}) k;"
      "INSERT INTO Sell_Order_Budget_History (sbpo_pkey, sbpo_sebu_fkey, sbpo_regi_date,"
      " sbpo_data_proxima_acao, sbpo_memo) SELECT 'H' || n, 'B' || n, '2024-03-01', '2024-03-10',"
      " 'Retornar' FROM generate_series(1, {0}, 3) n;"
      "INSERT INTO Report_Quenda_Disp_Entrega (rard_vivi_fkey, rard_seli_fkey) SELECT"
      " seli_vivi_fkey, seli_pkey FROM Sell_Order_Iten;"
      "ANALYZE;",
      kDocuments, kItems));
}

struct Setup {
  Setup() : params(bench_support::new_database()) {
    bench_support::use_database(params);
    bench_support::sign_in();
    seed();
    Forms().unload<frmFluxoVendas_New>();
    form = &Forms().get<frmFluxoVendas_New>();
    form->Show();
    form->cboMovimentType.SetListIndex(0);
  }
  db::ConnectionParams params;
  ui_test::TestHost host;
  frmFluxoVendas_New* form = nullptr;
};

// One database for every case: seeding it takes longer than the cases. Kept to the end of the
// program, as the forms it opened are.
Setup& setup() {
  static Setup* s = new Setup;
  return *s;
}

// One grid: the statement through the store, the whole load through the screen, and the same
// statement prepared through libpq and fetched.
template <class Load>
void measure(benchmark::State& state, const flow::Statement& st, long expected, Load load,
             ui::ReportControl& grid) {
  Setup& s = setup();
  bench_support::BareConnection bare(s.params);
  bare.prepare("grid", st.sql);
  std::vector<std::string> texts;
  for (const db::Value& v : st.params) texts.push_back(v.text_or_empty());
  std::vector<const char*> values;
  for (const std::string& t : texts) values.push_back(t.c_str());
  bench_support::Percentile p95;
  double ours = 0, shown = 0, base = 0;
  long rows = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    db::Recordset rs = flow::open(st);
    for (; !rs.EOF_(); rs.MoveNext())
      for (int i = 0; i < rs.field_count(); ++i) benchmark::DoNotOptimize(rs.Fields(i).Value());
    ours += bench_support::ms_since(t0);
    rows = rs.RecordCount();
    p95.start();
    t0 = Clock::now();
    load();
    shown += bench_support::ms_since(t0);
    p95.stop();
    t0 = Clock::now();
    bare.exec_and_read("grid", values);
    base += bench_support::ms_since(t0);
  }
  if (rows != expected || grid.Records().Count() != expected)
    state.SkipWithError("not every row listed");
  state.counters["ratio"] = ours / base;
  state.counters["display_ratio"] = shown / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}

void BM_SyntheticOrders(benchmark::State& state) {
  frmFluxoVendas_New& f = *setup().form;
  measure(
      state, flow::order_list(f.order_panel(), f.seller_scope(), {}), kDocuments,
      [&f] { f.Carregar_Pedidos(); }, f.ped.rptSint);
}
BENCHMARK(BM_SyntheticOrders)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AnalyticOrders(benchmark::State& state) {
  frmFluxoVendas_New& f = *setup().form;
  measure(
      state, flow::order_items(f.order_panel(), f.seller_scope(), 0, true), kItems,
      [&f] { f.Carregar_Itens_Pedidos(); }, f.ped.rptAnal);
}
BENCHMARK(BM_AnalyticOrders)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SyntheticBudgets(benchmark::State& state) {
  frmFluxoVendas_New& f = *setup().form;
  measure(
      state, flow::budget_list(f.budget_panel(), f.seller_scope(), false), kDocuments,
      [&f] { f.Carregar_Orcamentos(); }, f.orc.rptSint);
}
BENCHMARK(BM_SyntheticBudgets)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AnalyticBudgets(benchmark::State& state) {
  frmFluxoVendas_New& f = *setup().form;
  measure(
      state, flow::budget_items(f.budget_panel(), f.seller_scope()), kItems,
      [&f] { f.Carregar_Itens_Orcamentos(); }, f.orc.rptAnal);
}
BENCHMARK(BM_AnalyticBudgets)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Deliveries(benchmark::State& state) {
  frmFluxoVendas_New& f = *setup().form;
  measure(
      state, flow::deliveries("", f.seller_scope(), {}), kItems,
      [&f] { f.Carregar_Disponiveis_Entrega({}); }, f.rptMeta);
}
BENCHMARK(BM_Deliveries)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
