// The title forms' goals, each a ratio of two cases of one run, the baseline being the same
// statements prepared through libpq:
// - loading a payable with 200 movements into its form (VoqLoad), and the same reads through
//   the store alone: 2x; and building its 200-row movement grid headless: under 200 ms (p95);
// - the duplicate warning's look-up over 1,000,000 payables against the bare indexed query:
//   1.2x;
// - saving a new payable with two shares and its SISPAG row: 1.5x.
// Saving cases run inside a transaction that is rolled back, so each iteration sees the same rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/titles/title_store.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"

namespace {

// Set by the Fixture constructor and read by the bare cases when they connect, so fixture() has to
// come first in each of them.
db::ConnectionParams g_params;
// The seed script repeats this key as a literal in the title, its shares and its movements.
// Changing one without the other leaves the load cases with no title to find.
constexpr const char* kTitle = "EMPRE2026000001";

// Seeds one detailed title for the load cases and a million plain ones for the look-up. They share
// a table, so the single title is also found by key among a million others.
struct Fixture {
  Fixture() {
    g_params = bench_support::finance_database();
    db::Connection& c = Session().Connection();
    c.execute_script(bench_support::kIssueAndSettlementTypes);
    // Payable n has supplier n % 1000, document NF n, a due date n % 2000 days after 1 January
    // 2020 and the value 100 + n % 500. The duplicate cases rebuild these from n, so the formulas
    // must change together. The title loaded has 200 movements: the first has type 010001 and the
    // other 199 have 010002, and the 100 even ones point to bank movement BM1, so the joins meet
    // both matched and unmatched rows.
    c.execute_script(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000012', '000012',"
        " 'FORNECEDOR');"
        "INSERT INTO cash_flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES"
        " ('0100100010', '00010', 'DESPESAS', 'D');"
        "INSERT INTO Account (acco_pkey, acco_code, acco_desc, acco_default) VALUES"
        " ('01001001', '001', 'ADMINISTRATIVO', 1), ('01001002', '002', 'COMERCIAL', 0);"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_code, bacc_bank_code) VALUES ('B1', '1', '341');"
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_refe, bamo_hist)"
        " VALUES ('BM1', 'B1', '2026-03-10', 'BAIXA');"
        // 1,000,000 payables of 1,000 suppliers, the one loaded among them.
        "INSERT INTO Account_ToPay (topa_pkey, topa_dist_fkey, topa_docu_numb, topa_due__date,"
        " topa_valu, topa_valu_liqu, topa_disc_valu, topa_othe_tax__valu, topa_paid_valu,"
        " topa_sequ, topa_prin_date, topa_orig_due__date, topa_site, topa_cafl_fkey,"
        " topa_mofi_fkey, topa_auditado) SELECT 'P' || n, '01' || lpad((n % 1000)::text, 6, '0'),"
        " 'NF ' || n, timestamp '2020-01-01' + (n % 2000) * interval '1 day', 100 + n % 500,"
        " 100, 0, 0, 0, '0001', timestamp '2020-01-01', timestamp '2020-01-01', '001',"
        " '0100100010', '010001', 0 FROM generate_series(1, 1000000) n;"
        "INSERT INTO Account_ToPay (topa_pkey, topa_dist_fkey, topa_docu_numb, topa_due__date,"
        " topa_valu, topa_valu_liqu, topa_disc_valu, topa_othe_tax__valu, topa_paid_valu,"
        " topa_sequ, topa_prin_date, topa_orig_due__date, topa_site, topa_cafl_fkey,"
        " topa_mofi_fkey, topa_auditado) VALUES ('EMPRE2026000001', '01000012', 'NF 1',"
        " '2026-03-20', 10000, 0, 0, 0, 10000, '0001', '2026-03-10', '2026-03-20', '001',"
        " '0100100010', '010001', 0);"
        "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
        " toac_percent) VALUES ('S1', 'EMPRE2026000001', '01001001', 60),"
        " ('S2', 'EMPRE2026000001', '01001002', 40);"
        "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_topa_fkey, pamo_sequ, pamo_movi_date,"
        " pamo_mofi_fkey, pamo_mofi_desc, pamo_valu, pamo_bamo_fkey, pamo_lote, pamo_memo,"
        " pamo_regi_date) SELECT 'EMPRE2026000001' || lpad(n::text, 3, '0'),"
        " 'EMPRE2026000001', lpad(n::text, 3, '0'), timestamp '2026-03-10', CASE WHEN n = 1 THEN"
        " '010001' ELSE '010002' END, 'MOVIMENTO', 50, CASE WHEN n % 2 = 0 THEN 'BM1' END,"
        " n, 'OBS ' || n, timestamp '2026-03-10 10:00' FROM generate_series(1, 200) n;"
        "ANALYZE;");
  }
};
// Seeding a million rows happens once, on the first call. Calling this ahead of the timing loop
// keeps that cost out of the results.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// --- loading a title with 200 movements ------------------------------------------------------

