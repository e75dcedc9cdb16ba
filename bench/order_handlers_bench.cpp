// The screen handlers of the entry form, headless:
// - a key released in the entry's discount (txtDiscount_KeyUp): p95 under 30 ms and within
//   1.5x (counter ratio) of the item tax model alone on the same one-item document;
// - a product picked by its code: ready (focus in the quantity) p95 under 300 ms with at most
//   2 runs of the item tax model (counter model_runs);
// - a customer picked on a 100-line order (defaults, installments, totals and the warnings):
//   p95 under 400 ms; each of the three finance aggregates it asks for (overdue titles, credit
//   balance, post-dated cheques) within 1.5x (counters overdue_ratio, credit_ratio,
//   cheques_ratio) of the same statements prepared through libpq;
// - a discount typed into a line of a 200-line order (line and document recomputed): p95 under
//   300 ms.
// The CSV import's case goes into order_handlers_csv_cases.cpp beside this file.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "bench/order_entry_seed.h"
#include "core/session/session_context.h"
#include "finance/receivables/sell_order_finance.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui_test/test_host.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace {

using bench_support::ms_since;

constexpr int kProducts = 500;
constexpr int kCustomers = 1000;
constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";

db::ConnectionParams g_params;
bool g_ready = false;
std::string g_order100, g_order200;

void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    bench_support::order_entry_registers(kCustomers, kProducts, kWarehouse);
    // Every customer: blocked on overdue titles, ten receivables (the oldest overdue, one in the
    // returned-cheque position), a post-dated cheque and a credit account with a balance.
    Session().Connection().execute_script(
        "UPDATE VOQ_Setting SET sett_valu = 'DEV' WHERE sett_pkey = 'FINA_DEVO_CHEQUE_POSI';"
        "INSERT INTO Customer_Credit_Control (ccrc_pkey, ccrc_cust_fkey, ccrc_bloquear_atrasados,"
        " ccrc_dias_atraso) SELECT 'K' || n, '01' || lpad(n::text, 6, '0'), 1, 5"
        " FROM generate_series(1, 1000) n;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_valu, tore_valu_liqu,"
        " tore_due__date, tore_acpo_fkey) SELECT 'R' || n || '-' || k,"
        " '01' || lpad(n::text, 6, '0'), 100, CASE WHEN k < 4 THEN 0 ELSE 100 END,"
        " DATE '2024-01-01' + k * 30, CASE WHEN k = 9 THEN 'DEV' END"
        " FROM generate_series(1, 1000) n, generate_series(1, 10) k;"
        "INSERT INTO Checks (chec_pkey, chec_valo, chec_cred_date) SELECT 'C' || n, 50,"
        " DATE '2099-01-01' FROM generate_series(1, 1000) n;"
        "INSERT INTO Checks_Account (chac_chec_fkey, chac_tore_fkey) SELECT 'C' || n,"
        " 'R' || n || '-10' FROM generate_series(1, 1000) n;"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_cust_fkey, bacc_type) SELECT 'B' || n,"
        " '01' || lpad(n::text, 6, '0'), '4' FROM generate_series(1, 1000) n;"
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_conc, bamo_sald_conc,"
        " bamo_data_refe, bamo_sequ_refe) SELECT 'M' || n || '-' || k, 'B' || n, 1, 10 * k,"
        " DATE '2024-01-01' + k, k FROM generate_series(1, 1000) n, generate_series(1, 5) k;"
        "ANALYZE;");
    g_order100 = bench_support::saved_sell_order(100, kWarehouse);
    g_order200 = bench_support::saved_sell_order(200, kWarehouse);
    g_ready = true;
  }
  bench_support::use_database(g_params);
  finance::install_sell_order_finance();
}

