// The quick customer registration's search by five phone digits on 200,000 customers, under
// 100 ms, against the same statement prepared through bare libpq with every value read.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"
#include "platform/ui_test/test_host.h"
#include "registers/customer/customer_quick_store.h"

namespace {

constexpr int kQuickCustomers = 200000;
// Five digits of one customer's mobile, "(19)9" followed by eight digits.
constexpr const char* kFiveDigits = "40127";

struct QuickFixture {
  ui_test::TestHost host;
  std::unique_ptr<bench_support::BareConnection> bare_;
  PGconn* raw = nullptr;
  std::unique_ptr<db::Connection> conn;
  std::string sql;
  std::string pattern;

  QuickFixture() {
    auto& cluster = voq::test::TestCluster::current();
    const db::ConnectionParams params = cluster.params(cluster.create_database());
    conn = std::make_unique<db::Connection>(params);
    conn->execute_script(fmt::format(
        "INSERT INTO Customer_Type (cuty_pkey, cuty_desc) VALUES ('001', 'Varejo');"
        "INSERT INTO Customer (cust_pkey, cust_ente, cust_code, cust_desc, cust_alia,"
        " cust_adrr, cust_docu_01, cust_stat, cust_city, cust_is___ente, cust_status,"
        " cust_cuty_fkey, cust_phon, cust_celu)"
        " SELECT '01' || lpad(n::text, 6, '0'), '01', lpad(n::text, 6, '0'),"
        " 'CLIENTE ' || md5(n::text), 'C' || n, 'RUA ' || (n % 997), lpad(n::text, 11, '0'),"
        " 'SP', 'CAMPINAS', n % 2, CASE WHEN n % 5 = 0 THEN '10' ELSE '2' END, '001',"
        " '(19)3' || lpad(((n * 7919) % 10000000)::text, 7, '0'),"
        " '(19)9' || lpad(((n::bigint * 104729) % 100000000)::text, 8, '0')"
        " FROM generate_series(1, {}) n;"
        "ANALYZE;",
        kQuickCustomers));
    std::vector<db::Value> values;
    sql = registers::quick_search_sql({"", kFiveDigits, ""}, values);
    pattern = values.at(0).text_or_empty();
    bare_ = std::make_unique<bench_support::BareConnection>(params);
    raw = bare_->get();
    PGresult* r = PQprepare(raw, "quick_search", sql.c_str(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
      std::abort();
    }
    PQclear(r);
  }
};

QuickFixture& quick_fixture() {
  static QuickFixture f;
  return f;
}

void BM_QuickPhoneSearch_Bare(benchmark::State& state) {
  QuickFixture& f = quick_fixture();
  const char* values[] = {f.pattern.c_str()};
  std::size_t rows = 0;
  for (auto _ : state) {
    PGresult* r = PQexecPrepared(f.raw, "quick_search", 1, values, nullptr, nullptr, 0);
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
      state.SkipWithError(PQresultErrorMessage(r));
      PQclear(r);
      break;
    }
    std::size_t bytes = 0;
    for (int row = 0; row < PQntuples(r); ++row)
      for (int col = 0; col < PQnfields(r); ++col)
        bytes += std::string(PQgetvalue(r, row, col)).size();
    benchmark::DoNotOptimize(bytes);
    rows = static_cast<std::size_t>(PQntuples(r));
    PQclear(r);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_QuickPhoneSearch_Bare)->Unit(benchmark::kMillisecond);

void BM_QuickPhoneSearch(benchmark::State& state) {
  QuickFixture& f = quick_fixture();
  std::size_t rows = 0;
  for (auto _ : state) {
    const auto found = registers::search_quick_customers(*f.conn, {"", kFiveDigits, ""});
    rows = found.size();
    benchmark::DoNotOptimize(rows);
  }
  state.counters["rows"] = static_cast<double>(rows);
  if (rows == 0) state.SkipWithError("nothing found");
}
BENCHMARK(BM_QuickPhoneSearch)->Unit(benchmark::kMillisecond);

}  // namespace
