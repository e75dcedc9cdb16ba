// The title console's goals, each a ratio or a percentile of one run:
// - the refresh of 20,000 receivables with their 53 columns and decoration, against the bare
//   title query prepared through libpq and read whole: 1.5x, p95 under 1.5 s;
// - the marked totals and the command states after one mark click on 2,000 rows: p95 50 ms each;
// - the batch change of 500 marked payables, against the same UPDATEs prepared through libpq in
//   one transaction: 2x;
// - the classified receipt of 20 receivables grouped into one, against the same INSERTs and
//   UPDATEs prepared through libpq in one transaction: 2x;
// - the cost-centre consultation over 10,000 settled payable movements, against the same sums
//   prepared through libpq: 2x, p95 under 2 s.
// Every writing case runs inside a transaction that is rolled back.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "finance/title_console/classified_receipt.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "registers/finance/mass_change_titles.h"

namespace {

namespace tc = finance::title_console;
// Empty until the Fixture constructor fills it. The bare connections are opened with it, so a case
// calls fixture() before it builds a BareConnection.
db::ConnectionParams g_params;

// Creates the database and seeds it through the session's connection. The bare side works over a
// second connection, which sees these rows only once they are committed, so the seeding stays
// outside the transactions the cases roll back.
struct Fixture {
  Fixture() {
    g_params = bench_support::finance_database();
    db::Connection& c = Session().Connection();
    c.execute_script(bench_support::kIssueAndSettlementTypes);
    // The rows are generated from n, so the cases can compute keys and values instead of looking
    // them up. Receivable n belongs to customer n % 200 + 1 and is worth 100 + n % 50: R000001
    // goes to customer 01000002 at 101. Every third receivable has position 001 and the others
    // have none, as the CASE has no ELSE. The closing ANALYZE gives the planner statistics before
    // anything is timed.
    c.execute_script(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_liquid,"
        " mofi_quit, mofi_renegociacao) VALUES ('010005', '0005', 'RECEB', -1, true, 0),"
        " ('010007', '0007', 'AGRUPA', -1, true, 1);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) SELECT '01' ||"
        " lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'CLIENTE ' || n, 'C' || n FROM"
        " generate_series(1, 200) n;"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000001', '000001',"
        " 'FORNECEDOR');"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_code, cafl_desc, cafl_natu) VALUES ('01001000001',"
        " '000001', 'DESPESAS', 'D'), ('01001000002', '000002', 'RECEITAS', 'I');"
        "INSERT INTO Account_Position (acpo_pkey, acpo_desc, acpo_color) VALUES ('001', 'BANCO',"
        " 255), ('002', 'CARTEIRA', 65280);"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_docu_numb, tore_cust_fkey, tore_cafl_fkey,"
        " tore_acpo_fkey, tore_prin_date, tore_due__date, tore_valu, tore_valu_liqu,"
        " tore_paid_valu, tore_site) SELECT 'R' || lpad(n::text, 6, '0'), 'DOC' || n, '01' ||"
        " lpad((n % 200 + 1)::text, 6, '0'), '01001000002', CASE WHEN n % 3 = 0 THEN '001' END,"
        " timestamp '2026-01-01' + (n % 60) * interval '1 day', timestamp '2026-02-01' + (n % 90)"
        " * interval '1 day', 100 + n % 50, 100 + n % 50, 0, '001' FROM generate_series(1, 20000)"
        " n;"
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_sequ,"
        " remo_mofi_fkey, remo_valu, remo_movi_date) SELECT 'E' || n, 'R' || lpad(n::text, 6,"
        " '0'), '001', '010001', 100 + n % 50, timestamp '2026-01-01' FROM generate_series(1,"
        " 20000) n;"
        "INSERT INTO Account_ToPay (topa_pkey, topa_docu_numb, topa_dist_fkey, topa_cafl_fkey,"
        " topa_prin_date, topa_due__date, topa_valu, topa_valu_liqu, topa_paid_valu) SELECT 'P' ||"
        " lpad(n::text, 6, '0'), 'PAG' || n, '01000001', '01001000001', timestamp '2026-01-01',"
        " timestamp '2026-02-01', 50, 50, 0 FROM generate_series(1, 500) n;"
        "ANALYZE;");
  }
};
// The static is built on the first call and kept for the whole process, so the cases share one
// database. A case that left its changes behind would alter what the later ones measure.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// The console listing the receivables (the period filter off).
frmAccount_Maintenance_New& console(int nature) {
  // The reference points to an instance held by Forms(), not by this function. It stays there
  // after the return, so each caller unloads it when done. Nature 1 selects payables, and any
  // other value selects receivables.
  frmAccount_Maintenance_New& f = Forms().renew<frmAccount_Maintenance_New>();
  f.Show();
  (nature == 1 ? f.optPagar : f.optReceber).SetValue(true);
  f.dtrPeriodo.SetStartDate(std::nullopt);
  return f;
}

// Times the form's refresh click against the form's own query run bare. The gap between the two is
// what the form adds: binding, the grid records and their decoration.
void BM_Refresh20000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frmAccount_Maintenance_New& f = console(2);
  // The SQL comes from the filter of the form just set up, so both sides ask for the same rows.
  // Building it before console() has switched the period off would give the bare side a different
  // condition.
  const tc::Statement query = tc::title_query(f.Montar_Filtro(), 2);
  // The bare statement is read as the console reads it, without the server's compilation.
  bench_support::BareConnection b(g_params);
  b.command("SET jit = off");
  b.prepare("titles", query.sql);
  // The pointers in bound refer to the strings in texts. All strings are stored before the first
  // c_str() is taken, because a growing vector can move its strings and leave earlier pointers
  // dangling. Both vectors must outlive the measured lambdas.
  std::vector<std::string> texts;
  for (const db::Value& v : query.params) texts.push_back(v.text_or_empty());
  std::vector<const char*> bound;
  for (const std::string& t : texts) bound.push_back(t.c_str());
  bench_support::measure_against_bare(
      state, [&] { f.cmdRefreshGrid_Click(); },
      [&] {
        // The bare callback takes its own time and returns the milliseconds, so it can leave
        // set-up out of the figure. The other callback returns nothing.
        const auto t0 = std::chrono::steady_clock::now();
        b.exec_and_read("titles", bound);
        return bench_support::ms_since(t0);
      });
  // Read before the unload below, after which f must not be used. A count other than 20,000 shows
  // that the two sides did not read the intended set.
  state.counters["rows"] = f.rptTitulo.Records().Count();
  Forms().unload<frmAccount_Maintenance_New>();
}
BENCHMARK(BM_Refresh20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One mark click on a grid of 2,000 rows: the command states, then the marked totals.
void BM_MarkClick2000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  frmAccount_Maintenance_New& f = console(2);
  // Issued 100 to 104: 2,000 of the 20,000.
  f.cboFaixa.SetListIndex(1);
  // Values are 100 + n % 50, so 100 to 104 takes the remainders 0 to 4. Each remainder occurs 400
  // times in 20,000 rows, which gives 5 * 400 = 2,000.
  f.txtFaixa.SetText("102");
  f.txtFaixa_Variacao.SetText("2");
  f.cmdRefreshGrid_Click();
  // Two collectors, because the two steps after a click have separate goals and one joint time
  // could hide a slow one.
  bench_support::Percentile states, totals;
  int i = 0;
  const int rows = f.rptTitulo.Rows().Count();
  for (auto _ : state) {
    // With 50 iterations over 2,000 rows the index runs from 0 to 49 without wrapping, so each
    // iteration toggles a different row.
    ui::ReportRecord* r = f.rptTitulo.Rows().Row(i++ % rows).Record();
    // The toggle happens before either timer starts, so the percentiles cover the form's reaction
    // and not the change of the check box itself.
    r->Item(0).SetChecked(!r->Item(0).Checked());
    states.start();
    f.Atualizar_Comandos();
    states.stop();
    totals.start();
    f.Totalizar_Marcados();
    totals.stop();
  }
  state.counters["rows"] = rows;
  // Each report() writes its result to the same p95_ms counter. The states figure is therefore
  // copied to its own name before the totals report overwrites it; reporting both first would give
  // two equal numbers. At the end p95_ms still holds the totals figure.
  states.report(state);
  state.counters["states_p95_ms"] = state.counters["p95_ms"];
  totals.report(state);
  state.counters["totals_p95_ms"] = state.counters["p95_ms"];
  Forms().unload<frmAccount_Maintenance_New>();
}
BENCHMARK(BM_MarkClick2000)->Unit(benchmark::kMillisecond)->Iterations(50);