// A new order for the first customer, whose four finance warnings the host answers.
std::unique_ptr<sales::frmPedVenda> order_form(ui_test::TestHost& host) {
  auto f = std::make_unique<sales::frmPedVenda>();
  f->SetTipoDocumento(2);
  f->VoqNew();
  f->cboTipoMovimento.SetListIndex(0);
  f->cboAlmoxarifado.SetListIndex(0);
  for (int i = 0; i < 4; ++i) host.answer(ui::vbOK);
  f->perCustomer.SetCode("000001");
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  f->perSeller_1.SetCode("001");
  f->perSeller_1.RaiseLookup(ui::kLookupCode);
  f->perInstallmenting.SetCode("030");
  f->perInstallmenting.RaiseLookup(ui::kLookupCode);
  return f;
}

void BM_OrderHandlers_DiscountKeystroke(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto f = order_form(host);
  f->perProduto.SetCode("P7");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  f->txtQty.SetText("3");
  bench_support::Percentile p95;
  double key_ms = 0, model_ms = 0;
  int n = 0;
  for (auto _ : state) {
    const double discount = (n++ % 40) * 0.5;
    f->txtDiscount.SetText(fmt::format("{:.2f}", discount));
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    f->txtDiscount_KeyUp();
    key_ms += ms_since(t0);
    p95.stop();
    t0 = std::chrono::steady_clock::now();
    fiscal::Cls_NotaFiscal doc;
    doc.Pais_Destino("BRASIL");
    doc.Estado_Destino("RJ");
    doc.Moty_Pkey("01VEND");
    auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
    item->Prod_Pkey("P7");
    item->Quantidade(vb::Currency::from_units(3));
    item->Unitario(17 * (1 - discount / 100));
    item->ICMS_Aliquota(vb::Currency::from_units(18));
    item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_units(100));
    item->IPI_Aliquota(vb::Currency::from_units(5));
    doc.Add_Item(item);
    doc.CalculateBuffer(true, false, "01000001", {}, true, "001");
    benchmark::DoNotOptimize(doc.Total_Nota());
    model_ms += ms_since(t0);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["key_ms"] = key_ms / runs;
  state.counters["model_ms"] = model_ms / runs;
  state.counters["ratio"] = key_ms / model_ms;
  p95.report(state);
}
BENCHMARK(BM_OrderHandlers_DiscountKeystroke)->Iterations(300)->Unit(benchmark::kMillisecond);

void BM_OrderHandlers_ProductPick(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto f = order_form(host);
  bench_support::Percentile p95;
  long runs_before = f->Item_Model_Runs(), most = 0;
  int n = 0;
  for (auto _ : state) {
    f->perProduto.SetCode("P" + std::to_string(1 + n++ % kProducts));
    runs_before = f->Item_Model_Runs();
    p95.start();
    f->perProduto.RaiseLookup(ui::kLookupCode);
    p95.stop();
    most = std::max(most, f->Item_Model_Runs() - runs_before);
    if (f->perProduto.Description().empty()) state.SkipWithError("product not found");
  }
  state.counters["model_runs"] = static_cast<double>(most);
  p95.report(state);
}
BENCHMARK(BM_OrderHandlers_ProductPick)->Iterations(200)->Unit(benchmark::kMillisecond);

// One installed aggregate against its statements prepared through libpq.
struct Aggregate {
  double form_ms = 0, bare_ms = 0;
};

