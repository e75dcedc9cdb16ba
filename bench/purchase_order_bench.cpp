// The purchase order's goals, each a ratio of two cases of one run:
// - saving a new 200-item order (numbered inside the transaction, approved automatically with
//   its log row, one cost-centre share) against the same statements prepared through bare
//   libpq in one transaction: goal 2x, p95 under 300 ms;
// - the quantity on order of one product, as a product browser asks it for every row, over
//   200,000 order items of 5,000 products, against the bare aggregate: goal 1.2x.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/numbering/marn_generic_codes.h"
#include "core/session/session_context.h"
#include "purchasing/buy_orders/Cls_Buy_Order.h"
#include "purchasing/buy_orders/buy_order_store.h"

namespace {

constexpr int kItems = 200;
constexpr int kProducts = 5000;

db::ConnectionParams g_params;

// The item statement of the bare baseline: the columns the store writes for a new item.
constexpr const char* kBareItem =
    "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_indicador_auditado, buoi_sequ,"
    " buoi_prod_fkey, buoi_stat, buoi_type, buoi_sell_code, buoi_prod_desc, buoi_part_numb,"
    " buoi_cust_desc, buoi_memo, buoi_sc_atendida, buoi_unit_pric, buoi_unit_pric_final,"
    " buoi_qty, buoi_canc_qty, buoi_tamanho, buoi_tota_pric, buoi_tota_tax2, buoi_disc_valu,"
    " buoi_tota_disc_valu, buoi_tax2_valu, buoi_tax1_rate, buoi_tax1_redu, buoi_disp_valu,"
    " buoi_tran_valu, buoi_peso_liquido_unitario, buoi_perc_iva,"
    " buoi_icms_valor_base_subst_trib, buoi_icms_valor_subst_trib, buoi_frete, buoi_desp_acess,"
    " buoi_seguro, buoi_desconto_rateado, buoi_indicador_unitario, buoi_deli_date,"
    " buoi_orig_deli_date, buoi_data_entrega_forn, buoi_data_entrega_orig_forn, buoi_prod_stoc,"
    " buoi_proq_id_atendido, buoi_seli_fkey, buoi_proj_id, buoi_indicador_buoi_fkey,"
    " buoi_expo_date) VALUES ($1, $2, 0, $3, $4, '', 'E', '', $5, '', '', '', '', $6, 0, $7, 0,"
    " 0, $8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, $9, NULL, $9, $9, 0, NULL,"
    " NULL, NULL, NULL, NULL)";

struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    db::Connection& c = Session().Connection();
    c.execute_script(fmt::format(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000001', '000001',"
        " 'FORNECEDOR');"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_regi_date)"
        " SELECT 'B' || n, n::text, timestamp '2024-01-01' + n * interval '1 hour'"
        " FROM generate_series(1, 20000) n;"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_deli_qty, buoi_canc_qty) SELECT 'B' || (n / 10 + 1) || '-' || n, 'B' || (n / 10 + "
        "1),"
        " 'P' || (n % {0}), 10, n % 12, 0 FROM generate_series(0, 199999) n;"
        "ANALYZE;",
        kProducts));
    bare = std::make_unique<bench_support::BareConnection>(g_params);
    bare->prepare("bare_header",
                  "INSERT INTO Buy_Order (buyo_pkey, buyo_ente, buyo_site, buyo_year, buyo_code,"
                  " buyo_docu_numb, buyo_sufixo, buyo_aprovacao, buyo_data_criacao,"
                  " buyo_cuse_fkey, buyo_regi_date, buyo_dist_fkey, buyo_tota_valu)"
                  " VALUES ($1, '01', '001', '2099', $2, $2, '', 1, GETDATE(), '0000000001',"
                  " GETDATE(), '01000001', 2100)");
    bare->prepare("bare_log",
                  "INSERT INTO QIX_Pedidos_Compra_Aprovacoes (pcapr_id, pcapr_buyo_fkey,"
                  " pcapr_regi_date, pcapr_status_aprovacao, pcapr_cuse_fkey, pcapr_observacoes)"
                  " VALUES ((SELECT COALESCE(max(pcapr_id), 0) + 1 FROM"
                  " QIX_Pedidos_Compra_Aprovacoes), $1, GETDATE(), 1, '0000000001', 'auto')");
    bare->prepare("bare_share",
                  "INSERT INTO QIX_Buy_Order_Account (borc_pkey, borc_buyo_fkey, borc_acco_fkey,"
                  " borc_percent) VALUES ($1 || 'CC0100100', $1, 'CC01', 100)");
    bare->prepare("bare_item", kBareItem);
    bare->prepare("bare_balance",
                  "SELECT COALESCE(sum(buoi_qty - (COALESCE(buoi_deli_qty, 0) +"
                  " COALESCE(buoi_canc_qty, 0))), 0) FROM Buy_Order_Iten WHERE buoi_prod_fkey = $1"
                  " AND buoi_qty - (COALESCE(buoi_deli_qty, 0) + COALESCE(buoi_canc_qty, 0)) > 0");
  }
  std::unique_ptr<bench_support::BareConnection> bare;
  long bare_orders = 0;
};

