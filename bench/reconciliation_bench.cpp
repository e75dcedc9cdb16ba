// The bank statement's goals, each a ratio or a percentile of one run:
// - the statement of an account with 20,000 movements, with its title joins, against the bare
//   SELECT of those movements prepared through libpq: 1.5x; the whole screen fill p95 under 1 s;
// - the balances recalculated from a day with 10,000 later movements against the same UPDATEs
//   prepared in one transaction: 2x, p95 under 3 s;
// - 50 marked movements compensated at once against their UPDATEs prepared: 2x;
// - the summary of 200 accounts (one balance read each) against one LATERAL query: 1.5x, p95
//   under 300 ms;
// - the export rows of 5,000 movements against the bare query of those movements: 2x.
// Every writing case runs inside a transaction that is rolled back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/reconciliation/statement_store.h"
#include "finance/screens/reconciliation/frmBank_Conciliation.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

namespace rc = finance::reconciliation;
// Filled by the Fixture constructor. A benchmark that passes it on has to call fixture() first, or
// it would hand over empty parameters.
db::ConnectionParams g_params;

// Midnight at the start of the day, so as a lower bound it takes in the whole day.
vb::DateTime day(int y, int m, int d) { return vb::DateTime::from_parts(y, m, d); }

// Has no members: constructing it is what matters, because the constructor creates the database
// and loads the data.
struct Fixture {
  Fixture() {
    g_params = bench_support::finance_database();
    db::Connection& c = Session().Connection();
    // Movement n of A001 falls on day n / 50 at minute n % 50 with sequence n % 50 + 1, so date
    // and sequence give the order of the keys. Even movements are compensated, odd ones are not,
    // and each kind keeps its own running balance. Movement 5 has balance 50 and 30 not
    // compensated; movement 6 has balance 60 and 30 compensated, and the two parts add up to 60.
    // The payable titles hang on every fifth movement, M000005 to M020000, and so on both kinds.
    c.execute_script(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey, bacc_bank_code, bacc_code,"
        " bacc_owne_name, bacc_conta_contabil) SELECT 'A' || lpad(n::text, 3, '0'), '01001',"
        " '001', n::text, 'TITULAR ' || n, '10' || n FROM generate_series(1, 200) n;"
        // 20,000 movements on A001 over 400 days, running balances in order, half compensated.
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu, bamo_sald,"
        " bamo_sald_conc, bamo_sald_notc, bamo_conc, bamo_data_refe, bamo_sequ_refe,"
        " bamo_data_regi, bamo_hist, bamo_docu_numb) SELECT 'M' || lpad(n::text, 6, '0'), 'A001',"
        " 10, 10 * n, CASE WHEN n % 2 = 0 THEN 10 * (n / 2) END, CASE WHEN n % 2 = 1 THEN 10 *"
        " ((n + 1) / 2) END, CASE WHEN n % 2 = 0 THEN 1 ELSE 0 END, timestamp '2025-01-01' + (n /"
        " 50) * interval '1 day' + (n % 50) * interval '1 minute', n % 50 + 1, timestamp"
        " '2025-01-01' + (n / 50) * interval '1 day', 'MOVIMENTO ' || n, 'DOC' || n FROM "
        "generate_series(1, 20000) n;"
        // One movement on each other account.
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu, bamo_sald,"
        " bamo_sald_conc, bamo_conc, bamo_data_refe, bamo_sequ_refe) SELECT 'S' || n, 'A' ||"
        " lpad(n::text, 3, '0'), n, n, n, 1, timestamp '2025-06-01', 1 FROM generate_series(2,"
        " 200) n;"
        // 4,000 of the movements pay a payable title each.
        "INSERT INTO Account_ToPay (topa_pkey, topa_docu_numb, topa_desc) SELECT 'T' || n, 'NF' ||"
        " n, 'TITULO ' || n FROM generate_series(1, 4000) n;"
        "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_topa_fkey, pamo_bamo_fkey,"
        " pamo_mofi_fkey, pamo_valu) SELECT 'P' || n, 'T' || n, 'M' || lpad((n * 5)::text, 6,"
        " '0'), '010002', 10 FROM generate_series(1, 4000) n;"
        "ANALYZE;");
  }
};
// A function-local static: the data are loaded at the first call and later calls do nothing more.
// The benchmarks can share them because those that write undo their changes.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// The statement's columns through plain left joins to the titles, as one SELECT.
const char* kBareStatement =
    "SELECT b.bamo_pkey, b.bamo_data_refe, b.bamo_docu_numb, b.bamo_hist, b.bamo_data_regi,"
    " b.bamo_data_pred, b.bamo_data_bank, b.bamo_valu, b.bamo_conc, b.bamo_sald, b.bamo_sald_conc,"
    " b.bamo_sald_notc, b.bamo_numero_francesinha, h.hifn_code, h.hifn_codigo_historico_contabil,"
    " t.topa_pkey, r.tore_pkey, fp.cafl_desc, ap.acpa_nome, t.topa_due__date, t.topa_docu_numb,"
    " t.topa_desc, c.cust_pkey, c.cust_desc, c.cust_alia, c.cust_docu_01, c.cust_code,"
    " d.dist_pkey, d.dist_desc, d.dist_alia, d.dist_docu_01, d.dist_code"
    " FROM Bank_Account_Moviment b"
    " LEFT JOIN Account_ToReceive_Moviment rm ON rm.remo_bamo_fkey = b.bamo_pkey"
    " LEFT JOIN Account_ToReceive r ON r.tore_pkey = rm.remo_tore_fkey"
    " LEFT JOIN Cash_Flow fr ON fr.cafl_pkey = r.tore_cafl_fkey"
    " LEFT JOIN Account_Payment_Type ar ON ar.acpa_pkey = r.tore_acpa_fkey"
    " LEFT JOIN Customer c ON c.cust_pkey = r.tore_cust_fkey"
    " LEFT JOIN Account_ToPay_Moviment pm ON pm.pamo_bamo_fkey = b.bamo_pkey"
    " LEFT JOIN Account_ToPay t ON t.topa_pkey = pm.pamo_topa_fkey"
    " LEFT JOIN Cash_Flow fp ON fp.cafl_pkey = t.topa_cafl_fkey"
    " LEFT JOIN Account_Payment_Type ap ON ap.acpa_pkey = t.topa_acpa_fkey"
    " LEFT JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey"
    " LEFT JOIN Historicos_Financeiros h ON h.hifn_pkey = b.bamo_hifn_fkey"
    " WHERE b.bamo_bacc_fkey = $1 AND b.bamo_data_refe >= $2 ORDER BY b.bamo_data_refe,"
    " b.bamo_sequ_refe";

