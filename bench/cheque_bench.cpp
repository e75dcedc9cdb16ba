// The cheque register's goals, each a ratio of two cases of one run:
// - the cheque console's list of 5,000 cheques, no row limit, with each one's custody balance
//   (none passed on, so no payee is looked up), against one set-based query of the same list
//   and balances prepared through libpq: 2x, p95 under 2 s;
// - the reversal of a settlement batch of 10 receivables paid by one cheque, against the same
//   INSERTs and UPDATEs prepared through libpq in one transaction: 2x.
// Every writing case runs inside a transaction that is rolled back.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "finance/cheques/cheque_register_store.h"
#include "finance/cheques/cheque_trace.h"
#include "platform/db/connection.h"

namespace {

// Times two cheque register operations, console_rows and reverse_settlement, each beside
// hand-written SQL that does comparable work on the same seeded database. The first benchmark to
// run calls fixture(), which fills the database and stores its parameters in g_params, so a
// connection opened from g_params has to come after that call. The register works through the
// session's connection, the comparison through a second one. The list case only reads and both
// halves of the reversal roll back, so either case can run alone or first.
db::ConnectionParams g_params;

// Seeds rows whose results can be worked out by hand. Cheque n is worth 100 + n and has one
// positive movement in CUST, so its custody balance is 1. Registration dates repeat every 300
// cheques: n = 1 and n = 301 both fall on 2026-01-02. Movement MB is 1000, ten titles at 100 each.
// The closing ANALYZE gives the planner statistics on the freshly loaded tables before anything is
// timed.
struct Fixture {
  Fixture() {
    g_params = bench_support::finance_database();
    db::Connection& c = Session().Connection();
    c.execute_script(bench_support::kIssueAndSettlementTypes);
    c.execute_script(
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
        " mofi_gera_banco) VALUES ('010099', '0099', 'ESTORNO', 0, 1, 0, 0, true, 1, true);"
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01237', '237', 'BRADESCO');"
        "INSERT INTO Bank_Account (bacc_pkey, bacc_code, bacc_apenas_cheque) VALUES"
        " ('CUST', 'C', 1), ('BANK', 'B', 0);"
        // 5,000 cheques, each received into custody by its own bank movement.
        "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_agenc, chec_docu_numb, chec_sacado,"
        " chec_valo, chec_stat, chec_regi_date, chec_cred_date) SELECT '##' || lpad(n::text, 23,"
        " '0'), '01237', '1234', n::text, 'SACADO ' || n, 100 + n, 'AD', timestamp '2026-01-01' +"
        " (n % 300) * interval '1 day', timestamp '2026-02-01' FROM generate_series(1, 5000) n;"
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu, bamo_data_refe,"
        " bamo_data_regi) SELECT 'M' || n, 'CUST', 100 + n, timestamp '2026-01-01', timestamp"
        " '2026-01-01' FROM generate_series(1, 5000) n;"
        "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey,"
        " bach_chec_estorno) SELECT 'M' || n, '##' || lpad(n::text, 23, '0'), false FROM"
        " generate_series(1, 5000) n;"
        // The batch: ten receivables settled by one bank movement carrying a cheque of 10,000.
        "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_docu_numb, chec_valo, chec_stat)"
        " VALUES ('#BATCH', '01237', 'B', 10000, 'CP');"
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu, bamo_data_refe,"
        " bamo_data_regi, bamo_hist) VALUES ('MB', 'BANK', 1000, timestamp '2026-01-01',"
        " timestamp '2026-01-01', 'LOTE');"
        "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey,"
        " bach_chec_estorno) VALUES ('MB', '#BATCH', false);"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_valu, tore_valu_liqu, tore_paid_valu)"
        " SELECT 'T' || n, 100, 0, 100 FROM generate_series(1, 10) n;"
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_sequ,"
        " remo_mofi_fkey, remo_valu, remo_bamo_fkey, remo_lote) SELECT 'R' || n, 'T' || n, '001',"
        " '010002', 100, 'MB', '77' FROM generate_series(1, 10) n;"
        "ANALYZE;");
  }
};
// The local static is built on the first call, so the database is filled once, and only when a
// benchmark really runs.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_ConsoleRows(benchmark::State& state) {
  fixture();
  // The subquery counts movements, not amounts: plus 1 into an account with bacc_apenas_cheque =
  // 1, minus 1 out of it. #BATCH moved only through BANK, where the flag is 0, so it has no
  // subquery row; the LEFT JOIN keeps the cheque and coalesce makes its balance 0. chec_pkey in
  // the ORDER BY settles the many ties on the registration date.
  const std::string set_based =
      "SELECT c.chec_pkey, b.bank_desc, c.chec_agenc, c.chec_docu_numb, c.chec_sacado,"
      " c.chec_cred_date, c.chec_stat, c.chec_valo, a.acer_docu_numb, coalesce(s.custody, 0)"
      " FROM Checks c LEFT JOIN Acerto_Financeiro a ON a.acer_pkey = c.chec_acer_fkey JOIN Bank b"
      " ON b.bank_pkey = c.chec_bank_fkey LEFT JOIN (SELECT l.bach_chec_fkey, sum(CASE WHEN"
      " m.bamo_valu > 0 THEN 1 WHEN m.bamo_valu < 0 THEN -1 ELSE 0 END) AS custody FROM"
      " Bank_Account_Moviment_Checks l JOIN Bank_Account_Moviment m ON m.bamo_pkey ="
      " l.bach_bamo_fkey JOIN Bank_Account ba ON ba.bacc_pkey = m.bamo_bacc_fkey WHERE"
      " ba.bacc_apenas_cheque = 1 GROUP BY l.bach_chec_fkey) s ON s.bach_chec_fkey = c.chec_pkey"
      " ORDER BY c.chec_regi_date, c.chec_pkey";
  std::size_t rows = 0;
  bench_support::measure_against_statement(
      state, g_params, set_based, {}, [&] { rows = finance::cheques::console_rows({}).size(); });
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ConsoleRows)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReverseBatch(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection b(g_params);
  b.prepare("bank",
            "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu,"
            " bamo_data_refe, bamo_data_bank, bamo_data_regi, bamo_hist, bamo_conc,"
            " bamo_mov_estornado_bamo_fkey) VALUES ($1, 'BANK', -100, now(), now(), now(),"
            " '**ESTORNO BAIXA: LOTE', 1, 'MB')");
  b.prepare("link",
            "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey,"
            " bach_chec_estorno) VALUES ($1, '#BATCH', true)");
  // $1 serves twice: 'RV3' makes the key 'RV3X' and points the row at bank movement 'RV3', which
  // is therefore inserted first. $3 names the settlement being reversed.
  b.prepare("title",
            "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_sequ,"
            " remo_mofi_fkey, remo_valu, remo_bamo_fkey, remo_lote, remo_mov_estornado_remo_fkey)"
            " VALUES ($1 || 'X', $2, '002', '010099', 100, $1, '78', $3)");
  b.prepare("update",
            "UPDATE Account_ToReceive SET tore_valu_liqu = tore_valu_liqu + 100, tore_paid_valu ="
            " tore_paid_valu - 100 WHERE tore_pkey = $1");
  b.prepare("status", "UPDATE Checks SET chec_stat = 'CP' WHERE chec_pkey = '#BATCH'");
  const vb::DateTime when = vb::DateTime::from_parts(2026, 3, 10, 10, 0, 0);
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        // Only R1 is named, together with the lot '77' that all ten settlements carry.
        // SkipWithError records the failure and returns, so the rollback below still runs.
        if (finance::cheques::reverse_settlement("#BATCH", {"MB", "R1", 2, "77"}, "010099", when) !=
            finance::cheques::ReversalOutcome::Reversed)
          state.SkipWithError("not reversed");
        // Makes the batch reversible again for the next pass and frees its row locks; the bare
        // half updates the same titles on another connection and would otherwise wait for them.
        c.rollback();
      },
      [&] {
        b.command("BEGIN");
        // Started after BEGIN and read before ROLLBACK, so the bare time covers just the fifty
        // statements, five for each of ten titles. The ten bank rows of -100 offset MB's 1000, and
        // each title's tore_paid_valu goes from 100 to 0.
        const auto t0 = std::chrono::steady_clock::now();
        for (int n = 1; n <= 10; ++n) {
          const std::string key = "RV" + std::to_string(n), title = "T" + std::to_string(n),
                            movement = "R" + std::to_string(n);
          PQclear(b.exec("bank", {key.c_str()}, PGRES_COMMAND_OK));
          PQclear(b.exec("link", {key.c_str()}, PGRES_COMMAND_OK));
          PQclear(
              b.exec("title", {key.c_str(), title.c_str(), movement.c_str()}, PGRES_COMMAND_OK));
          PQclear(b.exec("update", {title.c_str()}, PGRES_COMMAND_OK));
          PQclear(b.exec("status", {}, PGRES_COMMAND_OK));
        }
        const double ms = bench_support::ms_since(t0);
        b.command("ROLLBACK");
        return ms;
      });
}
// With no fixed iteration count the library chooses how many passes to make, so a pass has to
// leave the data as it found it.
BENCHMARK(BM_ReverseBatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