Fixture& fixture() {
  static Fixture f;
  bench_support::use_database(g_params);
  return f;
}

Cls_Buy_Order order_of_200() {
  Cls_Buy_Order o;
  o.Dist_Fkey = "01000001";
  o.Buye_Empl_Fkey = "E1";
  o.Regi_Date = vb::DateTime::from_parts(2024, 3, 15);
  o.Tota_Valu = vb::Currency::from_units(2100);
  o.Add_Account("CC01", vb::Currency::from_units(100));
  for (int i = 0; i < kItems; ++i) {
    auto item = std::make_shared<Cls_Buy_Order_Iten>();
    item->buoi_prod_fkey = "P" + std::to_string(i);
    item->buoi_prod_desc = "PRODUTO " + std::to_string(i);
    item->buoi_qty = vb::Currency::from_units(3);
    item->buoi_unit_pric = *vb::Currency::parse("3.5");
    item->buoi_tota_pric = *vb::Currency::parse("10.5");
    item->buoi_type = "E";
    item->buoi_deli_date = vb::DateTime::from_parts(2024, 4, 1);
    o.Add_Iten(item);
  }
  return o;
}

void BM_PurchaseOrderSave200(benchmark::State& state) {
  fixture();
  const auto who = Marn_Generic::CodeHolder::of_session();
  bench_support::Percentile p95;
  for (auto _ : state) {
    state.PauseTiming();
    Cls_Buy_Order o = order_of_200();
    state.ResumeTiming();
    p95.start();
    const auto result = purchasing::buy_orders::save(o, who, "");
    p95.stop();
    if (result.outcome != purchasing::buy_orders::SaveOutcome::Saved)
      state.SkipWithError("the order was not saved");
  }
  p95.report(state);
}
BENCHMARK(BM_PurchaseOrderSave200)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_PurchaseOrderSave200_BareSql(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    const std::string code = fmt::format("{:06d}", ++f.bare_orders);
    const std::string key = "010012099" + code;
    p95.start();
    f.bare->command("BEGIN");
    f.bare->exec_and_read("bare_header", {key.c_str(), code.c_str()});
    f.bare->exec_and_read("bare_log", {key.c_str()});
    f.bare->exec_and_read("bare_share", {key.c_str()});
    for (int i = 0; i < kItems; ++i) {
      const std::string item = key + fmt::format("{:03d}", i + 1);
      const std::string sequ = fmt::format("{:03d}", i + 1);
      const std::string product = "P" + std::to_string(i);
      const std::string desc = "PRODUTO " + std::to_string(i);
      f.bare->exec_and_read("bare_item", {item.c_str(), key.c_str(), sequ.c_str(), product.c_str(),
                                          desc.c_str(), "3.5", "3", "10.5", "2024-04-01"});
    }
    f.bare->command("COMMIT");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_PurchaseOrderSave200_BareSql)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_OrderedBalancePerRow(benchmark::State& state) {
  fixture();
  Cls_Buy_Order o;
  int row = 0;
  vb::Currency total;
  for (auto _ : state) total += o.Get_Saldo_Encomendado("P" + std::to_string(row++ % kProducts));
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_OrderedBalancePerRow)->Unit(benchmark::kMicrosecond)->Iterations(5000);

void BM_OrderedBalancePerRow_BareSql(benchmark::State& state) {
  Fixture& f = fixture();
  int row = 0;
  for (auto _ : state) {
    const std::string product = "P" + std::to_string(row++ % kProducts);
    f.bare->exec_and_read("bare_balance", {product.c_str()});
  }
}
BENCHMARK(BM_OrderedBalancePerRow_BareSql)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace

BENCHMARK_MAIN();