// Reads the statement through the store alone, without the screen, so the ratio shows what the
// store adds to the query and its joins.
void BM_Statement(benchmark::State& state) {
  fixture();
  rc::StatementStore store;
  std::size_t rows = 0;
  // The start day lies before the first movement and there is no end day, so both sides return all
  // 20,000 movements of the account.
  bench_support::measure_against_statement(
      state, g_params, kBareStatement, {std::string("A001"), std::string("2024-01-01")}, [&] {
        // The size is kept outside the function, which makes use of the result and lets the last
        // run's row count be reported.
        rows = store.statement({"A001", day(2024, 1, 1), std::nullopt, 3}).size();
      });
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_Statement)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same movements as above, now through the form, so that filling the list is part of the time.
// There is no bare side, hence a percentile and no ratio.
void BM_StatementScreen(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  rc::frmBank_Conciliation& f = Forms().get<rc::frmBank_Conciliation>();
  f.Show();
  // The choices are made once, before the loop. The range encloses all the movement days, and both
  // compensated and open movements are asked for, so that none of the 20,000 is filtered out.
  // Whatever these controls load by themselves is not timed.
  f.dtpInicio.SetValue(day(2024, 1, 1));
  f.dtpFinal.SetValue(day(2026, 12, 31));
  f.optAmbos.SetValue(true);
  f.cboBank_Account.SetListIndex(1);
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    // Called directly and not through a button, so each pass fills the list anew from the same
    // choices.
    f.Carregar_Extrato();
    p95.stop();
  }
  state.counters["rows"] = f.rptBank.Records().Count();
  p95.report(state);
  // The form belongs to the registry; it is unloaded here so that it does not outlive the host, a
  // local of this function.
  Forms().unload<rc::frmBank_Conciliation>();
}
BENCHMARK(BM_StatementScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

// The bare side writes the known results, while our side also has to read the movements and work
// the balances out. The allowed ratio leaves room for that.
void BM_Recalculate(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection b(g_params);
  // One row per statement, found by its key. Balance and sequence are the columns that carry a
  // movement's place in the running order.
  b.prepare("update",
            "UPDATE Bank_Account_Moviment SET bamo_sald = $2, bamo_sequ_refe = $3 WHERE"
            " bamo_pkey = $1");
  bench_support::measure_against_bare(
      state,
      [&] {
        // Started on the same connection that Cls_FinanceMoviment is given, so the rollback takes
        // back what it wrote.
        c.begin_transaction();
        // From the day of movement 10,000 on: 10,000 later movements.
        finance::Cls_FinanceMoviment(c).RecalculaSaldo("A001", day(2025, 7, 20));
        c.rollback();
      },
      [&] {
        b.command("BEGIN");
        // The clock starts after BEGIN and is read before ROLLBACK, so the returned time is that
        // of the 10,000 updates alone.
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 10001; n <= 20000; ++n) {
          char key[16];
          // M and six digits, as in the fixture: 10001 gives M010001. With the closing zero that
          // takes 8 of the 16 characters.
          std::snprintf(key, sizeof key, "M%06d", n);
          // The values are those the fixture stored, for M010001 a balance of 100010 and sequence
          // 2. PostgreSQL writes a new row version even when nothing changes, so the updates still
          // cost their full work.
          const std::string sald = std::to_string(10 * n), seq = std::to_string(n % 50 + 1);
          PQclear(b.exec("update", {key, sald.c_str(), seq.c_str()}, PGRES_COMMAND_OK));
        }
        const double ms = bench_support::ms_since(t0);
        b.command("ROLLBACK");
        return ms;
      });
}
BENCHMARK(BM_Recalculate)->Unit(benchmark::kMillisecond)->Iterations(5);

