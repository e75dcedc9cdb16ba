// The settlement desk's goals, each a ratio of two cases of one run, the baseline being the
// same statements prepared through libpq:
// - the desk's activation over 100 titles (their net value in one query) against one bare SUM:
//   1.5x;
// - posting 24 bank slots plus interest, fine and discount on one title: 2x;
// - grouping 100 titles into one and settling it through one slot: 2x;
// - two workstations posting on disjoint accounts at once: at least 1.6x the throughput of one
//   (the "Pair" case's items per second against the "Single" case's).
// Each posting, the baselines' too, commits on titles of its own, prepared beforehand.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/settlement_desk/frmFinance_Baixa.h"
#include "finance/settlement_desk/settlement_desk_store.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

// Measures the settlement desk by driving its real form, and the finance engine by direct calls,
// against hand-written statements on bare connections. The fixture fills the database and sets
// g_params, which the bare connections and the forked workstations then use, so a case must call
// fixture() before it reads g_params. Postings commit, so each takes titles from a shared counter
// that runs upwards from T1, while the activation cases only read and use the last 100 titles.
// Desk postings go through one timing routine that leaves the preparation of the form out of the
// measurement.
db::ConnectionParams g_params;
// Must agree with the 20,000 titles written out in the fixture's SQL, because the activation cases
// count down from it to find their keys.
constexpr int kTitles = 20000;

// Each title starts at a net value of 1000 with one issue movement behind it. The 27 accounts get
// 365 daily movements each, 9,855 rows, the last dated yesterday with a balance of 3650, so a
// movement dated now() comes after all of them. S1, P1 and P2 serve only the workstation cases.
struct Fixture {
  Fixture() {
    g_params = bench_support::finance_database();
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_emissao,"
        " mofi_credito, mofi_renegociacao) VALUES"
        " ('010001', '0001', 'EMISSAO', 1, 1, 0, 0, false, 1, 0, 0),"
        " ('010002', '0002', 'QUITACAO', 0, -1, 0, 0, true, 0, 0, 0),"
        " ('010004', '0004', 'JUROS', 0, 1, 1, 0, false, 0, 0, 0),"
        " ('010005', '0005', 'MULTA', 0, 1, 1, 0, false, 0, 0, 0),"
        " ('010006', '0006', 'CREDITO', 0, -1, 0, 0, true, 0, 1, 0),"
        " ('010007', '0007', 'RENEG', 0, -1, 0, 0, true, 0, 0, 1),"
        " ('010008', '0008', 'DESCONTO', 0, -1, 0, 1, false, 0, 0, 0);"
        "DELETE FROM VOQ_Setting WHERE sett_pkey LIKE 'FINA_MOFI_%';"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('FINA_MOFI_BAIXA_BANCO',"
        " '010002'), ('FINA_MOFI_JUROS', '010004'), ('FINA_MOFI_MULTA', '010005'),"
        " ('FINA_MOFI_DESCONTO', '010008');"
        "INSERT INTO Historicos_Financeiros (hifn_pkey, hifn_code, hifn_desc) VALUES ('01001',"
        " '001', 'BAIXA');"
        "INSERT INTO Customer (cust_pkey, cust_alia) VALUES ('01000001', 'ACME');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_code, bacc_bank_fkey) SELECT 'ACC' ||"
        " lpad(n::text, 2, '0'), n::text, '01' || lpad(n::text, 3, '0') FROM generate_series(1,"
        " 24) n;"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_code, bacc_end__date) SELECT n, n, now() FROM"
        " unnest(ARRAY['S1', 'P1', 'P2']) n;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb, tore_valu,"
        " tore_valu_liqu, tore_paid_valu, tore_othe_tax__valu, tore_disc_valu, tore_stat) SELECT"
        " 'T' || n, '01000001', 'D' || n, 1000, 1000, 0, 0, 0, '2' FROM generate_series(1,"
        " 20000) n;"
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_sequ,"
        " remo_mofi_fkey, remo_valu) SELECT 'T' || n || '001', 'T' || n, '001', '010001', 1000"
        " FROM generate_series(1, 20000) n;"
        // A year of reconciled movements on every account, one a day, as a shop's accounts
        // hold: the statements' plans are made over tables of their working size.
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_seri, bamo_sequ,"
        " bamo_conc, bamo_data_refe, bamo_sequ_refe, bamo_valu, bamo_sald, bamo_sald_conc)"
        " SELECT b.bacc_pkey || to_char(d, 'DDMMYYYY') || '001', b.bacc_pkey,"
        " to_char(d, 'DDMMYYYY'), '001', 1, d, 1, 10, 10 * n, 10 * n FROM Bank_Account b,"
        " generate_series(1, 365) n, LATERAL (SELECT (now() - (366 - n) * interval '1 day')::date"
        " AS d) day;"
        "ANALYZE;");
  }
  // One pass over the cases takes 50 + 50 + 3000 + 3000 + 12 + 24 = 6136 titles, well below
  // T19901, where the activation cases' titles begin. Higher iteration counts or repetitions must
  // keep that gap.
  int next = 1;  // the next title not settled yet
  std::string take() { return "T" + std::to_string(next++); }
};
Fixture& fixture() {
  static Fixture f;
  return f;
}

