// The database layer against raw libpq on the same work: a one-row look-up by key, a
// 10,000-row fetch read field by field, and 1,000 single-row inserts in one transaction.
// The look-up's goal is within 1.1x of the statement prepared once in libpq; on a shared
// machine read the "ratio" of BM_Lookup_Pair, which runs the two in turn in one loop.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"

namespace {

struct Fixture {
  std::string database;
  db::ConnectionParams params;
  std::unique_ptr<db::Connection> layer;
  PGconn* raw = nullptr;

  Fixture() {
    auto& cluster = voq::test::TestCluster::current();
    database = cluster.create_database();
    params = cluster.params(database);
    // The tables are made, filled and analysed on a connection of their own: a server session
    // that once held many locks at the same time (ANALYZE of the whole database takes one on
    // every table and index) keeps a lock table that large, and walks all of it at the end of
    // every later statement, which would be counted against the layer.
    db::Connection setup(params);
    setup.execute_script(
        "CREATE TABLE bench_t (id int PRIMARY KEY, name citext, amount numeric(19,4), "
        "created timestamp);"
        "INSERT INTO bench_t SELECT g, 'nome ' || g, g * 1.2345, "
        "timestamp '2024-01-01' + g * interval '1 minute' FROM generate_series(1, 10000) g;"
        "CREATE TABLE bench_ins (id int, name citext, amount numeric(19,4));"
        "ANALYZE;");
    layer = std::make_unique<db::Connection>(params);
    std::string conninfo =
        fmt::format("host={} dbname={} user={}", params.server, params.database, params.user);
    raw = PQconnectdb(conninfo.c_str());
    if (PQstatus(raw) != CONNECTION_OK) std::abort();
  }
  ~Fixture() { PQfinish(raw); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void raw_exec(PGconn* c, const char* sql) { PQclear(PQexec(c, sql)); }

void BM_Lookup_Layer(benchmark::State& state) {
  auto& f = fixture();
  int key = 1;
  for (auto _ : state) {
    std::vector<db::Value> p{db::Value(key)};
    auto rs = f.layer->open("SELECT name FROM bench_t WHERE id = $1", p);
    benchmark::DoNotOptimize(rs.Fields(0).Value().to_text());
    key = key % 10000 + 1;
  }
}

void BM_Lookup_RawLibpq(benchmark::State& state) {
  auto& f = fixture();
  int key = 1;
  for (auto _ : state) {
    std::string k = std::to_string(key);
    const char* values[] = {k.c_str()};
    PGresult* r = PQexecParams(f.raw, "SELECT name FROM bench_t WHERE id = $1", 1, nullptr, values,
                               nullptr, nullptr, 0);
    std::string name = PQgetvalue(r, 0, 0);
    benchmark::DoNotOptimize(name);
    PQclear(r);
    key = key % 10000 + 1;
  }
}

// Raw libpq at its best: the statement prepared once, as the layer does behind the scenes.
void BM_Lookup_RawLibpqPrepared(benchmark::State& state) {
  auto& f = fixture();
  PQclear(PQprepare(f.raw, "lookup", "SELECT name FROM bench_t WHERE id = $1", 1, nullptr));
  int key = 1;
  for (auto _ : state) {
    std::string k = std::to_string(key);
    const char* values[] = {k.c_str()};
    PGresult* r = PQexecPrepared(f.raw, "lookup", 1, values, nullptr, nullptr, 0);
    std::string name = PQgetvalue(r, 0, 0);
    benchmark::DoNotOptimize(name);
    PQclear(r);
    key = key % 10000 + 1;
  }
}

// The layer's look-up and the prepared libpq one in turn, compared by their medians.
void BM_Lookup_Pair(benchmark::State& state) {
  auto& f = fixture();
  PQclear(PQprepare(f.raw, "lookup_pair", "SELECT name FROM bench_t WHERE id = $1", 1, nullptr));
  bench_support::measure_pair_medians(
      state, 10000, "libpq",
      [&](int key) {
        std::string k = std::to_string(key);
        const char* values[] = {k.c_str()};
        PGresult* r = PQexecPrepared(f.raw, "lookup_pair", 1, values, nullptr, nullptr, 0);
        std::string name = PQgetvalue(r, 0, 0);
        benchmark::DoNotOptimize(name);
        PQclear(r);
      },
      "layer",
      [&](int key) {
        std::vector<db::Value> p{db::Value(key)};
        auto rs = f.layer->open("SELECT name FROM bench_t WHERE id = $1", p);
        benchmark::DoNotOptimize(rs.Fields(0).Value().to_text());
      });
}

void BM_Fetch10k_Layer(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    auto rs = f.layer->open("SELECT id, name, amount, created FROM bench_t");
    std::int64_t sum = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
      sum += rs.Fields(0).Value().to_long();
      sum += static_cast<std::int64_t>(rs.Fields(1).Value().as_text().size());
      sum += rs.Fields(2).Value().as_currency().raw();
      sum += rs.Fields(3).Value().as_date().micros();
    }
    benchmark::DoNotOptimize(sum);
  }
}

void BM_Fetch10k_RawLibpq(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    PGresult* r = PQexec(f.raw, "SELECT id, name, amount, created FROM bench_t");
    std::int64_t sum = 0;
    int n = PQntuples(r);
    for (int i = 0; i < n; ++i) {
      sum += std::strtoll(PQgetvalue(r, i, 0), nullptr, 10);
      std::string name = PQgetvalue(r, i, 1);
      sum += static_cast<std::int64_t>(name.size());
      sum += static_cast<std::int64_t>(std::strtod(PQgetvalue(r, i, 2), nullptr) * 10000);
      int y, mo, d, h, mi, s;
      std::sscanf(PQgetvalue(r, i, 3), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
      sum += y + mo + d + h + mi + s;
    }
    benchmark::DoNotOptimize(sum);
    PQclear(r);
  }
}

void BM_Insert1000_Layer(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    f.layer->begin_transaction();
    for (int i = 0; i < 1000; ++i) {
      std::vector<db::Value> p{db::Value(i), db::Value("nome"),
                               db::Value(vb::Currency::from_raw(i * 12345))};
      f.layer->execute("INSERT INTO bench_ins (id, name, amount) VALUES ($1, $2, $3)", p);
    }
    f.layer->commit();
  }
  f.layer->execute("TRUNCATE bench_ins");
}

