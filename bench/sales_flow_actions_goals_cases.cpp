// The goals folder's markup analyses over 100,000 invoice items: the whole refresh through the
// screen (statement, grid, texts, positions, footer) against the same grouped statement
// prepared through libpq and fetched (ratio, goal 2x), and the average-cost refresh against
// its two set-based updates run bare in one transaction.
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
#include "sales/goal_analyses/goal_analysis_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

namespace {

using Clock = std::chrono::steady_clock;
using sales::frmFluxoVendas_New;
namespace goals = sales::goals;

// Both counts are spliced into the seed. Item k goes to invoice 1 + (k - 1) % 20000, so each
// invoice gets 100000 / 20000 = 5 items; N1 holds items 1, 20001, 40001, 60001 and 80001.
constexpr int kInvoices = 20000;
constexpr int kItems = 100000;

// 20,000 printed sale invoices of 2024 of 100,000 items over 200 customers, three sellers and
// 100 products, every fifth item linked to a stock movement; one movement per product and day.
void seed() {
  // Movements exist for every third day from 0 to 300, which is 101 days for 100 products, or
  // 10,100 rows. A linked item takes the lowest movement key plus k % 1000, without matching the
  // product. Because 20000 is divisible by 5, an invoice's items are either all linked (N5, N10
  // and so on) or all unlinked. ON CONFLICT lets the movement type be present in the new database
  // already.
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_meta_markup) VALUES ('S1', 'Vera', 30),"
      " ('S2', 'Rui', 40), ('S3', 'Ana', 0);"
      "INSERT INTO Customer (cust_pkey, cust_alia) SELECT 'C' || n, 'Cliente ' || n FROM"
      " generate_series(1, 200) n;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_tipo)"
      " VALUES ('010001', '1', 'VENDA', 1, 'S') ON CONFLICT DO NOTHING;"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'P' || n, n::text,"
      " 'Produto ' || n FROM generate_series(1, 100) n;"
      "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_data, kard_custo,"
      " kard_custo_medio) SELECT 'P' || p, '11111111-1111-1111-1111-111111111111',"
      " '2024-01-01'::timestamp + d * interval '1 day' + interval '8 hours', 5 + p % 7,"
      " 6 + p % 5 FROM generate_series(1, 100) p, generate_series(0, 300, 3) d;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_stat,"
      " fiou_moty_fkey, fiou_cust_fkey, fiou_sell_fkey) SELECT 'N' || n, lpad(n::text, 9, '0'),"
      " '2024-01-01'::timestamp + (n % 300) * interval '1 day', '4', '010001',"
      " 'C' || (1 + n % 200), 'S' || (1 + n % 3) FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
      " fiot_unit_pric, fiot_prod_buy__pric, fiot_kard_fkey) SELECT 'I' || k,"
      " 'N' || (1 + (k - 1) % {0}), 'P' || (1 + k % 100), 1 + k % 4, 10 + k % 9, 6 + k % 5,"
      " CASE WHEN k % 5 = 0 THEN ((SELECT MIN(kard_pkey) FROM Kardex) + k % 1000)::text END FROM"
      " generate_series(1, {1}) k;"
      "ANALYZE;",
      kInvoices, kItems));
}

// Seeding comes last because seed() writes through the session's connection, which needs the
// selected database and the signed-in user.
struct Setup {
  Setup() : params(bench_support::new_database()) {
    bench_support::use_database(params);
    bench_support::sign_in();
    seed();
  }
  db::ConnectionParams params;
  ui_test::TestHost host;
};

// One instance serves the three cases of this file. The cost refresh writes to the same invoice
// items that the two analyses read.
Setup& setup() {
  static Setup* s = new Setup;
  return *s;
}

// The cost basis is the one part that varies between callers: the analyses pass 0 and the
// average-cost refresh passes 1.
goals::Selection year_2024(int cost_basis) {
  return {"",
          vb::DateTime::from_parts(2024, 1, 1),
          vb::DateTime::from_parts(2024, 12, 31),
          false,
          cost_basis,
          {},
          {}};
}

