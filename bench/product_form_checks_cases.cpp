// The product card's code and description checks on 200,000 products: the duplicate code and
// duplicate description look-ups of the checks before saving, the typed-code look-up and the
// step to the next product by description, each against its bare statement sent through the
// same connection. Goal: p95 under 100 ms. The cases keep the program's own session
// connection aside and work on a database of their own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/store/product_check_store.h"

namespace {

// The database of 200,000 products, built once for the program's run: the benchmark library
// runs each case several times, and rebuilding it each time would measure nothing but the load.
const db::ConnectionParams& check_database_params() {
  static const db::ConnectionParams params = [] {
    auto& cluster = voq::test::TestCluster::current();
    db::ConnectionParams p = cluster.params(cluster.create_database());
    db::Connection c(p);
    c.execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'P' || n,"
        " lpad(n::text, 8, '0'), 'Produto ' || n FROM generate_series(1, 200000) n;"
        "ANALYZE;");
    return p;
  }();
  return params;
}

// Gives the session that database for the length of a case.
class CheckDatabase {
 public:
  CheckDatabase() : saved_(Session().release_connection()) {
    Session().set_connection(std::make_unique<db::Connection>(check_database_params()));
    Session().UserKey = "0000000001";
  }
  ~CheckDatabase() { Session().set_connection(std::move(saved_)); }

 private:
  std::unique_ptr<db::Connection> saved_;
};

using bench_support::Percentile;

std::string code_of(int n) {
  std::string s = std::to_string(n);
  return std::string(8 - s.size(), '0') + s;
}

constexpr const char* kDuplicateCheck =
    "SELECT prod_bar__code, prod_desc FROM Product WHERE rtrim(%s)::citext = rtrim($1)::citext "
    "AND ($2 = '' OR prod_pkey <> $2) ORDER BY prod_pkey LIMIT 1";

std::string duplicate_check(const char* column) {
  std::string sql = kDuplicateCheck;
  sql.replace(sql.find("%s"), 2, column);
  return sql;
}

void BM_CodeAndDescriptionChecks_BareStatements(benchmark::State& state) {
  CheckDatabase database;
  db::Connection& c = Session().Connection();
  const std::string by_code = duplicate_check("prod_bar__code");
  const std::string by_description = duplicate_check("prod_desc");
  Percentile p95;
  int n = 0;
  for (auto _ : state) {
    n = n % 199999 + 1;
    p95.start();
    c.open(by_code, {db::Value(code_of(n)), db::Value("P" + std::to_string(n + 1))});
    c.open(by_description,
           {db::Value("PRODUTO " + std::to_string(n) + "  "), db::Value(std::string())});
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_CodeAndDescriptionChecks_BareStatements)->Unit(benchmark::kMillisecond);

void BM_CodeAndDescriptionChecks(benchmark::State& state) {
  CheckDatabase database;
  db::Connection& c = Session().Connection();
  Percentile p95;
  int n = 0;
  for (auto _ : state) {
    n = n % 199999 + 1;
    p95.start();
    auto code = products::find_other_product(c, products::ProductDuplicateField::Code, code_of(n),
                                             "P" + std::to_string(n + 1));
    auto description = products::find_other_product(c, products::ProductDuplicateField::Description,
                                                    "PRODUTO " + std::to_string(n) + "  ", "");
    p95.stop();
    if (!code || !description) {
      state.SkipWithError("a duplicate was not found");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_CodeAndDescriptionChecks)->Unit(benchmark::kMillisecond);

void BM_TypedCodeAndDescriptionStep_BareStatements(benchmark::State& state) {
  CheckDatabase database;
  db::Connection& c = Session().Connection();
  Percentile p95;
  int n = 0;
  for (auto _ : state) {
    n = n % 199999 + 1;
    p95.start();
    c.open("select prod_pkey from Product where prod_bar__code=$1", {db::Value(code_of(n))});
    c.open(
        "SELECT prod_pkey FROM Product WHERE prod_desc > $1 ORDER BY prod_desc, prod_pkey LIMIT 1",
        {db::Value("Produto " + std::to_string(n))});
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_TypedCodeAndDescriptionStep_BareStatements)->Unit(benchmark::kMillisecond);

void BM_TypedCodeAndDescriptionStep(benchmark::State& state) {
  CheckDatabase database;
  ui_test::TestHost host;
  products::frmProduct_New f;
  Percentile p95;
  int n = 0;
  for (auto _ : state) {
    n = n % 199999 + 1;
    p95.start();
    const std::string key =
        Marn_Generic::LookupValue("prod_pkey", "Product", "prod_bar__code", db::Value(code_of(n)))
            .text_or_empty();
    const std::string next = f.Find_Product_Key(3, "prod_desc", "Produto " + std::to_string(n));
    p95.stop();
    if (key.empty() || next.empty()) {
      state.SkipWithError("a product was not found");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_TypedCodeAndDescriptionStep)->Unit(benchmark::kMillisecond);

}  // namespace
