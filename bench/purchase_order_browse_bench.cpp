// The purchase order console's goals, each a ratio against bare libpq in the same run:
// - the synthetic grid of 5,000 orders of 50,000 items within 1.5x of its GROUP BY prepared;
//   p95 under 1 s;
// - the analytic grid of 20,000 items within 2x of its SELECT prepared; p95 under 2 s;
// - the command state of one selection (its rights read anew) within 1.5x of the same
//   look-ups prepared; p95 under 50 ms;
// - the manual receipt and the delivery date change of 200 items within 2x of their
//   statements prepared in one transaction; the approval sheet of 50 items within 2x.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/buy_orders/browse/buy_order_approval_sheet.h"
#include "purchasing/buy_orders/browse/buy_order_browse_store.h"
#include "purchasing/buy_orders/browse/buy_order_followup_store.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Maintenance.h"

namespace {

namespace bb = purchasing::buy_orders::browse;
namespace fu = purchasing::buy_orders::followup;
using Console = purchasing::frmProduct_Request_Maintenance;

constexpr int kOrders = 5000;
constexpr const char* kBig = "BIG";  // the order of 200 items

db::ConnectionParams g_params;

struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_criticidade)"
        " SELECT '01' || to_char(n, 'FM000000'), to_char(n, 'FM000000'), 'FORNECEDOR ' || n,"
        " 'F' || n, n % 4 FROM generate_series(1, 50) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) SELECT 'P' || n,"
        " 'C' || n, 'PRODUTO ' || n, 'UN' FROM generate_series(0, 1999) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) SELECT"
        " 'P' || n, '01', n, 1 FROM generate_series(0, 1999) n;"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_site, buyo_dist_fkey,"
        " buyo_regi_date, buyo_tota_valu, buyo_aprovacao, buyo_almx_fkey) SELECT 'O' || n,"
        " to_char(n, 'FM0000000000'), '001', '01' || to_char(1 + n % 50, 'FM000000'), timestamp"
        " '2024-01-01' + (n % 300) * interval '1 day', 100 + n, n % 3, '01' FROM"
        " generate_series(1, {0}) n;"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_prod_desc,"
        " buoi_qty, buoi_deli_qty, buoi_canc_qty, buoi_unit_pric, buoi_unit_pric_final,"
        " buoi_tax2_valu, buoi_tota_tax2, buoi_icms_valor_subst_trib, buoi_sequ, buoi_deli_date,"
        " buoi_type) SELECT 'O' || n || '-' || k, 'O' || n, 'P' || ((n * 7 + k) % 2000),"
        " 'PRODUTO', 10, k % 3, 0, 5, 5, 10, 5, 1, k, timestamp '2024-02-01' + k * interval '1"
        " day', 'E' FROM generate_series(1, {0}) n, generate_series(1, 10) k;"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_site, buyo_dist_fkey,"
        " buyo_regi_date, buyo_aprovacao) VALUES ('{1}', 'BIG', '001', '01000001', '2023-06-01',"
        " 1);"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_deli_qty, buoi_canc_qty, buoi_sequ, buoi_deli_date) SELECT '{1}-' || k, '{1}', 'P'"
        " || k, 1000000, 0, 0, k, '2024-03-01' FROM generate_series(1, 200) k;"
        "ANALYZE;",
        kOrders, kBig));
  }
};

Fixture& fixture() {
  static Fixture f;
  bench_support::use_database(g_params);
  return f;
}

Console& console() {
  Console& f = Forms().get<Console>();
  if (!f.loaded()) f.Load();
  return f;
}

