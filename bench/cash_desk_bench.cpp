// The cash desk's goals, each against a bare libpq baseline in the same run:
// - rebuilding the summary of a shift with 2,000 movements on its cash account (receipts of
//   receivables among them) within 2x of the same DELETE and INSERT ... SELECT prepared once
//   through libpq in one transaction;
// - loading the cash closing screen of that account (its statement and day summary): p95
//   reported;
// - the maintenance console's invoice list of a day with 2,000 sale invoices (their first
//   sales order and rebated receivables, and the grid) within 1.5x of the same LATERAL SELECT
//   through libpq; p95 under 1 s.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/format.h"
#include "sales/counter_sale/cash_desk/Cls_CashDesk.h"
#include "sales/counter_sale/cash_desk/console_store.h"
#include "sales/counter_sale/cash_desk/frmCloseCash.h"
#include "sales/counter_sale/cash_desk/frmManutencao_Caixa.h"

namespace {

using bench_support::ms_since;

db::ConnectionParams g_params;
bool g_ready = false;

void fixture() {
  if (g_ready) return;
  g_params = bench_support::new_database();
  bench_support::use_database(g_params);
  bench_support::sign_in();
  Session().Connection().execute_script(
      "INSERT INTO CashDesk_Account_Specific (csac_comp_name, csac_desc, csac_bacc_fkey) VALUES"
      " ('BENCH', 'Caixa', 'CAIXA');"
      "INSERT INTO Bank_Account (bacc_pkey, bacc_code) VALUES ('CAIXA', 'CX');"
      "INSERT INTO Cash_Desk (cade_pkey, cade_comp_name, cade_star_time, cade_end__time,"
      " cade_bacc_fkey) VALUES ('S1', 'BENCH', now() - interval '1 hour', NULL, 'CAIXA');"
      "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_refe, bamo_valu,"
      " bamo_conc, bamo_sequ_refe, bamo_acpa_fkey) SELECT 'M' || n, 'CAIXA', now() - interval"
      " '59 minutes' + n * interval '1 second', CASE WHEN n % 10 = 0 THEN -5 ELSE 10 END, 1, n,"
      " '001' FROM generate_series(1, 2000) n;"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_acpa_fkey, tore_crca_fkey) SELECT 'T' || n,"
      " '002', 'VISA' FROM generate_series(1, 1000) n;"
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_bamo_fkey, remo_tore_fkey) SELECT"
      " 'R' || n, 'M' || (n * 2), 'T' || n FROM generate_series(1, 1000) n;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_venda) VALUES ('01VEND', 1);"
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001001', 'ANA');"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_cust_desc,"
      " fiou_valu, fiou_site, fiou_stat, fiou_moty_fkey) SELECT 'F' || n, lpad(n::text, 9, '0'),"
      " date_trunc('day', now()) + n * interval '20 second', 'Cliente ' || n, 100 + n, '001', '4',"
      " '01VEND' FROM generate_series(1, 2000) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_sell_fkey) SELECT 'V' || n,"
      " 'PVB' || lpad(n::text, 7, '0'), '01001001' FROM generate_series(1, 2000) n;"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey) SELECT 'F' ||"
      " n, 'V' || n FROM generate_series(1, 2000) n;"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_valu, tore_rebate_percentual)"
      " SELECT 'TF' || n || '-' || k, 'F' || n, 50, 2 FROM generate_series(1, 2000) n,"
      " generate_series(1, 2) k;"
      "ANALYZE");
  g_ready = true;
}

// The same rebuild as one DELETE and one INSERT ... SELECT, prepared once.
constexpr const char* kBareInsert =
    "INSERT INTO Cashdesk_Resume (csdrs_cade_fkey, csdrs_data, csdrs_site, csdrs_suprimento,"
    " csdrs_sangria, csdrs_acpa_fkey, csdrs_crca_fkey, csdrs_valor) SELECT c.cade_pkey,"
    " b.bamo_data_refe, $2, r.remo_bamo_fkey IS NULL AND b.bamo_valu > 0, r.remo_bamo_fkey IS"
    " NULL AND b.bamo_valu <= 0, COALESCE(t.tore_acpa_fkey, b.bamo_acpa_fkey), t.tore_crca_fkey,"
    " b.bamo_valu FROM Cash_Desk c JOIN Bank_Account_Moviment b ON b.bamo_bacc_fkey ="
    " c.cade_bacc_fkey AND b.bamo_data_refe >= c.cade_star_time AND b.bamo_data_refe <"
    " date_trunc('day', c.cade_star_time) + interval '1 day' LEFT JOIN Account_ToReceive_Moviment"
    " r ON r.remo_bamo_fkey = b.bamo_pkey LEFT JOIN Account_ToReceive t ON t.tore_pkey ="
    " r.remo_tore_fkey WHERE c.cade_pkey = $1";

void BM_CashDesk_Summary2000(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("del", "DELETE FROM Cashdesk_Resume WHERE csdrs_cade_fkey = $1");
  bare.prepare("ins", kBareInsert);
  sales::cash_desk::Cls_CashDesk desk;
  bench_support::measure_against_bare(
      state, [&] { desk.Gerar_Resumo("S1"); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        PQclear(bare.exec("del", {"S1"}, PGRES_COMMAND_OK));
        PQclear(bare.exec("ins", {"S1", "001"}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
        return ms_since(t0);
      });
  db::Recordset rs = Session().Connection().open(
      "SELECT count(*) FROM Cashdesk_Resume WHERE csdrs_cade_fkey = 'S1'");
  state.counters["rows"] = rs.Fields(0).Value().to_double();
}
BENCHMARK(BM_CashDesk_Summary2000)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CashDesk_ClosingScreen(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::Percentile p95;
  int rows = 0;
  for (auto _ : state) {
    p95.start();
    Forms().unload<sales::cash_desk::frmCloseCash>();
    sales::cash_desk::frmCloseCash& f = Forms().get<sales::cash_desk::frmCloseCash>();
    f.Load();
    rows = f.flgMovi.ItemCount();
    p95.stop();
  }
  Forms().unload<sales::cash_desk::frmCloseCash>();
  state.counters["statement_rows"] = rows;
  p95.report(state);
}
BENCHMARK(BM_CashDesk_ClosingScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CashDesk_Console2000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  sales::cash_desk::frmManutencao_Caixa& f = Forms().get<sales::cash_desk::frmManutencao_Caixa>();
  f.Load();
  f.cboCaixa.SetListIndex(0);
  f.tabManutencao_Caixa.SetTab(sales::cash_desk::frmManutencao_Caixa::kFaturamento);
  const vb::DateTime from = f.period_from(), to = f.period_to();
  bench_support::measure_against_statement(
      state, g_params, sales::cash_desk::console_invoices_sql(),
      {db::Value("001"), db::Value(vb::Format(from, "yyyy-MM-dd HH:mm:ss")),
       db::Value(vb::Format(to, "yyyy-MM-dd HH:mm:ss")), db::Value("")},
      [&] { f.cboCaixa_Click(); });
  state.counters["rows"] = f.rptFaturamento.Records().Count();
  Forms().unload<sales::cash_desk::frmManutencao_Caixa>();
}
BENCHMARK(BM_CashDesk_Console2000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
