// The payment-term register's save: a term of 12 instalments and 3 series discounts saved
// through the store (header update, the plan's deletes and inserts, one transaction) against
// the same bare statements in one transaction with nothing around them: goal within 1.2x.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "registers/finance/installmenting_store.h"

namespace {

constexpr const char* kKey = "010001";
constexpr int kInstalments = 12;
const char* const kSeries[] = {"1", "2", "3"};

struct Fixture {
  ui_test::TestHost host;
  registers::PaymentTerm term;

  Fixture() {
    bench_support::use_database(bench_support::new_database());
    Session().CompanyCode = "01";
    Session().UserKey = "0000000001";
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name) VALUES ('1', 'UM'), ('2', 'DOIS'),"
        " ('3', 'TRES');"
        "INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc)"
        " SELECT '01' || lpad(n::text, 4, '0'), lpad(n::text, 4, '0'), 'Termo ' || n"
        " FROM generate_series(2, 2000) n;"
        "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
        " tald_perc) SELECT '01' || lpad(n::text, 4, '0') || lpad(s::text, 2, '0'),"
        " '01' || lpad(n::text, 4, '0'), lpad(s::text, 2, '0'), 30 * s, 25"
        " FROM generate_series(2, 2000) n, generate_series(1, 4) s;"
        "ANALYZE Installmenting_Day;");
    term.code = "1";
    term.desc = "12 PARCELAS";
    for (int i = 1; i <= kInstalments; ++i) {
      term.days.push_back(
          {std::to_string(30 * i), i == kInstalments ? "8,37" : "8,33", "0", false, false});
    }
    for (const char* s : kSeries) term.series.push_back({s, "", "5"});
    registers::InstallmentingStore().save("", term);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_SaveTerm_BareStatements(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    Marn_Generic::TransactionScope tx("bench");
    c.execute(
        "UPDATE Installmenting SET tall_desc = $1, tall_regi_date = CURRENT_DATE"
        " WHERE tall_pkey = $2",
        {db::Value(f.term.desc), db::Value(kKey)});
    c.execute("DELETE FROM Installmenting_Day WHERE tald_tall_fkey = $1", {db::Value(kKey)});
    for (int i = 1; i <= kInstalments; ++i) {
      const std::string sequ = (i < 10 ? "0" : "") + std::to_string(i);
      c.execute(
          "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
          " tald_perc, tald_incr, tald_ipi, tald_icms_st)"
          " VALUES ($1, $2, $3, $4::numeric, $5::numeric, $6::numeric, $7, $8)",
          {db::Value(std::string(kKey) + sequ), db::Value(kKey), db::Value(sequ),
           db::Value(std::to_string(30 * i)), db::Value("8.33"), db::Value("0"), db::Value(0),
           db::Value(0)});
    }
    c.execute("DELETE FROM Installmenting_Fiscal_Series WHERE tase_tall_fkey = $1",
              {db::Value(kKey)});
    for (const char* s : kSeries) {
      c.execute(
          "INSERT INTO Installmenting_Fiscal_Series (tase_tall_fkey, tase_seri_fkey,"
          " tase_discount) VALUES ($1, $2, $3::numeric)",
          {db::Value(kKey), db::Value(s), db::Value("5")});
    }
    tx.commit();
  }
}
BENCHMARK(BM_SaveTerm_BareStatements)->Unit(benchmark::kMicrosecond);

void BM_SaveTerm_Store(benchmark::State& state) {
  Fixture& f = fixture();
  registers::InstallmentingStore store;
  for (auto _ : state) {
    if (!store.save(kKey, f.term)) state.SkipWithError("save failed");
  }
  state.counters["instalments"] = static_cast<double>(f.term.days.size());
}
BENCHMARK(BM_SaveTerm_Store)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