void BM_SyntheticGrid5000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Console& f = console();
  f.dtrPeriodo.SetStartDate(std::nullopt);
  f.tabPedido.SetTab(0);
  const bb::Statement st = bb::synthetic_statement(f.Montar_Filtro(), {});
  bench_support::measure_against_statement(state, g_params, st.sql, st.params, [&f] {
    f.Carregar_Grid_Sintetico();
    benchmark::DoNotOptimize(f.rptPedido.Records().Count());
  });
  state.counters["rows"] = f.rptPedido.Records().Count();
  Forms().unload<Console>();
}
BENCHMARK(BM_SyntheticGrid5000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AnalyticGrid20000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Console& f = console();
  // 2,000 orders of ten items: those of 20 of the 50 suppliers.
  f.dtrPeriodo.SetStartDate(std::nullopt);
  for (int n = 1; n <= 20; ++n)
    f.perFornecedor.AddEntry(fmt::format("01{:06d}", n), "FORNECEDOR " + std::to_string(n));
  const bb::Statement st = bb::analytic_statement(f.Montar_Filtro(), {}, false);
  bench_support::measure_against_statement(state, g_params, st.sql, st.params, [&f] {
    f.Carregar_Grid_Analitico();
    benchmark::DoNotOptimize(f.rptPedido_Anal.Records().Count());
  });
  state.counters["rows"] = f.rptPedido_Anal.Records().Count();
  Forms().unload<Console>();
}
BENCHMARK(BM_AnalyticGrid20000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CommandState(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Console& f = console();
  f.Show();
  f.txtNumeroPedido.SetText("0000000001");
  f.dtrPeriodo.SetStartDate(std::nullopt);
  f.cmdRefreshGrid_Click();
  f.rptPedido.user_select(f.rptPedido.Rows().Row(0));
  auto bare = std::make_unique<bench_support::BareConnection>(g_params);
  bare->prepare("function",
                "SELECT fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $1 AND"
                " fuse_menu = $2 AND fuse_form_name = $3 ORDER BY fuse_pkey LIMIT 1");
  bare->prepare("grant",
                "SELECT COUNT(0) FROM VOQ_Function_Security_User WHERE fscu_fuse_fkey = $1 AND"
                " fscu_cuse_fkey = $2");
  const char* functions[] = {"BLOQUEAR BOTÃO NOVO",     "BLOQUEAR BOTÃO ALTERAR",
                             "BLOQUEAR BOTÃO EXCLUIR",  "BLOQUEAR BOTÃO IMPRIMIR",
                             "BLOQUEAR BOTÃO CANCELAR", "BLOQUEAR BOTÃO CONFIRMAR",
                             "BLOQUEAR BOTÃO ALTERAR"};
  bench_support::measure_against_bare(
      state, [&f] { f.Habilitar_Botoes(); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (const char* fn : functions) {
          bare->exec_and_read("function",
                              {fn, "mnuBuyProductRequest", "frmProduct_Request_Maintenance"});
          bare->exec_and_read("grant", {"X", "0000000001"});
        }
        return bench_support::ms_since(t0);
      });
  Forms().unload<Console>();
}
BENCHMARK(BM_CommandState)->Unit(benchmark::kMillisecond)->Iterations(200);

std::vector<std::string> big_items() {
  std::vector<std::string> out;
  for (int k = 1; k <= 200; ++k) out.push_back(std::string(kBig) + "-" + std::to_string(k));
  return out;
}

void BM_ManualReceipt200(benchmark::State& state) {
  fixture();
  auto bare = std::make_unique<bench_support::BareConnection>(g_params);
  bare->prepare("pending",
                "SELECT COALESCE(buoi_qty, 0) - (COALESCE(buoi_canc_qty, 0) +"
                " COALESCE(buoi_deli_qty, 0)) FROM Buy_Order_Iten WHERE buoi_pkey = $1 FOR UPDATE");
  bare->prepare("receive",
                "UPDATE Buy_Order_Iten SET buoi_deli_qty = COALESCE(buoi_deli_qty, 0) +"
                " $2::numeric WHERE buoi_pkey = $1");
  bare->prepare("log",
                "INSERT INTO Buy_Order_Iten_Deli_Manual (boidm_data, boidm_buoi_fkey, boidm_qtde,"
                " boidm_sessa_id) VALUES (now(), $1, $2::numeric, NULL)");
  std::vector<fu::Receipt> receipts;
  for (const std::string& item : big_items())
    receipts.push_back({item, vb::Currency::from_units(1)});
  std::vector<std::string> sorted = big_items();
  std::sort(sorted.begin(), sorted.end());
  bench_support::measure_against_bare(
      state,
      [&] {
        if (fu::receive(Session().Connection(), receipts, "").outcome !=
            fu::ReceiptOutcome::Received)
          state.SkipWithError("the receipt was refused");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare->command("BEGIN");
        for (const std::string& item : sorted) {
          bare->exec_and_read("pending", {item.c_str()});
          bare->exec_and_read("receive", {item.c_str(), "1"});
          bare->exec_and_read("log", {item.c_str(), "1"});
        }
        bare->command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_ManualReceipt200)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_DeliveryDates200(benchmark::State& state) {
  fixture();
  auto bare = std::make_unique<bench_support::BareConnection>(g_params);
  bare->prepare("date", "UPDATE Buy_Order_Iten SET buoi_deli_date = $2 WHERE buoi_pkey = $1");
  std::vector<fu::DeliveryDate> dates;
  for (const std::string& item : big_items())
    dates.push_back({item, vb::DateTime::from_parts(2024, 5, 2)});
  bench_support::measure_against_bare(
      state, [&] { fu::set_delivery_dates(Session().Connection(), dates); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare->command("BEGIN");
        for (const std::string& item : big_items())
          bare->exec_and_read("date", {item.c_str(), "2024-05-02 00:00:00"});
        bare->command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_DeliveryDates200)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ApprovalSheet50(benchmark::State& state) {
  fixture();
  Session().Connection().execute_script(
      "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_dist_fkey) VALUES ('S50', 'S50',"
      " '01000001') ON CONFLICT DO NOTHING;"
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
      " buoi_deli_qty, buoi_canc_qty, buoi_sequ) SELECT 'S50-' || k, 'S50', 'P' || k, 2, 0, 0, k"
      " FROM generate_series(1, 50) k ON CONFLICT DO NOTHING;");
  auto bare = std::make_unique<bench_support::BareConnection>(g_params);
  bare->prepare("lock", "SELECT buyo_dist_fkey FROM Buy_Order WHERE buyo_pkey = $1 FOR UPDATE");
  bare->prepare("del_a", "DELETE FROM Report_Buy_Order_Approver_A WHERE rpba_buyo_fkey = $1");
  bare->prepare("del_b", "DELETE FROM Report_Buy_Order_Approver_B WHERE rpbb_buyo_fkey = $1");
  bare->prepare("items",
                "SELECT buoi_pkey, buoi_prod_fkey, buoi_seli_fkey, buoi_sell_code FROM"
                " Buy_Order_Iten WHERE buoi_buyo_fkey = $1 ORDER BY buoi_sequ");
  bare->prepare("stock",
                "SELECT COALESCE(SUM(stoc_lock_qty), 0), COALESCE(SUM(stoc_actu_qty), 0) FROM Stock"
                " WHERE stoc_prod_fkey = $1");
  bare->prepare("on_order",
                "SELECT SUM(buoi_qty - COALESCE(buoi_deli_qty, 0) - COALESCE(buoi_canc_qty, 0))"
                " FROM Buy_Order_Iten WHERE buoi_prod_fkey = $1 AND buoi_qty -"
                " COALESCE(buoi_deli_qty, 0) - COALESCE(buoi_canc_qty, 0) > 0");
  bare->prepare("insert_b",
                "INSERT INTO Report_Buy_Order_Approver_B (rpbb_buoi_fkey, rpbb_buyo_fkey,"
                " rpbb_saldo_empenhado, rpbb_saldo_disponivel, rpbb_saldo_encomendado) VALUES ($1,"
                " $2, 0, 0, 0)");
  bare->prepare("insert_a",
                "INSERT INTO Report_Buy_Order_Approver_A (rpba_dist_fkey, rpba_fiit_fkey,"
                " rpba_buoi_fkey, rpba_buyo_fkey) SELECT fiin_dist_fkey, fiit_pkey, $1, $2 FROM"
                " Fiscal_Document_In_Item JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
                " WHERE fiit_prod_fkey = $3 ORDER BY fiin_in___date DESC LIMIT 3");
  bench_support::measure_against_bare(
      state,
      [] { purchasing::buy_orders::approval_sheet::rebuild(Session().Connection(), "S50", ""); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare->command("BEGIN");
        bare->exec_and_read("lock", {"S50"});
        bare->exec_and_read("del_a", {"S50"});
        bare->exec_and_read("del_b", {"S50"});
        bare->exec_and_read("items", {"S50"});
        for (int k = 1; k <= 50; ++k) {
          const std::string item = "S50-" + std::to_string(k), product = "P" + std::to_string(k);
          bare->exec_and_read("stock", {product.c_str()});
          bare->exec_and_read("on_order", {product.c_str()});
          bare->exec_and_read("insert_b", {item.c_str(), "S50"});
          bare->exec_and_read("insert_a", {item.c_str(), "S50", product.c_str()});
          bare->exec_and_read("insert_a", {item.c_str(), "S50", product.c_str()});
        }
        bare->command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_ApprovalSheet50)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