void BM_LoadTitle(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  // The form is fetched and loaded once. Only VoqLoad repeats in the loop, so the figure is that
  // of loading a title into a form that is already open.
  frmAccount_ToPay& f = Forms().get<frmAccount_ToPay>();
  f.Load();
  // The key tells the form which title to read, so it is set before the first VoqLoad.
  f.SetCurrentKey(kTitle);
  f.SetUpdatable(true);
  for (auto _ : state)
    if (!f.VoqLoad()) state.SkipWithError("not loaded");
  Forms().unload<frmAccount_ToPay>();
}
BENCHMARK(BM_LoadTitle)->Unit(benchmark::kMillisecond);

// The same load's reads through the store alone, without filling the screen.
void BM_LoadTitle_Reads(benchmark::State& state) {
  // Calls the store functions one after another, with no form involved. The difference from
  // BM_LoadTitle is the cost of filling the screen.
  fixture();
  for (auto _ : state) {
    const auto row = finance::titles::load_title(1, kTitle);
    if (!row) state.SkipWithError("not loaded");
    // DoNotOptimize keeps the compiler from dropping a result that nobody reads. The supplier and
    // flow keys are those of the seeded title, written out here instead of taken from row.
    benchmark::DoNotOptimize(finance::titles::supplier_name("01000012"));
    benchmark::DoNotOptimize(finance::titles::cash_flow_name(1, "0100100010"));
    benchmark::DoNotOptimize(finance::titles::payment_type_name(""));
    benchmark::DoNotOptimize(finance::titles::cost_centre_shares(kTitle));
    benchmark::DoNotOptimize(finance::titles::movements(1, kTitle));
  }
}
BENCHMARK(BM_LoadTitle_Reads)->Unit(benchmark::kMillisecond);