void BM_Insert1000_RawLibpqPrepared(benchmark::State& state) {
  auto& f = fixture();
  PQclear(PQprepare(f.raw, "ins", "INSERT INTO bench_ins (id, name, amount) VALUES ($1, $2, $3)", 3,
                    nullptr));
  for (auto _ : state) {
    raw_exec(f.raw, "BEGIN");
    for (int i = 0; i < 1000; ++i) {
      std::string id = std::to_string(i);
      std::string amount = fmt::format("{}.{:04}", i * 12345 / 10000, i * 12345 % 10000);
      const char* values[] = {id.c_str(), "nome", amount.c_str()};
      PQclear(PQexecPrepared(f.raw, "ins", 3, values, nullptr, nullptr, 0));
    }
    raw_exec(f.raw, "COMMIT");
  }
  raw_exec(f.raw, "TRUNCATE bench_ins");
}

void BM_Insert1000_RawLibpq(benchmark::State& state) {
  auto& f = fixture();
  for (auto _ : state) {
    raw_exec(f.raw, "BEGIN");
    for (int i = 0; i < 1000; ++i) {
      std::string id = std::to_string(i);
      std::string amount = fmt::format("{}.{:04}", i * 12345 / 10000, i * 12345 % 10000);
      const char* values[] = {id.c_str(), "nome", amount.c_str()};
      PQclear(PQexecParams(f.raw, "INSERT INTO bench_ins (id, name, amount) VALUES ($1, $2, $3)", 3,
                           nullptr, values, nullptr, nullptr, 0));
    }
    raw_exec(f.raw, "COMMIT");
  }
  raw_exec(f.raw, "TRUNCATE bench_ins");
}

BENCHMARK(BM_Lookup_Pair);
BENCHMARK(BM_Lookup_Layer);
BENCHMARK(BM_Lookup_RawLibpq);
BENCHMARK(BM_Lookup_RawLibpqPrepared);
BENCHMARK(BM_Fetch10k_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fetch10k_RawLibpq)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert1000_RawLibpqPrepared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert1000_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Insert1000_RawLibpq)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