ui_test::TestHost& host() {
  static ui_test::TestHost h;
  return h;
}

// Gives a desk ready to post for the titles in `keys`, replacing the one of the previous
// iteration. The host comes first because the form needs it to be shown. The 2 is the same kind
// that net_total and the title movements are given for rows of Account_ToReceive. List index 0
// relies on the history entry that the fixture inserts.
frmFinance_Baixa& open_desk(const std::vector<std::string>& keys) {
  host();
  frmFinance_Baixa& d = Forms().renew<frmFinance_Baixa>();
  d.SetNatureza(2);
  for (const std::string& k : keys) d.AddAccount(k, false);
  d.Show();
  d.cboHistorico.SetListIndex(0);
  d.txtHistorico.SetText("BAIXA");
  return d;
}

// --- activation over 100 titles ------------------------------------------------------------

void BM_ActivateDesk100(benchmark::State& state) {
  Fixture& f = fixture();
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("T" + std::to_string(kTitles - i));
  frmFinance_Baixa& d = open_desk(keys);
  (void)f;
  bench_support::Percentile p95;
  // Read after the desk has been opened, so the statements of the first Show stay out of the
  // average.
  const std::int64_t before = Session().Connection().statements_run();
  for (auto _ : state) {
    p95.start();
    // A form already visible has to be hidden first for Show to bring it up again, so one sample
    // covers both calls.
    d.Hide();
    d.Show();
    p95.stop();
  }
  p95.report(state);
  // The statements one activation sends.
  state.counters["statements"] =
      static_cast<double>(Session().Connection().statements_run() - before) /
      static_cast<double>(state.iterations());
  // Leaves no open desk over these titles to the cases that follow.
  Forms().unload<frmFinance_Baixa>();
}
BENCHMARK(BM_ActivateDesk100)->Unit(benchmark::kMicrosecond);

// The activation's one statement alone, read by the store without the form.
void BM_ActivateDesk100_Statement(benchmark::State& state) {
  fixture();
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("T" + std::to_string(kTitles - i));
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    benchmark::DoNotOptimize(finance::settlement::net_total(2, keys));
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_ActivateDesk100_Statement)->Unit(benchmark::kMicrosecond);

void BM_ActivateDesk100_Bare(benchmark::State& state) {
  fixture();
  bench_support::BareConnection b(g_params);
  b.prepare(
      "sum",
      "SELECT sum(tore_valu_liqu) FROM Account_ToReceive WHERE tore_pkey = ANY($1::citext[])");
  // Builds one array literal, {T20000,T19999,...,T19901}, so the 100 keys travel as a single
  // parameter. The keys hold only letters and digits and therefore need no quoting inside the
  // braces.
  std::string keys = "{";
  for (int i = 0; i < 100; ++i) keys += (i ? ",T" : "T") + std::to_string(kTitles - i);
  keys += "}";
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    b.exec_and_read("sum", {keys.c_str()});
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_ActivateDesk100_Bare)->Unit(benchmark::kMicrosecond);

// --- the bare statements of one title movement and one bank movement -------------------------