// The baseline for both load cases: the same six look-ups over a plain connection. Statements are
// prepared ahead of the loop, so parsing them is not timed.
void BM_LoadTitle_Bare(benchmark::State& state) {
  fixture();
  bench_support::BareConnection b(g_params);
  b.prepare("title", "SELECT * FROM Account_ToPay WHERE topa_pkey = $1");
  b.prepare("supplier", "SELECT dist_desc FROM distributor WHERE dist_pkey = $1");
  b.prepare("flow",
            "SELECT cafl_desc FROM cash_flow WHERE cafl_pkey = $1 AND cafl_natu = 'D' AND"
            " COALESCE(cafl_inativo::int, 0) = 0");
  b.prepare("payment", "SELECT acpa_nome FROM account_payment_type WHERE acpa_pkey = $1");
  b.prepare("shares",
            "SELECT toac_acco_fkey, toac_percent, acco_desc, acco_classificacao FROM"
            " Account_ToPay_Account INNER JOIN Account ON toac_acco_fkey = acco_pkey WHERE"
            " toac_topa_fkey = $1 ORDER BY toac_pkey");
  // The bank and payment tables are LEFT JOINed so that movements without them still appear; with
  // inner joins the 100 odd movements would be lost. The order goes by the number taken from the
  // sequence, then its text, then the key, which settles ties the same way on every run.
  b.prepare("movements",
            "SELECT pamo_pkey, pamo_movi_date, pamo_mofi_fkey, pamo_mofi_desc, pamo_valu,"
            " mofi_quit, pamo_bamo_fkey, bamo_data_refe, bacc_bank_code, bacc_code, pamo_lote,"
            " acpa_nome, pamo_memo, pamo_num_cheque, pamo_regi_date, bamo_hist FROM"
            " Account_ToPay_Moviment LEFT JOIN Bank_Account_Moviment ON pamo_bamo_fkey ="
            " bamo_pkey LEFT JOIN Bank_Account ON bamo_bacc_fkey = bacc_pkey LEFT JOIN"
            " Account_Payment_Type ON pamo_acpa_fkey = acpa_pkey INNER JOIN Moviment_Finance_Type"
            " ON pamo_mofi_fkey = mofi_pkey WHERE pamo_topa_fkey = $1 ORDER BY"
            " voq_digit_number(btrim(pamo_sequ::text)), pamo_sequ, pamo_pkey");
  // Six separate round trips, matching the store's one call per read. Merging them into a single
  // query would make the baseline cheaper than the work it stands for.
  for (auto _ : state) {
    b.exec_and_read("title", {kTitle});
    b.exec_and_read("supplier", {"01000012"});
    b.exec_and_read("flow", {"0100100010"});
    b.exec_and_read("payment", {""});
    b.exec_and_read("shares", {kTitle});
    b.exec_and_read("movements", {kTitle});
  }
}
BENCHMARK(BM_LoadTitle_Bare)->Unit(benchmark::kMillisecond);

// Times the rebuilding of the movement grid alone. The title's other fields are not loaded, as
// only the key is set beforehand.
void BM_MovementGrid200(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frmAccount_ToPay& f = Forms().get<frmAccount_ToPay>();
  f.Load();
  f.SetCurrentKey(kTitle);
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.LoadMovements();
    p95.stop();
    // Checked after the timer has stopped. The form is reused, so the count also shows that each
    // call replaces the rows: if they were appended, the second iteration would find 400.
    if (f.rptMofi.Records().Count() != 200) state.SkipWithError("rows missing");
  }
  p95.report(state);
  Forms().unload<frmAccount_ToPay>();
}
BENCHMARK(BM_MovementGrid200)->Unit(benchmark::kMillisecond);

// --- the duplicate warning over 1,000,000 payables -------------------------------------------

// The supplier of the n-th generated payable.
std::string supplier_of(long n) {
  // Pads to six digits as the seed's lpad does: n = 12 gives 01000012, and n = 1000 has remainder
  // 0 and gives 01000000.
  const std::string code = std::to_string(n % 1000);
  return "01" + std::string(6 - code.size(), '0') + code;
}

// Looks up payables that do exist, so each iteration pays for a full match and not for a quick
// miss.
void BM_DuplicateCheck(benchmark::State& state) {
  fixture();
  long i = 0;
  for (auto _ : state) {
    // Steps through the table in jumps of 7919, giving n = 1, 7920, 15839 and so on. The step
    // shares no factor with 1,000,000, so no payable repeats before all have been visited, and
    // neighbouring iterations do not land on neighbouring rows.
    const long n = 1 + (i++ * 7919) % 1000000;
    // DateSerial carries extra days into the following months, which matches the interval
    // arithmetic of the seed: n = 40 gives day 41 of January, that is 10 February 2020. For n =
    // 7920 the supplier is 01000920 and the value 520.
    const std::string key =
        finance::titles::duplicate_payable(supplier_of(n), "NF " + std::to_string(n),
                                           vb::DateSerial(2020, 1, 1 + static_cast<int>(n % 2000)),
                                           vb::Currency::from_units(100 + n % 500));
    // Every n was seeded, so an empty key means the arguments no longer agree with the seed.
    if (key.empty()) state.SkipWithError("not found");
  }
}
BENCHMARK(BM_DuplicateCheck)->Unit(benchmark::kMicrosecond);

