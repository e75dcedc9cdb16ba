// The customer browser and the mass change on 200,000 customers, against their statements
// prepared through bare libpq with every value read:
// - the browser's first page (the opening condition, the 61 columns, 100 rows) within 1.5x of
//   the same statement and under 300 ms;
// - a mass change of 10,000 customers (status, seller and ABC class) within 2x of one
//   set-based UPDATE of the same rows.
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
#include "platform/ui_test/test_host.h"
#include "registers/customer/customer_browser_query.h"
#include "registers/customer/customer_mass_change_store.h"

namespace {

namespace cb = registers::customer_browser;
namespace mc = registers::customer_mass_change;

constexpr int kCustomers = 200000;
constexpr int kFirstPage = 100;
constexpr int kChanged = 10000;

struct Fixture {
  ui_test::TestHost host;
  db::ConnectionParams params = bench_support::new_database();
  std::unique_ptr<bench_support::BareConnection> bare;
  std::vector<std::string> keys;
  std::string key_array;

  Fixture() {
    bench_support::use_database(params);
    bench_support::sign_in(bench_support::UserRow::Left);
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'Bia'), ('S2', 'Caio');"
        "INSERT INTO Customer_Type (cuty_pkey, cuty_desc) VALUES ('001', 'Varejo');"
        "INSERT INTO Customer (cust_pkey, cust_ente, cust_code, cust_desc, cust_alia,"
        " cust_docu_01, cust_stat, cust_city, cust_coun, cust_is___ente, cust_status,"
        " cust_cuty_fkey, cust_sell_fkey, cust_regi_date)"
        " SELECT '01' || lpad(n::text, 6, '0'), '01', lpad(n::text, 6, '0'),"
        " 'CLIENTE ' || md5(n::text), 'C' || n, lpad(n::text, 14, '0'), 'SP', 'CAMPINAS',"
        " 'BRASIL', n % 2, CASE WHEN n % 5 = 0 THEN '10' ELSE '2' END, '001', 'S1', now()"
        " FROM generate_series(1, {}) n;"
        "ANALYZE;",
        kCustomers));
    for (int i = 1; i <= kChanged; ++i) keys.push_back(fmt::format("01{:06}", i * 17));
    key_array = cb::text_array(keys);
    bare = std::make_unique<bench_support::BareConnection>(params);
    const cb::Where opening = opening_where();
    prepare("first_page", cb::grid_statement(opening.text, kFirstPage));
    prepare("mass_update",
            "UPDATE Customer SET cust_upda_date = now(), cust_cuse_fkey = $2, cust_status = $3,"
            " cust_sell_fkey = $4, cust__abc = $5 WHERE cust_pkey = ANY(CAST($1 AS citext[]))");
  }

  static cb::Where opening_where() {
    cb::Filters f;
    f.status = "2";
    return cb::make_where(f);
  }
  void prepare(const char* name, const std::string& sql) { bare->prepare(name, sql); }
  PGresult* exec(const char* name, std::vector<const char*> values, ExecStatusType expected) {
    return bare->exec(name, values, expected);
  }
  void command(const char* sql) { bare->command(sql); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_FirstPage_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    PGresult* r = f.exec("first_page", {"2"}, PGRES_TUPLES_OK);
    std::size_t bytes = 0;
    for (int row = 0; row < PQntuples(r); ++row)
      for (int col = 0; col < PQnfields(r); ++col)
        bytes += std::string(PQgetvalue(r, row, col)).size();
    benchmark::DoNotOptimize(bytes);
    if (PQntuples(r) != kFirstPage || PQnfields(r) != 61) state.SkipWithError("wrong page");
    PQclear(r);
  }
}
BENCHMARK(BM_FirstPage_Bare)->Unit(benchmark::kMillisecond);

void BM_FirstPage_Browser(benchmark::State& state) {
  fixture();
  for (auto _ : state) {
    db::Recordset rs = cb::open_grid(Fixture::opening_where(), kFirstPage);
    long values = 0;
    for (; !rs.EOF_(); rs.MoveNext())
      for (int col = 0; col < rs.field_count(); ++col) {
        benchmark::DoNotOptimize(rs.Fields(col).Value());
        ++values;
      }
    if (values != kFirstPage * 61) state.SkipWithError("wrong page");
  }
}
BENCHMARK(BM_FirstPage_Browser)->Unit(benchmark::kMillisecond);

void BM_MassChange_BareUpdate(benchmark::State& state) {
  Fixture& f = fixture();
  int i = 0;
  for (auto _ : state) {
    const char* status = (i++ % 2) ? "10" : "2";
    f.command("BEGIN");
    PGresult* r = f.exec("mass_update", {f.key_array.c_str(), "0000000001", status, "S2", "B"},
                         PGRES_COMMAND_OK);
    if (std::string(PQcmdTuples(r)) != std::to_string(kChanged)) state.SkipWithError("rows");
    PQclear(r);
    f.command("COMMIT");
  }
}
BENCHMARK(BM_MassChange_BareUpdate)->Unit(benchmark::kMillisecond);

void BM_MassChange_Apply(benchmark::State& state) {
  Fixture& f = fixture();
  int i = 0;
  for (auto _ : state) {
    mc::Changes changes;
    changes.status = (i++ % 2) ? "10" : "2";
    changes.seller_1 = "S2";
    changes.abc = "B";
    if (mc::apply(changes, f.keys, "0000000001") != kChanged) state.SkipWithError("rows");
  }
}
BENCHMARK(BM_MassChange_Apply)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
