// The purchase order entry form's goals, each a ratio against bare libpq in the same run:
// - loading a stored 200-item order into the form (header, items, their products and sales
//   order items read at once, approvals, cost-centre shares) within 2x of the same SELECTs
//   prepared once; p95 under 1 s;
// - saving that order from the form within 2x of the statements the save runs, prepared once,
//   in one transaction; p95 under 2 s;
// - last year's price and the last order's price of a product within 1.5x of the bare LIMIT 1
//   query; p95 under 150 ms;
// - importing 1,000 CSV lines within 2x of one prepared product look-up per line;
// - an edit of one cell of a 200-row grid (checks, the row's amounts, the totals): p95 under
//   100 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"

namespace {

namespace es = purchasing::buy_orders::entry;
using purchasing::frmProduct_Request;

constexpr int kItems = 200;
constexpr int kCsvLines = 1000;
constexpr const char* kOrder = "010012024000001";

db::ConnectionParams g_params;

struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    db::Connection& c = Session().Connection();
    c.execute_script(fmt::format(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_COMPRAS_PEDIDOS', 'HIEDP',"
        " 'frmProduct_Request_Maintenance');"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_status) VALUES"
        " ('01000001', '000001', 'FORNECEDOR', '2');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fisc_clas)"
        " SELECT 'P' || n, 'C' || n, 'PRODUTO ' || n, 'UN', '73181500'"
        " FROM generate_series(0, 4999) n;"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_ente, buyo_site, buyo_year, buyo_code,"
        " buyo_docu_numb, buyo_regi_date, buyo_dist_fkey, buyo_tota_valu)"
        " SELECT '01001' || to_char(2023 - (n % 2), 'FM0000') || to_char(n, 'FM000000'), '01',"
        " '001', '2023', to_char(n, 'FM000000'), n::text, timestamp '2023-01-01' + n * interval"
        " '1 hour', '01000001', 10 FROM generate_series(2, 4000) n;"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_qty,"
        " buoi_unit_pric, buoi_unit_pric_final, buoi_sequ) SELECT b.buyo_pkey || to_char(k,"
        " 'FM000'), b.buyo_pkey, 'P' || ((b.buyo_code::int * 7 + k) % 5000), 2, 5, 5,"
        " to_char(k, 'FM000') FROM Buy_Order b, generate_series(1, 10) k;"
        "INSERT INTO Buy_Order (buyo_pkey, buyo_ente, buyo_site, buyo_year, buyo_code,"
        " buyo_docu_numb, buyo_regi_date, buyo_dist_fkey, buyo_tota_valu, buyo_aprovacao)"
        " VALUES ('{0}', '01', '001', '2024', '000001', '000001', '2024-03-15', '01000001', 0,"
        " 1);"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_prod_desc,"
        " buoi_qty, buoi_unit_pric, buoi_unit_pric_final, buoi_tax2_valu, buoi_type, buoi_sequ,"
        " buoi_deli_date) SELECT '{0}' || to_char(n, 'FM000'), '{0}', 'P' || n, 'PRODUTO ' || n,"
        " 3, 10, 9, 10, 'E', to_char(n, 'FM000'), '2024-04-01' FROM generate_series(1, {1}) n;"
        "INSERT INTO QIX_Buy_Order_Account (borc_pkey, borc_buyo_fkey, borc_acco_fkey,"
        " borc_percent) VALUES ('{0}CC0100100', '{0}', 'CC01', 100);"
        "ANALYZE;",
        kOrder, kItems));
    bare = std::make_unique<bench_support::BareConnection>(g_params);
    bare->prepare("header", "SELECT * FROM Buy_Order WHERE buyo_pkey = $1");
    bare->prepare("items",
                  "SELECT * FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1 ORDER BY buoi_sequ");
    bare->prepare("products",
                  "SELECT prod_pkey, prod_bar__code, prod_desc, prod_alia, prod_unit,"
                  " prod_fisc_clas, prod_type, prod_peso_liquido FROM Product WHERE prod_pkey IN"
                  " (SELECT buoi_prod_fkey FROM Buy_Order_Iten WHERE buoi_buyo_fkey = $1)");
    bare->prepare("user", "SELECT cuse_desc FROM VOQ_User WHERE cuse_pkey = $1");
    bare->prepare("supplier",
                  "SELECT dist_pkey, dist_code, dist_desc, dist_memo, dist_status FROM Distributor"
                  " WHERE dist_pkey = $1");
    bare->prepare("contacts",
                  "SELECT cont_desc FROM Contact WHERE cont_tabl = 'Distributor' AND cont_fkey = $1"
                  " ORDER BY cont_pkey");
    bare->prepare("defaults",
                  "SELECT dist_icms_padrao, dist_ipi_padrao, dist_tall_fkey, dist_lead_time,"
                  " dist_desconto_padrao, dist_memo_pedido, dist_carr_fkey, dist_tran_desc FROM"
                  " Distributor WHERE dist_pkey = $1");
    bare->prepare("employee", "SELECT empl_desc FROM Employee WHERE empl_pkey = $1");
    bare->prepare("terms", "SELECT tall_desc FROM Installmenting WHERE tall_pkey = $1");
    bare->prepare("carrier", "SELECT carr_desc FROM Carrier WHERE carr_pkey = $1");
    bare->prepare("cash_flow",
                  "SELECT cafl_code, cafl_desc, cafl_inativo FROM Cash_Flow WHERE cafl_pkey = $1");
    bare->prepare("freight",
                  "SELECT COALESCE((SELECT carr_buyo_frete_perc FROM Carrier WHERE carr_pkey = $1),"
                  " 0), COALESCE((SELECT dist_buyo_frete_perc FROM Distributor WHERE dist_pkey ="
                  " $1), 0)");
    bare->prepare("approvals",
                  "SELECT * FROM QIX_Pedidos_Compra_Aprovacoes WHERE pcapr_buyo_fkey = $1");
    bare->prepare("shares", "SELECT * FROM QIX_Buy_Order_Account WHERE borc_buyo_fkey = $1");
    bare->prepare("update_header",
                  "UPDATE Buy_Order SET buyo_tota_valu = $2, buyo_memo = $3 WHERE buyo_pkey = $1");
    bare->prepare("delete_shares", "DELETE FROM QIX_Buy_Order_Account WHERE borc_buyo_fkey = $1");
    bare->prepare("insert_share",
                  "INSERT INTO QIX_Buy_Order_Account (borc_pkey, borc_buyo_fkey, borc_acco_fkey,"
                  " borc_percent) VALUES ($1 || 'CC0100100', $1, 'CC01', 100)");
    bare->prepare("update_item",
                  "UPDATE Buy_Order_Iten SET buoi_qty = $2, buoi_unit_pric = $3,"
                  " buoi_unit_pric_final = $4, buoi_tax2_valu = $5, buoi_sequ = $6,"
                  " buoi_prod_desc = $7, buoi_deli_date = $8 WHERE buoi_pkey = $1");
    bare->prepare("last_year",
                  "SELECT i.buoi_pkey, i.buoi_unit_pric FROM Buy_Order_Iten i JOIN Buy_Order o ON"
                  " o.buyo_pkey = i.buoi_buyo_fkey WHERE i.buoi_prod_fkey = $1 AND"
                  " o.buyo_regi_date >= '2023-01-01' AND o.buyo_regi_date < '2024-01-01'"
                  " ORDER BY o.buyo_regi_date DESC LIMIT 1");
    bare->prepare("product_by_code",
                  "SELECT prod_pkey, prod_desc, prod_unit, prod_fisc_clas FROM Product WHERE"
                  " prod_bar__code = $1");
    csv_path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
               "/purchase_order_entry_bench.csv";
    FILE* f = std::fopen(csv_path.c_str(), "wb");
    for (int i = 0; i < kCsvLines; ++i)
      std::fprintf(f, "C%d;%d;R$ 12,50;5;18;01/04/2024\r\n", i % 5000, 1 + i % 7);
    std::fclose(f);
  }
  ~Fixture() { std::remove(csv_path.c_str()); }
  std::unique_ptr<bench_support::BareConnection> bare;
  std::string csv_path;
};