// Sends the same search as one prepared statement, with no store code around it.
void BM_DuplicateCheck_Bare(benchmark::State& state) {
  fixture();
  bench_support::BareConnection b(g_params);
  // The due date is compared as a date, so a time of day in the column would not matter. The
  // document number is unique among the generated rows, so at most one of them matches.
  b.prepare("twin",
            "SELECT topa_pkey FROM account_topay WHERE topa_dist_fkey = $1 AND topa_docu_numb = $2"
            " AND topa_due__date::date = $3::date AND topa_valu = $4 ORDER BY topa_pkey LIMIT 1");
  // Uses the same start and step as the case above, so both visit the same payables in the same
  // order.
  long i = 0;
  for (auto _ : state) {
    const long n = 1 + (i++ * 7919) % 1000000;
    const std::string supplier = supplier_of(n);
    const std::string document = "NF " + std::to_string(n);
    // The parameters travel as text, so the date is written in year-month-day form, which
    // PostgreSQL reads the same way under any DateStyle setting.
    const std::string due = vb::Format(
        db::Value(vb::DateSerial(2020, 1, 1 + static_cast<int>(n % 2000))), "yyyy-MM-dd");
    const std::string value = std::to_string(100 + n % 500);
    // The c_str() pointers are valid only while the named strings live, which is why each value
    // has its own variable in the loop body.
    b.exec_and_read("twin", {supplier.c_str(), document.c_str(), due.c_str(), value.c_str()});
  }
}
BENCHMARK(BM_DuplicateCheck_Bare)->Unit(benchmark::kMicrosecond);

// --- saving a new payable --------------------------------------------------------------------

void BM_SaveNewPayable(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::Percentile p95;
  for (auto _ : state) {
    // The percentile starts after the transaction has begun and stops before the rollback. The
    // library's own time covers the whole loop body, so it includes both; the bare case is laid
    // out the same way.
    c.begin_transaction();
    p95.start();
    // A new object for each iteration, so the shares added in one do not carry over into the next.
    // The reference t points into fm and must not outlive it.
    finance::Cls_FinanceMoviment fm(c);
    finance::Cls_FinanceMoviment_TOPA& t = fm.Account_ToPay;
    // The two shares add up to 100 percent and use the centres seeded by the fixture.
    t.Add_Account("01001001", 60);
    t.Add_Account("01001002", 40);
    t.Filial("001");
    t.Documento = "NF 9";
    t.Descricao = "ALUGUEL";
    t.Dist_Fkey = "01000012";
    t.DataImpressao = t.DataVencimento = t.DataEmissao = "20/03/2026";
    t.ValorEmissao = vb::Currency::from_units(150);
    t.Mofi_Fkey = "010001";
    t.Stde_Fkey = "2";
    t.NumeroParcela = "0001";
    t.Cash_Flow_Fkey = "0100100010";
    finance::titles::SispagRow sispag;
    sispag.type_id = "1";
    std::string key;
    // A refused save would leave out most of the writing, so it is reported as an error and not
    // counted as a fast run.
    if (!finance::titles::save_payable(fm, key, sispag)) state.SkipWithError("refused");
    p95.stop();
    c.rollback();
  }
  p95.report(state);
}
BENCHMARK(BM_SaveNewPayable)->Unit(benchmark::kMillisecond);