// Compensates the movements in one call of the store and compares that with a single UPDATE for
// each of them.
void BM_Compensate50(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  // Built on c, the connection whose transaction is opened below. On another connection its
  // changes would escape the rollback, and the next iteration would find the movements already
  // compensated.
  rc::StatementStore store(c);
  std::vector<std::string> keys;
  // Fifty not compensated movements of the last days.
  for (int n = 19901; keys.size() < 50; n += 2) {
    char key[16];
    std::snprintf(key, sizeof key, "M%06d", n);
    keys.push_back(key);
  }
  bench_support::BareConnection b(g_params);
  // $2 goes into both the reference date and the bank date. The balances are not touched here, so
  // the bare side is the marking alone.
  b.prepare("update",
            "UPDATE Bank_Account_Moviment SET bamo_data_refe = $2, bamo_sequ_refe = $3,"
            " bamo_data_bank = $2, bamo_conc = 1 WHERE bamo_pkey = $1");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        // The chosen day is five days after the last movement, so the compensated ones move to the
        // end of the account. On another outcome the run is marked as failed, but the function
        // goes on, so the transaction is still closed by the rollback.
        if (store.compensate("A001", keys, day(2026, 2, 10)) != rc::Outcome::Done)
          state.SkipWithError("not compensated");
        c.rollback();
      },
      [&] {
        b.command("BEGIN");
        const auto t0 = std::chrono::steady_clock::now();
        int n = 0;
        for (const std::string& k : keys) {
          // The movements share one timestamp, so the sequence, 1 to 50, is what tells their
          // order.
          const std::string seq = std::to_string(++n);
          PQclear(
              b.exec("update", {k.c_str(), "2026-02-10 10:00:00", seq.c_str()}, PGRES_COMMAND_OK));
        }
        const double ms = bench_support::ms_since(t0);
        b.command("ROLLBACK");
        return ms;
      });
}
BENCHMARK(BM_Compensate50)->Unit(benchmark::kMillisecond)->Iterations(10);

