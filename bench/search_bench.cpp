// The customer search by name over 200,000 customers: the statement the dialog builds, run
// through the core and bound into the search grid, against the same statement prepared once
// through libpq and run with the same parameters, every value read, in one run and on one
// database. The typed
// text lists about a hundred customers (a first page). Goal: within 1.5x of libpq and under
// 150 ms. The interleaved pair's "ratio" counter is the figure to read on a shared machine.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "forms/screens/search/search_grid.h"
#include "forms/search/party_search_services.h"
#include "forms/search/search_pattern.h"
#include "platform/db/connection.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "registers/party/party_services_install.h"

namespace {

constexpr const char* kTyped = "cliente ação 123";  // 123, 1230-1239, 12300-12399

class BenchForm : public ui::Form {
 public:
  BenchForm() : ui::Form("frmBenchSearch") {}
  ui::ReportControl grid{this, "rptSearch"};
};

struct Fixture {
  ui_test::TestHost host;
  BenchForm form;
  std::unique_ptr<bench_support::BareConnection> bare_;
  PGconn* raw = nullptr;
  std::string sql;
  std::vector<db::Value> params;
  std::vector<std::string> texts;

  Fixture() {
    const db::ConnectionParams p = bench_support::new_database();
    bench_support::use_database(p);
    Session().Connection().execute_script(
        "INSERT INTO Customer_Type VALUES ('REV', 'Revenda');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_docu_01,"
        " cust_city, cust_stat, cust_status, cust_is___ente, cust_cuty_fkey, cust_adrr,"
        " cust_numb) SELECT '01' || lpad(g::text, 6, '0'), lpad(g::text, 6, '0'),"
        " 'Cliente Ação ' || g, 'Fantasia ' || g, lpad(g::text, 14, '0'), 'São Paulo', 'SP',"
        " CASE WHEN g % 10 = 0 THEN '10' ELSE '2' END, g % 2, 'REV', 'Rua ' || g, g::text"
        " FROM generate_series(1, 200000) g;"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_cust_fkey, sebu_regi_date)"
        " SELECT 'B' || g, '01' || lpad((g * 7 % 200000 + 1)::text, 6, '0'),"
        " timestamp '2024-01-01' + g * interval '1 hour' FROM generate_series(1, 50000) g;"
        "ANALYZE;");
    registers::install_party_services();
    forms::search::CustomerSearchRequest request;
    request.typed = kTyped;
    request.status = "2";
    sql = forms::search::customer_search_statement(request, params);
    for (const db::Value& v : params) texts.push_back(v.as_text());
    bare_ = std::make_unique<bench_support::BareConnection>(p);
    bare_->prepare("search", sql);
    raw = bare_->get();
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

long run_system(Fixture& f) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(f.sql, f.params);
  forms::search::bind_recordset(f.form.grid, rs);
  return f.form.grid.Rows().Count();
}

long run_libpq(Fixture& f) {
  std::vector<const char*> values;
  for (const std::string& t : f.texts) values.push_back(t.c_str());
  PGresult* r = PQexecPrepared(f.raw, "search", static_cast<int>(values.size()), values.data(),
                               nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) {
    std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
    std::abort();
  }
  const int rows = PQntuples(r);
  const int fields = PQnfields(r);
  std::size_t bytes = 0;
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < fields; ++j) bytes += std::string(PQgetvalue(r, i, j)).size();
  }
  benchmark::DoNotOptimize(bytes);
  PQclear(r);
  return rows;
}

void BM_CustomerSearch_System(benchmark::State& state) {
  auto& f = fixture();
  long rows = 0;
  for (auto _ : state) rows = run_system(f);
  state.counters["rows"] = static_cast<double>(rows);
}

void BM_CustomerSearch_Libpq(benchmark::State& state) {
  auto& f = fixture();
  long rows = 0;
  for (auto _ : state) rows = run_libpq(f);
  state.counters["rows"] = static_cast<double>(rows);
}

// Both sides in turn, timed apart: the ratio of the totals.
void BM_CustomerSearch_Pair(benchmark::State& state) {
  auto& f = fixture();
  using clock = std::chrono::steady_clock;
  clock::duration system{}, libpq{};
  for (auto _ : state) {
    const auto a = clock::now();
    run_system(f);
    const auto b = clock::now();
    run_libpq(f);
    libpq += clock::now() - b;
    system += b - a;
  }
  const double ms = 1e3 / static_cast<double>(state.iterations());
  state.counters["system_ms"] = std::chrono::duration<double>(system).count() * ms;
  state.counters["libpq_ms"] = std::chrono::duration<double>(libpq).count() * ms;
  state.counters["ratio"] =
      std::chrono::duration<double>(system).count() / std::chrono::duration<double>(libpq).count();
}

}  // namespace

BENCHMARK(BM_CustomerSearch_Pair)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerSearch_Libpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerSearch_System)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