void prepare_bare(bench_support::BareConnection& b) {
  // Held until the transaction ends, so every title and account touched stays locked up to the
  // COMMIT. The lock is on a hash of the key, and two keys with the same hash would wait for each
  // other.
  b.prepare("lock", "SELECT pg_advisory_xact_lock(1, hashtext($1))");
  b.prepare("bseq",
            "SELECT max(bamo_sequ) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1"
            " AND bamo_data_seri = '10032026'");
  // A descending sort in PostgreSQL puts nulls first, so without NULLS LAST a movement lacking a
  // date or a sequence would pass for the latest one.
  b.prepare("saldo",
            "SELECT bamo_sald FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1"
            " ORDER BY bamo_data_refe DESC NULLS LAST, bamo_sequ_refe DESC NULLS LAST LIMIT 1");
  // The 'B' in the key and in the series keeps these rows apart from the fixture's, whose keys
  // carry a date: ACC01B1 can't meet ACC01 followed by eight digits and 001. The balances are
  // constants, as the baseline stands for the cost of the statements and not for correct books.
  b.prepare("bank",
            "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_seri,"
            " bamo_sequ, bamo_conc, bamo_data_refe, bamo_valu, bamo_sald, bamo_sald_conc) VALUES"
            " ($1 || 'B' || $2, $1, 'B', $2, 1, now(), 10, 10, 10)");
  // Whether a movement of the account lies after the new one: the engine recomputes the
  // account's balances only then, and the desk's movements always come last.
  b.prepare("later",
            "SELECT EXISTS (SELECT 1 FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1 AND"
            " bamo_data_refe > now())");
  b.prepare("code",
            "SELECT mofi_desc, mofi_valo_nomina, mofi_valo_liquid, mofi_valo_acresc,"
            " mofi_valo_descon, mofi_quit FROM Moviment_Finance_Type WHERE mofi_pkey = $1");
  b.prepare("title", "SELECT 1 FROM Account_ToReceive WHERE tore_pkey = $1 FOR UPDATE");
  b.prepare("seq",
            "SELECT max(remo_sequ) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1");
  // The server settles on one type for each parameter, and the casts make $1 text in both of its
  // uses, as a plain value and as the start of the key.
  b.prepare("insert",
            "INSERT INTO Account_ToReceive_Moviment (remo_tore_fkey, remo_pkey, remo_sequ,"
            " remo_mofi_fkey, remo_valu, remo_movi_date) VALUES ($1::text, $1::text || $2, $2,"
            " $3, 10, now())");
  // Takes 10 off the net value whatever the movement's code, interest and fine included, since
  // only the cost of the update matters here.
  b.prepare("update",
            "UPDATE Account_ToReceive SET tore_valu_liqu = tore_valu_liqu - 10, tore_paid_valu ="
            " tore_paid_valu + 10 WHERE tore_pkey = $1");
}

// Sends the six statements of one title movement; the connection must have been through
// prepare_bare and be inside a transaction, or the locks end with each statement. The sequence
// number read from the table isn't used: the caller's `seq` decides it and must differ for each
// movement of a title. Adding 100 keeps it at three digits and clear of the fixture's 001, so T7
// with seq 1 gets the key T7101.
void bare_title_movement(bench_support::BareConnection& b, const std::string& title,
                         const char* code, int seq) {
  const std::string s = std::to_string(100 + seq);
  PQclear(b.exec("code", {code}, PGRES_TUPLES_OK));
  PQclear(b.exec("title", {title.c_str()}, PGRES_TUPLES_OK));
  PQclear(b.exec("lock", {title.c_str()}, PGRES_TUPLES_OK));
  PQclear(b.exec("seq", {title.c_str()}, PGRES_TUPLES_OK));
  PQclear(b.exec("insert", {title.c_str(), s.c_str(), code}, PGRES_COMMAND_OK));
  PQclear(b.exec("update", {title.c_str()}, PGRES_COMMAND_OK));
}

void bare_bank_movement(bench_support::BareConnection& b, const std::string& account) {
  // Runs on across accounts and cases, never restarting within the process, because the committed
  // rows stay in the table and a repeated number on the same account would repeat a key.
  static int counter = 0;
  const std::string s = std::to_string(++counter);
  PQclear(b.exec("lock", {account.c_str()}, PGRES_TUPLES_OK));
  PQclear(b.exec("bseq", {account.c_str()}, PGRES_TUPLES_OK));
  PQclear(b.exec("saldo", {account.c_str()}, PGRES_TUPLES_OK));
  PQclear(b.exec("bank", {account.c_str(), s.c_str()}, PGRES_COMMAND_OK));
  PQclear(b.exec("later", {account.c_str()}, PGRES_TUPLES_OK));
}