// Applies one change to the 500 seeded payables through the register code, then sends one prepared
// UPDATE per key on the bare side.
void BM_BatchChange500(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  std::vector<std::string> keys;
  // Rebuilds the seeded keys by padding to six digits: 7 becomes P000007 and 500 becomes P000500.
  // The padding has to match the lpad in the seed, or the UPDATEs would find no row.
  for (int n = 1; n <= 500; ++n) {
    std::string k = std::to_string(n);
    keys.push_back("P" + std::string(6 - k.size(), '0') + k);
  }
  // Only the position and the due date are set, the same two columns the bare UPDATE writes. A
  // field added here needs its column added there for the ratio to stay fair.
  registers::mass_change::Changes changes;
  changes.position = "002";
  changes.due_date = vb::DateTime::from_parts(2026, 5, 10);
  bench_support::BareConnection b(g_params);
  b.prepare("update",
            "UPDATE Account_ToPay SET topa_acpo_fkey = '002', topa_due__date = '2026-05-10' WHERE"
            " topa_pkey = $1");
  bench_support::measure_against_bare(
      state,
      [&] {
        // The rollback also frees the row locks. The bare connection updates the same 500 rows
        // from another session and would wait on them if this transaction stayed open.
        c.begin_transaction();
        registers::mass_change::apply(changes, 1, keys);
        c.rollback();
      },
      [&] {
        b.command("BEGIN");
        // The clock starts after BEGIN and stops before ROLLBACK, so the bare figure holds the 500
        // UPDATEs alone.
        const auto t0 = std::chrono::steady_clock::now();
        for (const std::string& k : keys) PQclear(b.exec("update", {k.c_str()}, PGRES_COMMAND_OK));
        const double ms = bench_support::ms_since(t0);
        b.command("ROLLBACK");
        return ms;
      });
}
BENCHMARK(BM_BatchChange500)->Unit(benchmark::kMillisecond)->Iterations(10);