// One analysis: the screen's refresh against its statement prepared through libpq.
void measure_analysis(benchmark::State& state, int presentation, bool per_document) {
  Setup& s = setup();
  // The other case files select databases of their own in the same process, so this one is made
  // current before the form is loaded.
  bench_support::use_database(s.params);
  Forms().unload<frmFluxoVendas_New>();
  frmFluxoVendas_New& f = Forms().get<frmFluxoVendas_New>();
  f.Show();
  // The query is chosen by position here, so a change in the order of the combo's entries would
  // select another analysis. The presentation below is found by its key instead.
  f.cboMeta_Consulta.SetListIndex(2);
  f.cboMeta_Consulta_Click();
  // Runs after the query's click handler, so the key is searched in the list as that handler
  // leaves it. Without a match the earlier selection stays.
  for (int i = 0; i < f.cboApresentacao.ListCount(); ++i)
    if (f.cboApresentacao.ItemKey(i) == std::to_string(presentation))
      f.cboApresentacao.SetListIndex(i);
  f.cboApresentacao_Click();
  f.cboVendedor_Meta.SetListIndex(0);
  f.cboCusto.SetListIndex(1);  // the purchase price kept on the item
  // Same bounds as year_2024(), so the screen and the bare statement cover the same invoices.
  f.dtrPeriodo_Meta.SetStartDate(vb::DateTime::from_parts(2024, 1, 1));
  f.dtrPeriodo_Meta.SetEndDate(vb::DateTime::from_parts(2024, 12, 31));
  // per_document must agree with the presentation key: 380 goes with the statement by document and
  // 390 with the one by seller.
  const sales::flow::Statement st =
      per_document ? goals::markup_by_document(goals::Source::Invoices, year_2024(0))
                   : goals::markup_by_seller(goals::Source::Invoices, year_2024(0));
  bench_support::measure_against_statement(state, s.params, st.sql, st.params,
                                           [&f] { f.cmdRefreshGrid_Meta_Click(); });
  // Checked after the timing, so that a refresh without rows cannot pass as a fast one.
  if (f.rptMeta.Records().Count() == 0) state.SkipWithError("nothing listed");
}

void BM_MarkupPerInvoice(benchmark::State& state) { measure_analysis(state, 380, true); }
BENCHMARK(BM_MarkupPerInvoice)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MarkupPerSellerOfInvoices(benchmark::State& state) { measure_analysis(state, 390, false); }
BENCHMARK(BM_MarkupPerSellerOfInvoices)->Unit(benchmark::kMillisecond)->Iterations(5);

// The average-cost refresh of a year's 100,000 invoice items.
void BM_AverageCostRefresh(benchmark::State& state) {
  Setup& s = setup();
  bench_support::use_database(s.params);
  // A second connection to the same database. Both sides update the same item rows, so the
  // program's transaction has to be finished before the bare one starts; PostgreSQL would
  // otherwise make the bare updates wait for its row locks.
  bench_support::BareConnection bare(s.params);
  // Items with a movement link take the average cost straight from that movement. Both keys are
  // cast to text so that they compare whatever their column types are.
  const char* linked =
      "UPDATE Fiscal_Document_Out_Item SET fiot_custo_medio = kard_custo_medio FROM Kardex,"
      " Fiscal_Document_Out WHERE fiot_kard_fkey::text = kard_pkey::text AND fiot_fiou_fkey ="
      " fiou_pkey AND"
      " fiou_date BETWEEN '2024-01-01' AND '2024-12-31 23:59:59'";
  // Items without a link take the product's latest movement up to the end of the invoice day, or 0
  // if there is none. An invoice of 5 January finds the movement of 4 January. One dated 4 January
  // at midnight still finds that day's 08:00 movement, because the bound is 23:59:59.
  const char* unlinked =
      "UPDATE Fiscal_Document_Out_Item SET fiot_custo_medio = COALESCE((SELECT trunc(kard_custo,"
      " 3) FROM Kardex WHERE kard_prod_fkey = fiot_prod_fkey AND kard_almx_fkey ="
      " '11111111-1111-1111-1111-111111111111' AND kard_data <= fiou_date::date + interval"
      " '23:59:59' ORDER BY kard_data DESC, kard_orde DESC LIMIT 1), 0) FROM Fiscal_Document_Out"
      " WHERE fiot_fiou_fkey = fiou_pkey AND fiot_kard_fkey IS NULL AND fiou_date BETWEEN"
      " '2024-01-01' AND '2024-12-31 23:59:59'";
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  // Both sides run inside each iteration, so the library's own time column covers their sum. The
  // separate clocks and the counters tell them apart.
  for (auto _ : state) {
    p95.start();
    auto t0 = Clock::now();
    goals::refresh_invoice_costs(year_2024(1));
    ours += bench_support::ms_since(t0);
    p95.stop();
    t0 = Clock::now();
    // Both updates share one transaction, so the baseline pays for a single commit.
    bare.command("BEGIN");
    bare.command(linked);
    bare.command(unlinked);
    bare.command("COMMIT");
    base += bench_support::ms_since(t0);
  }
  // The ratio divides the totals of all iterations, while bare_ms is a mean. With totals of 900
  // and 600 ms over three iterations it shows a ratio of 1.5 and a bare_ms of 200.
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_AverageCostRefresh)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
