// The bank accounts' goals, each a ratio or a percentile of one run:
// - a batch of 200 bank movements posted as the batch settlement posts them (one engine call
//   for the batch), in one transaction, against the same 200 INSERTs prepared through libpq in
//   one transaction: 2x, p95 under 3 s;
// - the bank movement dialog opened, preset and cancelled: p95 under 200 ms;
// - the transfer browser's list of 5,000 transfers against the same SELECT prepared through
//   libpq: 1.5x, p95 under 500 ms;
// - one movement moved to another account (its links and both balances): p95 under 1 s.
// Every writing case runs inside a transaction that is rolled back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/banks/bank_transfer_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/banks/Cls_Bank_Account.h"
#include "finance/screens/banks/frmBank_Account_Moviment_Interface.h"
#include "finance/screens/banks/frmBank_Account_Transfer.h"
#include "platform/db/connection.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

db::ConnectionParams g_params;

struct Fixture {
  Fixture() {
    g_params = bench_support::finance_database();
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO'),"
        " ('01237', '237', 'BRADESCO');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
        " bacc_owne_name) VALUES ('010011', '01001', '001', '1', 'MOVIMENTO'), ('012372', '01237',"
        " '237', '2', 'APLICAÇÃO');"
        "INSERT INTO Historicos_Financeiros (hifn_pkey, hifn_code, hifn_desc) SELECT '01' ||"
        " lpad(n::text, 3, '0'), lpad(n::text, 3, '0'), 'HISTÓRICO ' || n FROM"
        " generate_series(1, 50) n;"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES ('010010010',"
        " '0010', 'SAÍDA', 'D'), ('010010011', '0011', 'ENTRADA', 'I');"
        // A year of movements on the account, and 5,000 transfers.
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu, bamo_sald,"
        " bamo_sald_conc, bamo_conc, bamo_data_refe, bamo_sequ_refe, bamo_data_regi) SELECT 'M' ||"
        " n, '010011', 10, 10 * n, 10 * n, 1, timestamp '2025-01-01' + (n / 10) * interval"
        " '1 day', n % 10 + 1, timestamp '2025-01-01' FROM generate_series(1, 3000) n;"
        "INSERT INTO Bank_Account_Transfer (batr_pkey, batr_debt_cafl_fkey, batr_debt_bacc_fkey,"
        " batr_cred_cafl_fkey, batr_cred_bacc_fkey, batr_value, batr_date, batr_hist_desc,"
        " batr_realizado) SELECT 'T' || n, '010010010', '010011', '010010011', '012372', n,"
        " timestamp '2026-01-01' + (n % 60) * interval '1 day', 'TRANSFERÊNCIA ' || n, n % 2"
        " FROM generate_series(1, 5000) n;"
        "ANALYZE;");
  }
};
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_BatchPost(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection b(g_params);
  b.prepare("insert",
            "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_seri,"
            " bamo_sequ, bamo_docu_numb, bamo_data_regi, bamo_data_bank, bamo_conc,"
            " bamo_data_refe, bamo_sequ_refe, bamo_valu, bamo_sald, bamo_sald_conc, bamo_hist,"
            " bamo_hifn_fkey) VALUES ($1, '010011', '15032026', $2, $3, now(), '2026-03-15', 1,"
            " '2026-03-15', $4, 10.25, 0, 0, 'LOTE', '01001')");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        finance::Cls_FinanceMoviment fm;
        std::vector<finance::BankMovement> batch;
        for (int n = 1; n <= 200; ++n) {
          finance::BankMovement m;
          m.bConciliado = true;
          m.sDataBase = vb::DateTime::from_parts(2026, 3, 15);
          m.sBacc_Fkey = "010011";
          m.sDocumento = "D" + std::to_string(n);
          m.cValor = *vb::Currency::parse("10.25");
          m.Natureza = 1;
          m.sHistorico = "LOTE";
          m.sHifn_Pkey = "01001";
          batch.push_back(std::move(m));
        }
        std::vector<std::string> keys;
        if (!fm.Add_Bank_Moviments(batch, keys)) state.SkipWithError("not posted");
        c.rollback();
      },
      [&] {
        b.command("BEGIN");
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 1; n <= 200; ++n) {
          const std::string key = "B" + std::to_string(n), seq = std::to_string(n), doc = "D" + seq;
          PQclear(b.exec("insert", {key.c_str(), seq.c_str(), doc.c_str(), seq.c_str()},
                         PGRES_COMMAND_OK));
        }
        const double ms = bench_support::ms_since(t0);
        b.command("ROLLBACK");
        return ms;
      });
}
BENCHMARK(BM_BatchPost)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_DialogLaunch(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::Percentile p95;
  for (auto _ : state) {
    host.on_modal<finance::banks::frmBank_Account_Moviment_Interface>(
        [](finance::banks::frmBank_Account_Moviment_Interface& d) { d.cmdCancelar.user_click(); });
    p95.start();
    finance::banks::Cls_Bank_Account request;
    request.Load_Bank_Pkey = "01001";
    request.Load_Account = "010011";
    request.GetMovimentParameters(0, "", 1, false, "DOC", *vb::Currency::parse("150"), false,
                                  "HIST", false, vb::DateTime::from_parts(1900, 1, 1));
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_DialogLaunch)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_TransferBrowser(benchmark::State& state) {
  fixture();
  const std::string bare =
      "SELECT t.batr_pkey, t.batr_date, bd.bank_desc, ad.bacc_code, fd.cafl_desc, bc.bank_desc,"
      " ac.bacc_code, fc.cafl_desc, t.batr_value, COALESCE(t.batr_realizado, 0)"
      " FROM Bank_Account_Transfer t JOIN Bank_Account ad ON ad.bacc_pkey = t.batr_debt_bacc_fkey"
      " JOIN Bank bd ON bd.bank_pkey = ad.bacc_bank_fkey JOIN Cash_Flow fd ON fd.cafl_pkey ="
      " t.batr_debt_cafl_fkey JOIN Bank_Account ac ON ac.bacc_pkey = t.batr_cred_bacc_fkey JOIN"
      " Bank bc ON bc.bank_pkey = ac.bacc_bank_fkey JOIN Cash_Flow fc ON fc.cafl_pkey ="
      " t.batr_cred_cafl_fkey ORDER BY t.batr_date, t.batr_pkey";
  std::size_t rows = 0;
  bench_support::measure_against_statement(state, g_params, bare, {}, [&] {
    rows = finance::banks::BankTransferStore().list({}).size();
  });
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_TransferBrowser)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MoveMovement(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  ui_test::TestHost host;
  bench_support::Percentile p95;
  for (auto _ : state) {
    c.begin_transaction();
    auto& d = Forms().renew<finance::banks::frmBank_Account_Transfer>();
    d.Show();
    d.VoqLoad("M1500");
    d.txtBank_Cod.SetFocus();
    d.txtBank_Cod.SetText("237");
    d.user_key(ui::vbKeyReturn);
    host.answer(ui::vbYes);
    p95.start();
    d.cmdTransferir_Click();
    p95.stop();
    if (!d.Sucess()) state.SkipWithError("not moved");
    Forms().unload<finance::banks::frmBank_Account_Transfer>();
    c.rollback();
  }
  p95.report(state);
}
BENCHMARK(BM_MoveMovement)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
