// The finance movement engine's goals, each a ratio of two cases of one run, the baseline being
// the same statements prepared through libpq in one transaction:
// - posting one settlement on a title (Add_Account_Moviment): 1.5x;
// - reading an account's balance (GetSaldo) on accounts of 100, 10,000 and 1,000,000
//   movements against a bare LIMIT 1: 1.2x, and flat (2x) from the smallest to the largest;
// - recalculating 10,000 movements (RecalculaSaldo) against the one set-based UPDATE: 2x; and a
//   bank posting on another account while a recalculation holds its account: under 50 ms;
// - settling 200 and 1,000 titles in one transaction, each with its bank movement, against
//   their bare statements: 2x;
// - listing 100,000 overdue titles for automatic interest against the same query prepared: 2x.
// Every case runs inside a transaction that is rolled back, so each iteration sees the same rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "finance/dialogs/tax_update_store.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/db/connection.h"

namespace {

db::ConnectionParams g_params;

struct Fixture {
  Fixture() {
    g_params = bench_support::finance_database();
    db::Connection& c = Session().Connection();
    c.execute_script(bench_support::kIssueAndSettlementTypes);
    c.execute_script(
        "INSERT INTO Bank_Account (bacc_pkey) SELECT 'ACC' || n FROM unnest(ARRAY['100', '10000',"
        " '1000000', 'OTHER', 'SETTLE']) n;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_valu, tore_valu_liqu, tore_paid_valu,"
        " tore_othe_tax__valu, tore_disc_valu) SELECT 'T' || n, 1000000, 1000000, 0, 0, 0 FROM"
        " generate_series(1, 1000) n;"
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_sequ,"
        " remo_mofi_fkey, remo_valu) SELECT 'T' || n || '001', 'T' || n, '001', '010001', 1000000"
        " FROM generate_series(1, 1000) n;");
    for (const char* rows : {"100", "10000", "1000000"})
      c.execute_script(
          std::string("INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey,"
                      " bamo_data_seri, bamo_sequ, bamo_conc, bamo_data_refe, bamo_sequ_refe,"
                      " bamo_valu, bamo_sald, bamo_sald_notc) SELECT 'ACC") +
          rows + "-' || n, 'ACC" + rows +
          "', '01012020', lpad(n::text, 3, '0'), 0, timestamp '2020-01-01' + (n / 50)"
          " * interval '1 day', n % 50 + 1, 1, n, n FROM generate_series(1, " +
          rows + ") n;");
    // 100,000 overdue receivables of 100 customers, a tenth of them with an earlier interest.
    c.execute_script(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_liquid,"
        " mofi_valo_acresc, mofi_juros) VALUES ('010004', '0004', 'JUROS', 1, 1, 1);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) SELECT 'C' || n, n::text,"
        " 'CLIENTE ' || n FROM generate_series(1, 100) n;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_docu_numb, tore_cust_fkey, tore_due__date,"
        " tore_valu, tore_valu_liqu) SELECT 'O' || n, lpad(n::text, 6, '0') || '/1', 'C' || (n %"
        " 100 + 1), timestamp '2020-01-01' + (n % 1000) * interval '1 day', 100, 100 FROM"
        " generate_series(1, 100000) n;"
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_sequ,"
        " remo_mofi_fkey, remo_valu, remo_movi_date) SELECT 'O' || n || '002', 'O' || n, '002',"
        " '010004', 1, timestamp '2020-06-01' FROM generate_series(1, 100000, 10) n;");
    c.execute_script("ANALYZE;");
  }
};
Fixture& fixture() {
  static Fixture f;
  return f;
}

// --- one settlement ------------------------------------------------------------------------

void BM_AddAccountMoviment(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::Percentile p95;
  for (auto _ : state) {
    c.begin_transaction();
    p95.start();
    finance::Cls_FinanceMoviment fm(c);
    finance::TitleMovement m;
    m.MovimentType = 2;
    m.FinanceCode = "010002";
    m.AccountPkey = "T1";
    m.Value = vb::Currency::from_units(10);
    m.DateOperation = vb::DateTime::from_parts(2026, 3, 10);
    if (!fm.Add_Account_Moviment(m, false)) state.SkipWithError("refused");
    p95.stop();
    c.rollback();
  }
  p95.report(state);
}
BENCHMARK(BM_AddAccountMoviment)->Unit(benchmark::kMillisecond);

void BM_AddAccountMoviment_Bare(benchmark::State& state) {
  fixture();
  bench_support::BareConnection b(g_params);
  b.prepare("code",
            "SELECT mofi_desc, mofi_valo_nomina, mofi_valo_liquid, mofi_quit FROM"
            " Moviment_Finance_Type WHERE mofi_pkey = $1");
  b.prepare("title", "SELECT 1 FROM Account_ToReceive WHERE tore_pkey = $1 FOR UPDATE");
  b.prepare("lock", "SELECT pg_advisory_xact_lock(1, hashtext($1))");
  b.prepare("seq",
            "SELECT floor(voq_digit_number(btrim(remo_sequ::text)))::bigint FROM"
            " Account_ToReceive_Moviment WHERE remo_tore_fkey = $1 AND"
            " voq_digit_number(btrim(remo_sequ::text)) IS NOT NULL ORDER BY"
            " voq_digit_number(btrim(remo_sequ::text)) DESC LIMIT 1");
  b.prepare("insert",
            "INSERT INTO Account_ToReceive_Moviment (remo_tore_fkey, remo_pkey,"
            " remo_sequ, remo_mofi_fkey, remo_valu, remo_movi_date) VALUES ($1::text, $1::text ||"
            " '002', '002', $2, 10, now())");
  b.prepare("update",
            "UPDATE Account_ToReceive SET tore_valu_liqu = tore_valu_liqu - 10,"
            " tore_paid_valu = tore_paid_valu + 10 WHERE tore_pkey = $1");
  bench_support::Percentile p95;
  for (auto _ : state) {
    b.command("BEGIN");
    p95.start();
    PQclear(b.exec("code", {"010002"}, PGRES_TUPLES_OK));
    PQclear(b.exec("title", {"T1"}, PGRES_TUPLES_OK));
    PQclear(b.exec("lock", {"T1"}, PGRES_TUPLES_OK));
    PQclear(b.exec("seq", {"T1"}, PGRES_TUPLES_OK));
    PQclear(b.exec("insert", {"T1", "010002"}, PGRES_COMMAND_OK));
    PQclear(b.exec("update", {"T1"}, PGRES_COMMAND_OK));
    p95.stop();
    b.command("ROLLBACK");
  }
  p95.report(state);
}
BENCHMARK(BM_AddAccountMoviment_Bare)->Unit(benchmark::kMillisecond);

// --- balances --------------------------------------------------------------------------------

void BM_GetSaldo(benchmark::State& state) {
  fixture();
  finance::Cls_FinanceMoviment fm(Session().Connection());
  const std::string account = "ACC" + std::to_string(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(fm.GetSaldo(account, 3));
}
BENCHMARK(BM_GetSaldo)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_GetSaldo_Bare(benchmark::State& state) {
  fixture();
  bench_support::BareConnection b(g_params);
  b.prepare("latest",
            "SELECT bamo_sald FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1"
            " ORDER BY bamo_data_refe DESC NULLS LAST, bamo_sequ_refe DESC NULLS LAST"
            " LIMIT 1");
  const std::string account = "ACC" + std::to_string(state.range(0));
  for (auto _ : state) b.exec_and_read("latest", {account.c_str()});
}
BENCHMARK(BM_GetSaldo_Bare)->Arg(100)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// --- recalculation ---------------------------------------------------------------------------

void BM_RecalculaSaldo(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  finance::Cls_FinanceMoviment fm(c);
  for (auto _ : state) {
    c.begin_transaction();
    fm.RecalculaSaldo("ACC10000", vb::DateTime::from_parts(2019, 12, 31));
    c.rollback();
  }
}
BENCHMARK(BM_RecalculaSaldo)->Unit(benchmark::kMillisecond);

void BM_RecalculaSaldo_Bare(benchmark::State& state) {
  fixture();
  bench_support::BareConnection b(g_params);
  b.prepare("update",
            "UPDATE Bank_Account_Moviment b SET bamo_sald = s.total, bamo_sald_notc = s.total,"
            " bamo_sequ_refe = s.n FROM (SELECT bamo_pkey, SUM(bamo_valu) OVER (ORDER BY"
            " bamo_data_refe, bamo_sequ_refe, bamo_pkey) AS total, ROW_NUMBER() OVER (PARTITION BY"
            " bamo_data_refe::date ORDER BY bamo_data_refe, bamo_sequ_refe, bamo_pkey) AS n FROM"
            " Bank_Account_Moviment WHERE bamo_bacc_fkey = $1) s WHERE b.bamo_pkey = s.bamo_pkey");
  for (auto _ : state) {
    b.command("BEGIN");
    PQclear(b.exec("update", {"ACC10000"}, PGRES_COMMAND_OK));
    b.command("ROLLBACK");
  }
}
BENCHMARK(BM_RecalculaSaldo_Bare)->Unit(benchmark::kMillisecond);

// A bank posting on another account while another workstation's recalculation of 10,000
// movements holds its account, uncommitted.
void BM_PostWhileOtherAccountRecalculates(benchmark::State& state) {
  fixture();
  db::Connection other(g_params);
  other.begin_transaction();
  finance::Cls_FinanceMoviment(other).RecalculaSaldo("ACC10000",
                                                     vb::DateTime::from_parts(2019, 12, 31));
  db::Connection& c = Session().Connection();
  finance::Cls_FinanceMoviment fm(c);
  bench_support::Percentile p95;
  for (auto _ : state) {
    c.begin_transaction();
    p95.start();
    finance::BankMovement m;
    m.sBacc_Fkey = "ACCOTHER";
    m.sDataBase = vb::DateTime::from_parts(2026, 3, 10);
    m.cValor = vb::Currency::from_units(5);
    std::string key;
    fm.Add_Bank_Moviment(m, key);
    p95.stop();
    c.rollback();
  }
  p95.report(state);
  other.rollback();
}
BENCHMARK(BM_PostWhileOtherAccountRecalculates)->Unit(benchmark::kMillisecond);

// --- settling many titles at once ------------------------------------------------------------

void BM_SettleTitles(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  finance::Cls_FinanceMoviment fm(c);
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    c.begin_transaction();
    for (int i = 1; i <= n; ++i) {
      finance::BankMovement b;
      b.sBacc_Fkey = "ACCSETTLE";
      b.sDataBase = vb::DateTime::from_parts(2026, 3, 10);
      b.cValor = vb::Currency::from_units(10);
      b.bRecalcular_Saldo = false;
      finance::TitleMovement m;
      m.MovimentType = 2;
      m.FinanceCode = "010002";
      m.AccountPkey = "T" + std::to_string(i);
      m.Value = vb::Currency::from_units(10);
      m.DateOperation = vb::DateTime::from_parts(2026, 3, 10);
      fm.Add_Bank_Moviment(b, m.BankMovimentPkey);
      fm.Add_Account_Moviment(m, false);
    }
    fm.RecalculaSaldo("ACCSETTLE", vb::DateTime::from_parts(2026, 3, 9));
    c.rollback();
  }
}
BENCHMARK(BM_SettleTitles)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SettleTitles_Bare(benchmark::State& state) {
  fixture();
  bench_support::BareConnection b(g_params);
  b.prepare("lock", "SELECT pg_advisory_xact_lock(1, hashtext($1))");
  b.prepare("bseq",
            "SELECT max(bamo_sequ) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1"
            " AND bamo_data_seri = '10032026'");
  b.prepare("saldo",
            "SELECT bamo_sald FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1"
            " ORDER BY bamo_data_refe DESC NULLS LAST, bamo_sequ_refe DESC NULLS LAST"
            " LIMIT 1");
  b.prepare("bank",
            "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey,"
            " bamo_data_seri, bamo_sequ, bamo_conc, bamo_data_refe, bamo_valu, bamo_sald)"
            " VALUES ($1, 'ACCSETTLE', '10032026', $2, 0, '2026-03-10', 10, 10)");
  b.prepare("code",
            "SELECT mofi_desc, mofi_valo_liquid, mofi_quit FROM Moviment_Finance_Type"
            " WHERE mofi_pkey = '010002'");
  b.prepare("title", "SELECT 1 FROM Account_ToReceive WHERE tore_pkey = $1 FOR UPDATE");
  b.prepare("seq",
            "SELECT max(remo_sequ) FROM Account_ToReceive_Moviment WHERE"
            " remo_tore_fkey = $1");
  b.prepare("insert",
            "INSERT INTO Account_ToReceive_Moviment (remo_tore_fkey, remo_pkey,"
            " remo_sequ, remo_mofi_fkey, remo_valu, remo_movi_date, remo_bamo_fkey)"
            " VALUES ($1::text, $1::text || '002', '002', '010002', 10, now(), $2)");
  b.prepare("update",
            "UPDATE Account_ToReceive SET tore_valu_liqu = tore_valu_liqu - 10,"
            " tore_paid_valu = tore_paid_valu + 10 WHERE tore_pkey = $1");
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    b.command("BEGIN");
    for (int i = 1; i <= n; ++i) {
      const std::string title = "T" + std::to_string(i);
      const std::string seq = std::to_string(i);
      const std::string bank = "ACCSETTLE10032026" + seq;
      PQclear(b.exec("lock", {"ACCSETTLE"}, PGRES_TUPLES_OK));
      PQclear(b.exec("bseq", {"ACCSETTLE"}, PGRES_TUPLES_OK));
      PQclear(b.exec("saldo", {"ACCSETTLE"}, PGRES_TUPLES_OK));
      PQclear(b.exec("bank", {bank.c_str(), seq.c_str()}, PGRES_COMMAND_OK));
      PQclear(b.exec("code", {}, PGRES_TUPLES_OK));
      PQclear(b.exec("title", {title.c_str()}, PGRES_TUPLES_OK));
      PQclear(b.exec("lock", {title.c_str()}, PGRES_TUPLES_OK));
      PQclear(b.exec("seq", {title.c_str()}, PGRES_TUPLES_OK));
      PQclear(b.exec("insert", {title.c_str(), bank.c_str()}, PGRES_COMMAND_OK));
      PQclear(b.exec("update", {title.c_str()}, PGRES_COMMAND_OK));
    }
    b.command("ROLLBACK");
  }
}
BENCHMARK(BM_SettleTitles_Bare)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// --- automatic interest's list -------------------------------------------------------------

void BM_OverdueTitles(benchmark::State& state) {
  fixture();
  for (auto _ : state) {
    const auto titles = finance::dialogs::overdue_titles("tore_due__date");
    if (titles.size() < 100000) state.SkipWithError("titles missing");
  }
}
BENCHMARK(BM_OverdueTitles)->Unit(benchmark::kMillisecond);

void BM_OverdueTitles_Bare(benchmark::State& state) {
  fixture();
  bench_support::BareConnection b(g_params);
  b.prepare("list", finance::dialogs::overdue_titles_sql("tore_due__date"));
  for (auto _ : state) b.exec_and_read("list", {});
}
BENCHMARK(BM_OverdueTitles_Bare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