Fixture& fixture() {
  static Fixture f;
  bench_support::use_database(g_params);
  return f;
}

frmProduct_Request& loaded_form() {
  frmProduct_Request& form = Forms().get<frmProduct_Request>();
  if (!form.loaded()) form.Load();
  form.SetCurrentKey(kOrder);
  form.VoqLoad();
  return form;
}

// The statements the form's load runs, with the keys it looks up.
double bare_load(Fixture& f) {
  const auto t0 = std::chrono::steady_clock::now();
  for (const char* name : {"header", "items", "products", "approvals", "shares"})
    f.bare->exec_and_read(name, {kOrder});
  f.bare->exec_and_read("user", {"0000000001"});
  for (const char* name : {"supplier", "contacts", "defaults"})
    f.bare->exec_and_read(name, {"01000001"});
  f.bare->exec_and_read("employee", {"010010000001"});
  f.bare->exec_and_read("terms", {"01030"});
  f.bare->exec_and_read("carrier", {"010007"});
  f.bare->exec_and_read("cash_flow", {"01001000042"});
  f.bare->exec_and_read("freight", {"010007"});
  return bench_support::ms_since(t0);
}

void BM_LoadOrder200(benchmark::State& state) {
  Fixture& f = fixture();
  ui_test::TestHost host;
  loaded_form();
  const std::int64_t before = Session().Connection().statements_run();
  loaded_form();
  state.counters["statements"] =
      static_cast<double>(Session().Connection().statements_run() - before);
  bench_support::measure_against_bare(
      state, [] { benchmark::DoNotOptimize(loaded_form().rptItens.Records().Count()); },
      [&f] { return bare_load(f); });
  Forms().unload<frmProduct_Request>();
}
BENCHMARK(BM_LoadOrder200)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_SaveOrder200(benchmark::State& state) {
  Fixture& f = fixture();
  ui_test::TestHost host;
  frmProduct_Request& form = loaded_form();
  int round = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        form.txtMemo.SetText("RODADA " + std::to_string(++round));
        if (!form.VoqSave_PC()) state.SkipWithError("the order was not saved");
      },
      [&f, &round] {
        const auto t0 = std::chrono::steady_clock::now();
        f.bare->command("BEGIN");
        const std::string memo = "BARE " + std::to_string(round);
        f.bare->exec_and_read("update_header", {kOrder, "6000", memo.c_str()});
        f.bare->exec_and_read("delete_shares", {kOrder});
        f.bare->exec_and_read("insert_share", {kOrder});
        for (int i = 1; i <= kItems; ++i) {
          const std::string key = fmt::format("{}{:03d}", kOrder, i);
          const std::string sequ = fmt::format("{:03d}", i);
          const std::string desc = "PRODUTO " + std::to_string(i);
          f.bare->exec_and_read("update_item", {key.c_str(), "3", "10", "9", "10", sequ.c_str(),
                                                desc.c_str(), "2024-04-01"});
        }
        f.bare->command("COMMIT");
        return bench_support::ms_since(t0);
      });
  Forms().unload<frmProduct_Request>();
}
BENCHMARK(BM_SaveOrder200)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_LastYearPrice(benchmark::State& state) {
  Fixture& f = fixture();
  int n = 0;
  bench_support::measure_against_bare(
      state,
      [&n] {
        benchmark::DoNotOptimize(
            es::price_in_year(Session().Connection(), "P" + std::to_string(n++ % 5000), 2023, ""));
      },
      [&f, &n] {
        const std::string product = "P" + std::to_string(n % 5000);
        const auto t0 = std::chrono::steady_clock::now();
        f.bare->exec_and_read("last_year", {product.c_str()});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_LastYearPrice)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_LastOrderPrice(benchmark::State& state) {
  Fixture& f = fixture();
  int n = 0;
  bench_support::measure_against_bare(
      state,
      [&n] {
        benchmark::DoNotOptimize(es::past_purchase(Session().Connection(), 3,
                                                   "P" + std::to_string(n++ % 5000), "01000001"));
      },
      [&f, &n] {
        const std::string product = "P" + std::to_string(n % 5000);
        const auto t0 = std::chrono::steady_clock::now();
        f.bare->exec_and_read("last_year", {product.c_str()});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_LastOrderPrice)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_CsvImport1000(benchmark::State& state) {
  Fixture& f = fixture();
  ui_test::TestHost host;
  frmProduct_Request& form = Forms().get<frmProduct_Request>();
  if (!form.loaded()) form.Load();
  bench_support::measure_against_bare(
      state,
      [&] {
        form.rptItens.Records().DeleteAll();
        host.answer("Importação concluída.", ui::vbOK);
        if (!form.Importa_Itens_CSV(f.csv_path, 1)) state.SkipWithError("the file was refused");
      },
      [&f] {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kCsvLines; ++i) {
          const std::string code = "C" + std::to_string(i % 5000);
          f.bare->exec_and_read("product_by_code", {code.c_str()});
        }
        return bench_support::ms_since(t0);
      });
  Forms().unload<frmProduct_Request>();
}
BENCHMARK(BM_CsvImport1000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_GridEdit200(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frmProduct_Request& form = loaded_form();
  form.Show();
  form.tabPedido.SetTab(1);
  ui::ReportColumn& qty = *form.rptItens.Columns().Find(purchasing::request_col::Qtde);
  bench_support::Percentile p95;
  int n = 0;
  for (auto _ : state) {
    ui::ReportRow& row = form.rptItens.Rows().Row(n++ % kItems);
    p95.start();
    form.rptItens.user_edit(row, qty, vb::Variant(static_cast<double>(2 + n % 5)));
    p95.stop();
  }
  p95.report(state);
  Forms().unload<frmProduct_Request>();
}
BENCHMARK(BM_GridEdit200)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

BENCHMARK_MAIN();