// --- 24 slots and 3 adjustments -------------------------------------------------------------

// Times the desk's posting (cmdBaixar) of a desk prepared, untimed, by `prepare`.
template <class Prepare>
void time_posting(benchmark::State& state, Prepare prepare) {
  Fixture& f = fixture();
  bench_support::Percentile p95;
  std::int64_t statements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Opening the form and typing the values happen while the timer is paused. The callback must
    // return a desk made by open_desk, which is the one unloaded at the end.
    frmFinance_Baixa& d = prepare(f);
    state.ResumeTiming();
    const std::int64_t before = Session().Connection().statements_run();
    p95.start();
    d.cmdBaixar_Click();
    p95.stop();
    // Overwritten by each posting, so the counter shows the last one's statements and not an
    // average.
    statements = Session().Connection().statements_run() - before;
    // A posting refused by the form would otherwise pass for a very fast one.
    if (!d.Sucess()) state.SkipWithError("not posted");
  }
  state.counters["statements"] = static_cast<double>(statements);
  p95.report(state);
  Forms().unload<frmFinance_Baixa>();
}

void BM_Post24Slots(benchmark::State& state) {
  time_posting(state, [](Fixture& f) -> frmFinance_Baixa& {
    // The amounts must balance for the desk to settle the title: 1000 + 10 interest + 2 fine - 12
    // discount leaves 1000 to pay.
    frmFinance_Baixa& d = open_desk({f.take()});
    d.txtJuros.SetText("10");
    d.txtMulta.SetText("2");
    d.txtDesconto.SetText("12");
    for (int i = 0; i < frmFinance_Baixa::kSlots; ++i) d.txtBanco[i]->SetText("40");
    // The last slot covers the rest: 23 slots of 40 make 920, and 80 more reach the 1000 due.
    d.txtBanco[23]->SetText("80");
    return d;
  });
}
BENCHMARK(BM_Post24Slots)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_Post24Slots_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::BareConnection b(g_params);
  prepare_bare(b);
  bench_support::Percentile p95;
  for (auto _ : state) {
    const std::string title = f.take();
    p95.start();
    b.command("BEGIN");
    // Numbers the title's 27 movements, 3 adjustments and 24 payments, which become the sequences
    // 101 to 127.
    int seq = 0;
    for (const char* code : {"010004", "010005", "010008"})
      bare_title_movement(b, title, code, ++seq);
    // Each slot costs five bank statements and six title statements. With the three adjustments
    // that makes 3 * 6 + 24 * 11 = 282 statements inside one transaction.
    for (int i = 1; i <= 24; ++i) {
      bare_bank_movement(b, "ACC" + std::string(i < 10 ? "0" : "") + std::to_string(i));
      bare_title_movement(b, title, "010002", ++seq);
    }
    b.command("COMMIT");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Post24Slots_Bare)->Iterations(50)->Unit(benchmark::kMillisecond);

// --- grouping 100 titles ---------------------------------------------------------------------

void BM_Group100(benchmark::State& state) {
  time_posting(state, [](Fixture& f) -> frmFinance_Baixa& {
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back(f.take());
    frmFinance_Baixa& d = open_desk(keys);
    // The whole group is paid through the first slot: 100 titles of 1000 each.
    d.txtBanco[0]->SetText("100000");
    return d;
  });
}
BENCHMARK(BM_Group100)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_Group100_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::BareConnection b(g_params);
  prepare_bare(b);
  b.prepare("link",
            "INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey, rere_old__tore_fkey,"
            " rere_regi_date) VALUES ($1, $2, now())");
  b.prepare("new",
            "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb, tore_valu,"
            " tore_valu_liqu) VALUES ($1, '01000001', 'TÍTULO AGRUPADO', 100000, 100000)");
  bench_support::Percentile p95;
  int round = 0;
  for (auto _ : state) {
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back(f.take());
    const std::string grouped = "G" + std::to_string(++round);
    p95.start();
    b.command("BEGIN");
    // Every old title is closed by a renegotiation movement before the new title appears. Each has
    // a key of its own, so they can all use sequence 1.
    for (const std::string& k : keys) bare_title_movement(b, k, "010007", 1);
    // The grouped title has to be in the table before its movements, whose row lock and update
    // would otherwise find nothing.
    PQclear(b.exec("new", {grouped.c_str()}, PGRES_COMMAND_OK));
    bare_title_movement(b, grouped, "010001", 0);
    for (const std::string& k : keys)
      PQclear(b.exec("link", {grouped.c_str(), k.c_str()}, PGRES_COMMAND_OK));
    bare_bank_movement(b, "ACC01");
    // Sequence 2 keeps this payment's key apart from the issue movement above: G1102 against
    // G1100.
    bare_title_movement(b, grouped, "010002", 2);
    b.command("COMMIT");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Group100_Bare)->Iterations(30)->Unit(benchmark::kMillisecond);