// Settles twenty receivables of one customer as a group, then replays a fixed set of statements
// for the same keys on the bare side.
void BM_ClassifiedReceipt20(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  // Twenty receivables of customer 01000002 (R000001, R000201, ...).
  std::vector<tc::ReceiptTitle> titles;
  // Sums the net values for the receipt. Keys step by 200, a multiple of 50, so each title is
  // worth 100 + 1 = 101 and the total is 2,020.
  vb::Currency total;
  for (int n = 1; n <= 20; ++n) {
    const int k = 1 + (n - 1) * 200;
    std::string s = std::to_string(k);
    // The net value is read back from the table rather than computed, so the titles handed to the
    // receipt agree with the stored rows even if the seed formula changes.
    db::Recordset rs = c.open("SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1",
                              {"R" + std::string(6 - s.size(), '0') + s});
    titles.push_back(
        {"R" + std::string(6 - s.size(), '0') + s, rs.Fields(0).Value().to_currency()});
    total += titles.back().net;
  }
  // One payment line carries the whole total, so the amount received equals the sum of the titles'
  // net values.
  finance::cheques::ClassifiedReceipt receipt{
      {{"001", "DINHEIRO", total, 0, std::nullopt}}, {}, ""};
  // Fetched once before the measurement, so looking up the codes is not part of the time of a
  // receipt.
  const tc::ReceiptCodes codes = tc::receipt_codes();
  bench_support::BareConnection b(g_params);
  b.prepare("lock", "SELECT tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1 FOR UPDATE");
  // The seeded issue movement already has sequence 001, so the grouping movement takes 002. The
  // suffix G keeps its key apart: R000201 gives R000201G.
  b.prepare("move",
            "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_sequ,"
            " remo_mofi_fkey, remo_valu, remo_movi_date) VALUES ($1 || 'G', $1, '002', '010007',"
            " 100, now())");
  b.prepare("title",
            "UPDATE Account_ToReceive SET tore_valu_liqu = 0, tore_paid_valu = tore_valu WHERE"
            " tore_pkey = $1");
  b.prepare("link",
            "INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey, rere_old__tore_fkey,"
            " rere_regi_date) VALUES ('NEW', $1, now())");
  // The amounts in these statements are literals, not the titles' 101 and 2,020. The rows are
  // rolled back and nothing reads them, so only the cost of writing them counts.
  b.prepare("new",
            "INSERT INTO Account_ToReceive (tore_pkey, tore_valu, tore_valu_liqu, tore_paid_valu)"
            " VALUES ('NEW', 2000, 0, 2000)");
  b.prepare("receipt",
            "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_sequ,"
            " remo_mofi_fkey, remo_valu, remo_movi_date) VALUES ($1, 'NEW', $2, $3, 2000, now())");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        // A refused receipt would do less work and look fast, so it marks the case as failed. The
        // rollback below still runs.
        if (!tc::receive_classified(titles, receipt, codes, std::nullopt).done)
          state.SkipWithError("not received");
        c.rollback();
      },
      [&] {
        b.command("BEGIN");
        const auto t0 = std::chrono::steady_clock::now();
        // Three statements a title make 60. The new title, its two movements and the 20 links
        // bring the group to 83.
        for (const tc::ReceiptTitle& t : titles) {
          PQclear(b.exec("lock", {t.key.c_str()}, PGRES_TUPLES_OK));
          PQclear(b.exec("move", {t.key.c_str()}, PGRES_COMMAND_OK));
          PQclear(b.exec("title", {t.key.c_str()}, PGRES_COMMAND_OK));
        }
        // The row NEW comes before the movements and links that carry its key.
        PQclear(b.exec("new", {}, PGRES_COMMAND_OK));
        PQclear(b.exec("receipt", {"NEWE", "001", "010001"}, PGRES_COMMAND_OK));
        for (const tc::ReceiptTitle& t : titles)
          PQclear(b.exec("link", {t.key.c_str()}, PGRES_COMMAND_OK));
        PQclear(b.exec("receipt", {"NEWR", "002", "010005"}, PGRES_COMMAND_OK));
        const double ms = bench_support::ms_since(t0);
        b.command("ROLLBACK");
        return ms;
      });
}
BENCHMARK(BM_ClassifiedReceipt20)->Unit(benchmark::kMillisecond)->Iterations(10);