// Measures many small reads rather than one large one: the screen reads a balance per account,
// while the bare side gets all of them in a single statement. The form is shown before the
// measurement, so opening it is not part of it.
void BM_Summary(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  rc::frmBank_Conciliation& f = Forms().get<rc::frmBank_Conciliation>();
  f.Show();
  // The subquery picks an account's newest compensated movement by date and then by sequence. For
  // A001 that is M020000 with 100000; the other accounts have a single movement whose balance is
  // their own number. LEFT JOIN with ON true would keep an account that has no such movement, with
  // an empty balance.
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT a.bacc_pkey, k.bank_code, k.bank_desc, a.bacc_code, a.bacc_owne_name, "
      "s.bamo_sald_conc"
      " FROM Bank_Account a JOIN Bank k ON k.bank_pkey = a.bacc_bank_fkey LEFT JOIN LATERAL"
      " (SELECT bamo_sald_conc FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = a.bacc_pkey AND"
      " bamo_conc = 1 AND bamo_sald_conc IS NOT NULL ORDER BY bamo_data_refe DESC NULLS LAST,"
      " bamo_sequ_refe DESC NULLS LAST LIMIT 1) s ON true WHERE a.bacc_end__date IS NULL AND"
      " a.bacc_cust_fkey IS NULL AND a.bacc_dist_fkey IS NULL ORDER BY k.bank_code",
      {}, [&] { f.Resumo_Contas_Correntes(); });
  // Taken from the list as the last run left it, to show that the summary really had its accounts.
  state.counters["rows"] = f.rptBank.Records().Count();
  Forms().unload<rc::frmBank_Conciliation>();
}
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond)->Iterations(20);

// Calls the store without a screen or an export file, so the figure is for reading the rows and
// building them in memory.
void BM_ExportRows(benchmark::State& state) {
  fixture();
  rc::StatementStore store;
  std::size_t rows = 0;
  // 5,000 movements: the last hundred days, through the joins of the export's movement query.
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT b.bamo_pkey, b.bamo_data_refe, b.bamo_valu, k.bacc_conta_contabil, pm.pamo_topa_fkey,"
      " fp.cafl_conta_contabil, d.dist_conta_contabil, t.topa_regi_date, rm.remo_tore_fkey,"
      " fr.cafl_conta_contabil, c.cust_conta_contabil, r.tore_regi_date,"
      " h.hifn_codigo_historico_contabil, b.bamo_chave_transf, b.bamo_hist FROM"
      " Bank_Account_Moviment b JOIN Bank_Account k ON k.bacc_pkey = b.bamo_bacc_fkey"
      " LEFT JOIN Account_ToReceive_Moviment rm ON rm.remo_bamo_fkey = b.bamo_pkey"
      " LEFT JOIN Account_ToReceive r ON r.tore_pkey = rm.remo_tore_fkey"
      " LEFT JOIN Customer c ON c.cust_pkey = r.tore_cust_fkey"
      " LEFT JOIN Cash_Flow fr ON fr.cafl_pkey = r.tore_cafl_fkey"
      " LEFT JOIN Account_ToPay_Moviment pm ON pm.pamo_bamo_fkey = b.bamo_pkey"
      " LEFT JOIN Account_ToPay t ON t.topa_pkey = pm.pamo_topa_fkey"
      " LEFT JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey"
      " LEFT JOIN Cash_Flow fp ON fp.cafl_pkey = t.topa_cafl_fkey"
      " LEFT JOIN Historicos_Financeiros h ON h.hifn_pkey = b.bamo_hifn_fkey"
      " WHERE b.bamo_bacc_fkey = $1 AND COALESCE(b.bamo_numero_francesinha, '') = '' AND"
      " b.bamo_data_refe >= $2 ORDER BY b.bamo_data_refe, b.bamo_sequ_refe",
      {std::string("A001"), std::string("2025-10-28")}, [&] {
        // The start day is day 300 of the fixture, and 300 x 50 = 15,000 is the first movement on
        // it. It has to stay the same day as the text passed to the bare query above, or the two
        // sides would read different numbers of movements.
        rows = store.export_rows({"A001", day(2025, 10, 28), std::nullopt, 3}, false).size();
      });
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ExportRows)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// Defines main, so these benchmarks form a separate program with its own database.
BENCHMARK_MAIN();