// --- two workstations on disjoint accounts ----------------------------------------------------

// One workstation's posting: 24 bank movements on its own account, each with its title
// movement, committed.
void post_on(db::Connection& c, const std::string& account, const std::string& title) {
  finance::Cls_FinanceMoviment fm(c);
  c.begin_transaction();
  for (int i = 0; i < 24; ++i) {
    finance::BankMovement b;
    b.bConciliado = true;
    b.sBacc_Fkey = account;
    b.sDataBase = vb::DateTime::from_parts(2026, 3, 10);
    b.cValor = vb::Currency::from_units(10);
    finance::TitleMovement m;
    m.MovimentType = 2;
    m.FinanceCode = "010002";
    m.AccountPkey = title;
    m.Value = vb::Currency::from_units(10);
    m.DateOperation = vb::DateTime::from_parts(2026, 3, 10);
    // The bank movement goes first and is handed m.BankMovimentPkey, the field through which the
    // title movement then refers to it.
    fm.Add_Bank_Moviment(b, m.BankMovimentPkey);
    fm.Add_Account_Moviment(m, false);
  }
  // One commit per title, after 24 payments of 10, so 240 of the title's 1000 is settled.
  c.commit();
}

// Each case on accounts of its own, none of them used before, with fresh statistics. Every
// workstation is a process of its own with its own connection, as on the desktops.
void workstations(benchmark::State& state, const std::vector<std::string>& accounts) {
  Fixture& f = fixture();
  // The earlier posting cases have added rows to this table since the fixture analysed it, and the
  // planner should know of them.
  Session().Connection().execute("ANALYZE Bank_Account_Moviment");
  const int count = static_cast<int>(accounts.size());
  constexpr int kRounds = 4;
  for (auto _ : state) {
    std::vector<std::vector<std::string>> titles(count);
    // The titles are drawn before the fork, because each child gets its own copy of the counter
    // and two children would otherwise draw the same titles.
    for (int w = 0; w < count; ++w)
      for (int r = 0; r < kRounds; ++r) titles[w].push_back(f.take());
    std::vector<pid_t> children;
    for (int w = 0; w < count; ++w) {
      const pid_t pid = fork();
      if (pid == 0) {
        // A libpq connection can't be shared across a fork, since both processes would write to
        // the same socket, so the child opens its own and leaves the inherited one alone.
        db::Connection c(g_params);
        for (const std::string& t : titles[w]) post_on(c, accounts[w], t);
        // Ends the child without running static destructors or exit handlers, which would act on
        // the host and the session's connection copied from the parent. Status 0 is reached only
        // after every posting of this workstation has returned.
        _exit(0);
      }
      children.push_back(pid);
    }
    for (pid_t pid : children) {
      int status = 0;
      waitpid(pid, &status, 0);
      // Covers both a child killed by a signal and one that ended with another status.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("posting failed");
    }
  }
  // An item is one committed title: 3 iterations give 12 for the single workstation and 24 for the
  // pair, so equal elapsed times would mean twice the throughput.
  state.SetItemsProcessed(state.iterations() * count * kRounds);
}

void BM_Workstations_Single(benchmark::State& state) { workstations(state, {"S1"}); }
// The parent spends its time waiting, so its own CPU time says nothing about the children's work
// and the rate has to rest on elapsed time.
BENCHMARK(BM_Workstations_Single)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
void BM_Workstations_Pair(benchmark::State& state) { workstations(state, {"P1", "P2"}); }
BENCHMARK(BM_Workstations_Pair)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
