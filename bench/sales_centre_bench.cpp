// The information centre's customer and product lists, 20,000 rows each, one query with no row
// limit, filled into the window's list through the search button, against the same SELECT
// prepared in libpq with every value read, in the same run (counter "ratio", goal 1.2x;
// "p95_ms" under 500 ms).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "analytics/sales/frmEstatistica_Fat.h"
#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

constexpr int kRows = 20000;

db::ConnectionParams g_params;
bool g_ready = false;

void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_phon) SELECT"
        " '01' || lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'CLIENTE ' || n, 'FANTASIA ' ||"
        " n, '11' || n FROM generate_series(1, {0}) n;"
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010001', '0001', 'ACME');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey, prod_unit,"
        " prod_type, prod_sc_produto, prod_sell_price, prod_sell_pric2, prod_sell_pric3,"
        " prod_defa_tax2, prod_buy__pric) SELECT 'P' || n, lpad(n::text, 7, '0'), 'PRODUTO ' ||"
        " n, '010001', 'UN', '2', 0, n, n, n, 5, n FROM generate_series(1, {0}) n;"
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT"
        " '{1}', fuse_pkey FROM VOQ_Function_Security WHERE fuse_menu = 'mnuSellHistorico';"
        "ANALYZE;",
        kRows, Session().UserKey));
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

struct Window {
  ui_test::TestHost host;
  analytics::sales_centre::frmEstatistica_Fat* form = nullptr;
  Window() {
    Forms().unload<analytics::sales_centre::frmEstatistica_Fat>();
    form = &Forms().get<analytics::sales_centre::frmEstatistica_Fat>();
    form->Show();
  }
  ~Window() { Forms().unload<analytics::sales_centre::frmEstatistica_Fat>(); }
};

void BM_CustomerList(benchmark::State& state) {
  fixture();
  Window w;
  w.form->tabAnalise.SetTab(analytics::sales_centre::frmEstatistica_Fat::kTabCliente);
  bench_support::BareConnection bare(g_params);
  bare.prepare("list",
               "SELECT cust_pkey, cust_code, cust_desc, cust_alia, cust_phon FROM Customer");
  bench_support::measure_against_bare(
      state, [&] { w.form->cmdCust_Refresh_Click(); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("list", {});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_CustomerList)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProductList(benchmark::State& state) {
  fixture();
  Window w;
  w.form->txtProd_Descricao.SetText("PRODUTO");
  bench_support::BareConnection bare(g_params);
  bare.prepare("list",
               "SELECT prod_pkey, prod_bar__code, prod_desc, fact_desc, prod_unit,"
               " prod_sell_price, prod_sell_pric2, prod_sell_pric3, prod_defa_tax2,"
               " prod_buy__pric FROM Product INNER JOIN Factory ON prod_fact_fkey = fact_pkey"
               " WHERE prod_sc_produto = 0 AND prod_desc LIKE $1 ORDER BY prod_bar__code");
  bench_support::measure_against_bare(
      state, [&] { w.form->cmdProduct_Refresh_Click(); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("list", {"%PRODUTO%"});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_ProductList)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
