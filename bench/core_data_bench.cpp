// The core's data access against the database layer on the same work, in one run: a one-row
// LookupValue by a number key and by a quoted text key, and an OpenRecordset of one row read
// field by field. Each pair runs the same statement text on the same connection (so on one
// server process, whose share of a busy machine would otherwise decide the figures); the goal
// is within 1.1x of the layer. The look-ups also run as interleaved pairs, whose "ratio"
// counter is the figure to read on a shared machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_data.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace {

constexpr int kRows = 10000;

struct Fixture {
  db::Connection* layer = nullptr;  // the session's connection, which the core uses too

  Fixture() {
    const db::ConnectionParams params = bench_support::new_database();
    bench_support::use_database(params);
    layer = &Session().Connection();
    layer->execute_script(
        "CREATE TABLE bench_c (id int PRIMARY KEY, code citext UNIQUE, name citext,"
        " amount numeric(19,4), created timestamp);"
        "INSERT INTO bench_c SELECT g, 'C' || g, 'nome ' || g, g * 1.2345,"
        " timestamp '2024-01-01' + g * interval '1 minute' FROM generate_series(1, 10000) g;"
        "ANALYZE;");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

int next(int key) { return key % kRows + 1; }

void BM_LookupNumber_Core(benchmark::State& state) {
  fixture();
  int key = 1;
  for (auto _ : state) {
    db::Value v =
        Marn_Generic::LookupValue("name", "bench_c", "id", db::Value(key), "", nullptr, false);
    benchmark::DoNotOptimize(v.as_text());
    key = next(key);
  }
}

void BM_LookupNumber_Layer(benchmark::State& state) {
  auto& f = fixture();
  int key = 1;
  for (auto _ : state) {
    auto rs = f.layer->open("select name from bench_c where id=" + std::to_string(key) + " ");
    db::Value v = rs.EOF_() ? db::Value() : rs.Fields(0).Value();
    benchmark::DoNotOptimize(v.as_text());
    key = next(key);
  }
}

void BM_LookupText_Core(benchmark::State& state) {
  fixture();
  int key = 1;
  for (auto _ : state) {
    db::Value v =
        Marn_Generic::LookupValue("name", "bench_c", "code", db::Value("C" + std::to_string(key)));
    benchmark::DoNotOptimize(v.as_text());
    key = next(key);
  }
}

void BM_LookupText_Layer(benchmark::State& state) {
  auto& f = fixture();
  int key = 1;
  for (auto _ : state) {
    const std::string code = "C" + std::to_string(key);
    auto rs = f.layer->open("select name from bench_c where code='" +
                            mod_General_Trevandolio::SqlQuote(code) + "' ");
    db::Value v = rs.EOF_() ? db::Value() : rs.Fields(0).Value();
    benchmark::DoNotOptimize(v.as_text());
    key = next(key);
  }
}

std::int64_t read_row(const db::Recordset& rs) {
  return rs.Fields("id").Value().to_long() +
         static_cast<std::int64_t>(rs.Fields("name").Value().as_text().size()) +
         rs.Fields("amount").Value().as_currency().raw() +
         rs.Fields("created").Value().as_date().micros();
}

void BM_OpenRecordsetOneRow_Core(benchmark::State& state) {
  fixture();
  int key = 1;
  db::Recordset rs;
  for (auto _ : state) {
    bool found = Marn_Generic::OpenRecordset(rs, "id, name, amount, created", "bench_c",
                                             "id = " + std::to_string(key), "");
    benchmark::DoNotOptimize(found ? read_row(rs) : 0);
    key = next(key);
  }
}

void BM_OpenRecordsetOneRow_Layer(benchmark::State& state) {
  auto& f = fixture();
  int key = 1;
  for (auto _ : state) {
    auto rs = f.layer->open(
        "select id, name, amount, created from bench_c where id = " + std::to_string(key) + " ");
    benchmark::DoNotOptimize(rs.EOF_() ? 0 : read_row(rs));
    key = next(key);
  }
}

void BM_LookupNumber_Pair(benchmark::State& state) {
  auto& f = fixture();
  bench_support::measure_pair_medians(
      state, kRows, "layer",
      [&](int key) {
        auto rs = f.layer->open("select name from bench_c where id=" + std::to_string(key) + " ");
        db::Value v = rs.EOF_() ? db::Value() : rs.Fields(0).Value();
        benchmark::DoNotOptimize(v.as_text());
      },
      "core",
      [](int key) {
        db::Value v =
            Marn_Generic::LookupValue("name", "bench_c", "id", db::Value(key), "", nullptr, false);
        benchmark::DoNotOptimize(v.as_text());
      });
}

void BM_LookupText_Pair(benchmark::State& state) {
  auto& f = fixture();
  bench_support::measure_pair_medians(
      state, kRows, "layer",
      [&](int key) {
        const std::string code = "C" + std::to_string(key);
        auto rs = f.layer->open("select name from bench_c where code='" +
                                mod_General_Trevandolio::SqlQuote(code) + "' ");
        db::Value v = rs.EOF_() ? db::Value() : rs.Fields(0).Value();
        benchmark::DoNotOptimize(v.as_text());
      },
      "core",
      [](int key) {
        db::Value v = Marn_Generic::LookupValue("name", "bench_c", "code",
                                                db::Value("C" + std::to_string(key)));
        benchmark::DoNotOptimize(v.as_text());
      });
}

BENCHMARK(BM_LookupNumber_Pair);
BENCHMARK(BM_LookupText_Pair);

// Interleaved so that both sides of a pair meet the same server state.
BENCHMARK(BM_LookupNumber_Layer);
BENCHMARK(BM_LookupNumber_Core);
BENCHMARK(BM_LookupText_Layer);
BENCHMARK(BM_LookupText_Core);
BENCHMARK(BM_OpenRecordsetOneRow_Layer);
BENCHMARK(BM_OpenRecordsetOneRow_Core);

}  // namespace

BENCHMARK_MAIN();