// Replays the steps of a save as twelve prepared statements, from the checks and locks to the
// writes.
void BM_SaveNewPayable_Bare(benchmark::State& state) {
  fixture();
  bench_support::BareConnection b(g_params);
  b.prepare("code", "SELECT 1 FROM Moviment_Finance_Type WHERE mofi_pkey = $1");
  // The advisory lock is held until the transaction ends, so two sessions cannot both read the
  // highest number before either has inserted. It has to come before the query for the next
  // number, and the ROLLBACK releases it.
  b.prepare("lock", "SELECT pg_advisory_xact_lock(2, hashtext($1))");
  // Takes the highest numeric code of one entity and year, passing over codes without a number.
  // The bare case pays for the query but ignores its result, as the insert uses a fixed code.
  b.prepare("next",
            "SELECT floor(voq_digit_number(btrim(topa_code::text)))::bigint AS n FROM"
            " Account_ToPay WHERE topa_ente = $1 AND topa_year = $2 AND"
            " voq_digit_number(btrim(topa_code::text)) IS NOT NULL ORDER BY"
            " voq_digit_number(btrim(topa_code::text)) DESC LIMIT 1");
  b.prepare("employee", "SELECT cuse_empl_fkey FROM VOQ_User WHERE cuse_pkey = $1");
  // The title starts with both values at zero. The later UPDATE adds 150 to each, so running the
  // two in the other order would change no row.
  b.prepare("insert",
            "INSERT INTO Account_ToPay (topa_pkey, topa_ente, topa_year, topa_code,"
            " topa_mofi_fkey, topa_regi_date, topa_orig_due__date, topa_valu, topa_valu_liqu,"
            " topa_site, topa_docu_numb, topa_desc, topa_dist_fkey, topa_prin_date,"
            " topa_due__date, topa_cafl_fkey, topa_stat, topa_sequ) VALUES ($1, '01', 2026,"
            " '000002', '010001', now(), now(), 0, 0, '001', 'NF 9', 'ALUGUEL', '01000012',"
            " now(), now(), '0100100010', '2', '0001')");
  // The row key joins the title and the centre, so the two shares of one title get different keys:
  // NEW101001001 and NEW101001002.
  b.prepare("share",
            "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
            " toac_percent) VALUES ($1 || $2, $1, $2, 50)");
  b.prepare("title_lock", "SELECT 1 FROM Account_ToPay WHERE topa_pkey = $1 FOR UPDATE");
  b.prepare("movement",
            "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_topa_fkey, pamo_sequ,"
            " pamo_mofi_fkey, pamo_valu, pamo_movi_date) VALUES ($1 || '001', $1, '001',"
            " '010001', 150, now())");
  b.prepare("values",
            "UPDATE Account_ToPay SET topa_valu = topa_valu + 150, topa_valu_liqu ="
            " topa_valu_liqu + 150 WHERE topa_pkey = $1");
  // Deleting before inserting lets the same pair of statements serve a title that already has such
  // a row. For a new title the DELETE removes nothing but still costs a round trip.
  b.prepare("sispag_delete", "DELETE FROM Account_ToPay_Sispag WHERE topsp_topa_fkey = $1");
  b.prepare("sispag",
            "INSERT INTO Account_ToPay_Sispag (topsp_topa_fkey, topsp_cnstp_id) VALUES ($1, 1)");
  bench_support::Percentile p95;
  for (auto _ : state) {
    b.command("BEGIN");
    p95.start();
    PQclear(b.exec("code", {"010001"}, PGRES_TUPLES_OK));
    PQclear(b.exec("lock", {"topa"}, PGRES_TUPLES_OK));
    PQclear(b.exec("next", {"01", "2026"}, PGRES_TUPLES_OK));
    PQclear(b.exec("employee", {"0000000001"}, PGRES_TUPLES_OK));
    // The key NEW1 is the same in each iteration. That works only because the ROLLBACK removes the
    // row before the next insert.
    PQclear(b.exec("insert", {"NEW1"}, PGRES_COMMAND_OK));
    PQclear(b.exec("share", {"NEW1", "01001001"}, PGRES_COMMAND_OK));
    PQclear(b.exec("share", {"NEW1", "01001002"}, PGRES_COMMAND_OK));
    // Locks the title before its movement and values are written, so another session cannot change
    // the totals in between.
    PQclear(b.exec("title_lock", {"NEW1"}, PGRES_TUPLES_OK));
    PQclear(b.exec("movement", {"NEW1"}, PGRES_COMMAND_OK));
    PQclear(b.exec("values", {"NEW1"}, PGRES_COMMAND_OK));
    PQclear(b.exec("sispag_delete", {"NEW1"}, PGRES_COMMAND_OK));
    PQclear(b.exec("sispag", {"NEW1"}, PGRES_COMMAND_OK));
    p95.stop();
    b.command("ROLLBACK");
  }
  p95.report(state);
}
BENCHMARK(BM_SaveNewPayable_Bare)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
