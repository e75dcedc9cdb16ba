// The points statement of a beneficiary with 10,000 entries (a third earned by invoice items,
// joined to the invoice for its number) among 30,000 entries of other beneficiaries: listing it
// into the statement form (the entries query, the balance, the list filled and both balances
// shown) against the same two statements prepared through bare libpq with every value read.
// Goal: within 1.5x of the bare statements, p95 under 300 ms (counter p95_ms).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui_test/test_host.h"
#include "registers/screens/points/frmPontuacao_Extrato.h"

namespace {

constexpr int kEntries = 10000;
constexpr const char* kBeneficiary = "00007";

struct PointsFixture {
  db::ConnectionParams params;
  std::unique_ptr<bench_support::BareConnection> bare_;
  PGconn* raw = nullptr;
  ui_test::TestHost host;
  std::unique_ptr<registers::frmPontuacao_Extrato> form;

  PointsFixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    Session().CompanyCode = "01";
    Session().UserKey = "0000000001";
    Session().Computer = "BENCH";
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_code, pobe_nome)"
        " SELECT lpad(b::text, 5, '0'), lpad(b::text, 5, '0'), 'BENEFICIÁRIO ' || b"
        " FROM generate_series(1, 10) b;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb)"
        " SELECT 'NF' || n, lpad(n::text, 6, '0') FROM generate_series(1, 4000) n;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey)"
        " SELECT 'IT' || n, 'NF' || (n % 4000 + 1) FROM generate_series(1, 14000) n;"
        // The beneficiary's entries: every third one earned by an item, the others manual.
        "INSERT INTO Pontuacao_Extrato (poex_pobe_fkey, poex_data, poex_fiot_fkey,"
        " poex_historico, poex_pontuacao)"
        " SELECT '{0}', timestamp '2024-01-01' + n * interval '53 minutes',"
        " CASE WHEN n % 3 = 0 THEN 'IT' || n END,"
        " CASE WHEN n % 3 = 0 THEN '7891000' || n || ' - TINTA ACRÍLICA 18L' ELSE"
        " 'LANÇAMENTO MANUAL ' || n END, (n % 200) - 50"
        " FROM generate_series(1, {1}) n;"
        "INSERT INTO Pontuacao_Extrato (poex_pobe_fkey, poex_data, poex_historico,"
        " poex_pontuacao)"
        " SELECT lpad((n % 3 + 8)::text, 5, '0'), timestamp '2024-01-01' + n * interval '17"
        " minutes', 'OUTRO ' || n, n % 90 FROM generate_series(1, 30000) n;"
        "ANALYZE Pontuacao_Extrato; ANALYZE Fiscal_Document_Out_Item; ANALYZE"
        " Fiscal_Document_Out;",
        kBeneficiary, kEntries));
    bare_ = std::make_unique<bench_support::BareConnection>(params);
    raw = bare_->get();
    prepare("points_entries",
            "SELECT e.poex_pkey::text AS poex_pkey, e.poex_data, e.poex_historico,"
            " e.poex_fiot_fkey, e.poex_pontuacao,"
            " CASE WHEN e.poex_fiot_fkey IS NULL THEN 'N/A' ELSE coalesce(d.fiou_docu_numb, '')"
            " END AS Nota FROM Pontuacao_Extrato e"
            " LEFT JOIN Fiscal_Document_Out_Item i ON i.fiot_pkey = e.poex_fiot_fkey"
            " LEFT JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey"
            " WHERE e.poex_pobe_fkey = $1 ORDER BY e.poex_data, e.poex_pkey");
    prepare("points_balance",
            "SELECT coalesce(sum(poex_pontuacao), 0) FROM Pontuacao_Extrato"
            " WHERE poex_pobe_fkey = $1");
    form = std::make_unique<registers::frmPontuacao_Extrato>();
    form->Show();
    form->perBeneficiario.SetCode(kBeneficiary);
    form->perBeneficiario.RaiseLookup(ui::kLookupCode);
  }
  void prepare(const char* name, const char* sql) { bare_->prepare(name, sql); }
};

PointsFixture& points_fixture() {
  static PointsFixture f;
  return f;
}

// Runs a prepared statement on the bare connection and reads every value of its rows.
std::size_t run_points(PGconn* c, const char* name, const char* value) {
  PGresult* r = PQexecPrepared(c, name, 1, &value, nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
    std::abort();
  }
  std::size_t bytes = 0;
  for (int row = 0; row < PQntuples(r); ++row) {
    for (int col = 0; col < PQnfields(r); ++col)
      bytes += std::string(PQgetvalue(r, row, col)).size();
  }
  PQclear(r);
  return bytes;
}

// Times each iteration and reports the 95th percentile in milliseconds.
template <class Step>
void timed_points(benchmark::State& state, Step step) {
  std::vector<double> ms;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    step();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                     .count());
  }
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void BM_PointsStatement_Bare(benchmark::State& state) {
  PointsFixture& f = points_fixture();
  timed_points(state, [&] {
    benchmark::DoNotOptimize(run_points(f.raw, "points_entries", kBeneficiary));
    benchmark::DoNotOptimize(run_points(f.raw, "points_balance", kBeneficiary));
  });
}
BENCHMARK(BM_PointsStatement_Bare)->Unit(benchmark::kMillisecond);

void BM_PointsStatement_Form(benchmark::State& state) {
  PointsFixture& f = points_fixture();
  timed_points(state, [&] {
    f.form->cmdRefresh_Click();
    if (f.form->lvwExtrato.ItemCount() != kEntries) state.SkipWithError("entries missing");
  });
}
BENCHMARK(BM_PointsStatement_Form)->Unit(benchmark::kMillisecond);

}  // namespace