// Compares the consultation's totals per cost centre with one grouped query over the same
// movements.
void BM_CostCentre10000(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  // The library may call this function more than once, for instance with repetitions, and the
  // inserts use fixed keys. The flag is set only after the script has succeeded, and the rows stay
  // in the database afterwards.
  static bool seeded = false;
  if (!seeded) {
    // Each payable gets two shares, 60 and 40, on centres seven apart: the first goes to CC2 and
    // CC9. Movement n falls on payable 1 + n % 500 with sequence n / 500 + 2 in whole division, so
    // each payable receives 20 movements without a repeated sequence. Sequence 001 is left free.
    // CC0 gets no share.
    c.execute_script(
        "INSERT INTO Account (acco_pkey, acco_desc, acco_classificacao, acco_classificacao_ordem)"
        " SELECT 'CC' || n, 'CENTRO ' || n, '01.' || lpad(n::text, 2, '0'), n FROM"
        " generate_series(1, 20) n;"
        "INSERT INTO Account (acco_pkey, acco_desc, acco_classificacao, acco_classificacao_ordem)"
        " VALUES ('CC0', 'RAIZ', '01', 0);"
        "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
        " toac_percent) SELECT topa_pkey || 'A', topa_pkey, 'CC' || (1 + n % 20), 60 FROM"
        " (SELECT topa_pkey, row_number() OVER (ORDER BY topa_pkey) AS n FROM Account_ToPay) t;"
        "INSERT INTO Account_ToPay_Account (toac_pkey, toac_topa_fkey, toac_acco_fkey,"
        " toac_percent) SELECT topa_pkey || 'B', topa_pkey, 'CC' || (1 + (n + 7) % 20), 40 FROM"
        " (SELECT topa_pkey, row_number() OVER (ORDER BY topa_pkey) AS n FROM Account_ToPay) t;"
        "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_topa_fkey, pamo_sequ, pamo_mofi_fkey,"
        " pamo_valu, pamo_movi_date) SELECT 'Q' || n, 'P' || lpad((1 + n % 500)::text, 6, '0'),"
        " lpad((n / 500 + 2)::text, 3, '0'), '010002', 5, timestamp '2026-03-01' + (n % 28) *"
        " interval '1 day' FROM generate_series(1, 10000) n;"
        "ANALYZE;");
    seeded = true;
  }
  const vb::DateTime from = vb::DateTime::from_parts(2026, 3, 1);
  // Both ends of the period count. The movements fall at midnight on 1 to 28 March, so all 10,000
  // lie inside it.
  const vb::DateTime to = vb::DateTime::from_parts(2026, 3, 31, 23, 59, 0);
  bench_support::BareConnection b(g_params);
  // A movement of 5 splits into 3 and 2 by its 60 and 40 shares. The LEFT JOIN with coalesce keeps
  // centres without movements at zero, so CC0 is listed and the result has 21 rows.
  b.prepare("sums",
            "SELECT acco_pkey, acco_desc, acco_classificacao, coalesce(s.total, 0) FROM Account"
            " LEFT JOIN (SELECT toac_acco_fkey, sum(round(pamo_valu * toac_percent / 100.0, 4)) AS"
            " total FROM Account_ToPay_Moviment JOIN Moviment_Finance_Type ON pamo_mofi_fkey ="
            " mofi_pkey JOIN Account_ToPay_Account ON pamo_topa_fkey = toac_topa_fkey JOIN"
            " Account_ToPay ON pamo_topa_fkey = topa_pkey WHERE mofi_quit AND pamo_movi_date"
            " BETWEEN '2026-03-01' AND '2026-03-31 23:59:00' GROUP BY toac_acco_fkey) s ON"
            " s.toac_acco_fkey = acco_pkey ORDER BY acco_classificacao_ordem, acco_pkey");
  // Holds the row count of the latest run. Storing it for the counter also makes the result of the
  // call used.
  std::size_t rows = 0;
  bench_support::measure_against_bare(
      state, [&] { rows = tc::cost_centre_totals(true, from, to).size(); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.exec_and_read("sums", {});
        return bench_support::ms_since(t0);
      });
  state.counters["centres"] = static_cast<double>(rows);
}
BENCHMARK(BM_CostCentre10000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