void BM_OrderHandlers_CustomerPick100(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto f = std::make_unique<sales::frmPedVenda>();
  f->SetTipoDocumento(2);
  for (int i = 0; i < 4; ++i) host.answer(ui::vbOK);  // the loaded customer's warnings
  f->VoqLoad(g_order100);
  f->cboTipoMovimento.SetListIndex(0);
  if (f->rptItens.Records().Count() != 100) state.SkipWithError("lines missing");
  bench_support::BareConnection bare(g_params);
  bare.prepare("now", "SELECT GETDATE()");
  bare.prepare("overdue",
               "SELECT sum(tore_valu), min(tore_due__date) FROM Account_ToReceive WHERE"
               " tore_cust_fkey = $1 AND tore_valu_liqu > 0");
  bare.prepare("account",
               "SELECT bacc_pkey FROM Bank_Account WHERE bacc_cust_fkey = $1 ORDER BY bacc_pkey"
               " LIMIT 1");
  bare.prepare("balance",
               "SELECT bamo_sald_conc FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND"
               " bamo_conc = 1 AND bamo_sald_conc IS NOT NULL ORDER BY bamo_data_refe DESC NULLS"
               " LAST, bamo_sequ_refe DESC NULLS LAST LIMIT 1");
  bare.prepare("cheques",
               "SELECT sum(chec_valo), count(*) FROM (SELECT DISTINCT c.chec_pkey, c.chec_valo"
               " FROM Checks c JOIN Checks_Account a ON a.chac_chec_fkey = c.chec_pkey JOIN"
               " Account_ToReceive t ON t.tore_pkey = a.chac_tore_fkey WHERE t.tore_cust_fkey ="
               " $1 AND c.chec_cred_date > $2::timestamp) d");
  const sales::OrderEntryServices& s = sales::order_entry_services();
  bench_support::Percentile p95;
  Aggregate overdue, credit, cheques;
  const auto timed = [](double& ms, auto&& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    ms += ms_since(t0);
  };
  int n = 0;
  for (auto _ : state) {
    const int number = 2 + n++ % (kCustomers - 1);
    const std::string code = fmt::format("{:06}", number);
    const std::string key = "01" + code;
    f->perCustomer.SetCode(code);
    host.clear_dialogs();
    for (int i = 0; i < 4; ++i) host.answer(ui::vbOK);  // the warnings
    p95.start();
    f->perCustomer.RaiseLookup(ui::kLookupCode);
    p95.stop();
    if (host.dialogs().size() != 4) state.SkipWithError("the finance warnings did not come");
    const std::string account = "B" + std::to_string(number);
    timed(overdue.form_ms, [&] { benchmark::DoNotOptimize(s.customer_overdue(key, 5)); });
    timed(overdue.bare_ms, [&] {
      bare.exec_and_read("now", {});
      bare.exec_and_read("overdue", {key.c_str()});
    });
    timed(credit.form_ms, [&] { benchmark::DoNotOptimize(s.customer_credit_balance(key)); });
    timed(credit.bare_ms, [&] {
      bare.exec_and_read("account", {key.c_str()});
      bare.exec_and_read("balance", {account.c_str()});
    });
    timed(cheques.form_ms, [&] { benchmark::DoNotOptimize(s.customer_post_dated_cheques(key)); });
    timed(cheques.bare_ms, [&] {
      bare.exec_and_read("now", {});
      bare.exec_and_read("cheques", {key.c_str(), "2026-01-01 23:59:59"});
    });
  }
  state.counters["overdue_ratio"] = overdue.form_ms / overdue.bare_ms;
  state.counters["credit_ratio"] = credit.form_ms / credit.bare_ms;
  state.counters["cheques_ratio"] = cheques.form_ms / cheques.bare_ms;
  p95.report(state);
}
BENCHMARK(BM_OrderHandlers_CustomerPick100)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_OrderHandlers_GridEdit200(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto f = std::make_unique<sales::frmPedVenda>();
  f->SetTipoDocumento(2);
  for (int i = 0; i < 4; ++i) host.answer(ui::vbOK);  // the loaded customer's warnings
  f->VoqLoad(g_order200);
  f->cboTipoMovimento.SetListIndex(0);
  f->Show();
  f->tabPedido_Orcamento.SetTab(1);
  if (f->rptItens.Records().Count() != 200) state.SkipWithError("lines missing");
  ui::ReportColumn* discount = f->rptItens.Columns().Find(sales::item_col::Desconto);
  discount->SetEditable(true);
  bench_support::Percentile p95;
  int n = 0;
  for (auto _ : state) {
    ui::ReportRow& row = f->rptItens.Rows().Row(n % 200);
    const double value = (n++ % 20) * 0.5;
    p95.start();
    const bool stored = f->rptItens.user_edit(row, *discount, value);
    p95.stop();
    if (!stored) state.SkipWithError("the edit was refused");
  }
  p95.report(state);
}
BENCHMARK(BM_OrderHandlers_GridEdit200)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
