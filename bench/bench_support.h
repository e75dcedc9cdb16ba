// What every benchmark program sets up the same way: a database of its own cloned from the
// run's template as the session's, the bench's signed-in user, a bare libpq connection to the
// same database for the baseline figures (statements prepared once, run as the program's
// would be), and the 95th percentile of a case's times.
#pragma once

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace bench_support {

// A new database cloned from the template of the test cluster.
db::ConnectionParams new_database();
// The session works on that database: a new connection unless it already does (another case
// of the same program may have moved it).
void use_database(const db::ConnectionParams& params);

// ANA (0000000001) as the session's user at workstation BENCH of company 01; her VOQ_User row
// is written unless `row` says it is left out.
enum class UserRow { Written, Left };
void sign_in(UserRow row = UserRow::Written);

// The finance benches' start: a new database as the session's, ANA signed in, the installation
// named "EMPRESA"; the parameters of that database come back for the bare connection.
db::ConnectionParams finance_database();
// The issue and settlement movement types ('010001' EMISSAO, '010002' QUITACAO) the finance
// benches' titles are written with, as one INSERT statement.
extern const char* const kIssueAndSettlementTypes;

// The registers the order entry benches sell from, on the session's database: branch 001 (SP)
// with one series, the selling movement type 01VEND, `customers` customers 01000001.. (state
// RJ), seller 01001001, the condition 01030 (30/60), the warehouse of that key and `products`
// products P1.. (price 10 + n, ICMS 18, IPI 5).
void order_entry_registers(int customers, int products, const char* warehouse);

// A bare libpq connection; any failure ends the program with the server's message, since a
// figure measured past one means nothing.
class BareConnection {
 public:
  explicit BareConnection(const db::ConnectionParams& params);
  ~BareConnection();
  BareConnection(const BareConnection&) = delete;
  BareConnection& operator=(const BareConnection&) = delete;

  PGconn* get() const { return conn_; }
  void prepare(const char* name, const std::string& sql);
  // Runs a prepared statement; a result of another status than `expected` ends the program.
  // The caller clears the result.
  PGresult* exec(const char* name, const std::vector<const char*>& values, ExecStatusType expected);
  // Runs a prepared statement and reads every value of its rows, as a caller filling a grid.
  void exec_and_read(const char* name, const std::vector<const char*>& values);
  // A statement without parameters whose result is not looked at (BEGIN, ROLLBACK, ANALYZE).
  void command(const char* sql);

 private:
  PGconn* conn_ = nullptr;
};

// The 95th percentile of the timed stretches of a case, reported as its "p95_ms" counter.
class Percentile {
 public:
  void start() { t0_ = std::chrono::steady_clock::now(); }
  void stop();
  void report(benchmark::State& state);

 private:
  std::chrono::steady_clock::time_point t0_;
  std::vector<double> times_;
};

// Times `ours` against `sql` prepared once through libpq on `params`, bound to `values` (as
// their texts) and fetched whole, the two in turn in every iteration; reports "ratio" (ours
// over bare), "bare_ms" and "p95_ms" (of ours).
void measure_against_statement(benchmark::State& state, const db::ConnectionParams& params,
                               const std::string& sql, const std::vector<db::Value>& values,
                               const std::function<void()>& ours);

// Milliseconds since `t0` on the steady clock.
inline double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Times `ours` in every iteration against `bare` (which returns its own milliseconds): the
// "ratio" of the two totals, the bare case's "bare_ms" per iteration and ours' "p95_ms".
template <class Ours, class Bare>
void measure_against_bare(benchmark::State& state, Ours&& ours, Bare&& bare) {
  Percentile p95;
  double ours_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    ours();
    ours_ms += ms_since(t0);
    p95.stop();
    bare_ms += bare();
  }
  state.counters["ratio"] = ours_ms / bare_ms;
  state.counters["bare_ms"] = bare_ms / static_cast<double>(state.iterations());
  p95.report(state);
}

// `ours` and `bare` (which returns its own milliseconds) in turn in every iteration, the order
// swapped each time, compared by their medians (a busy machine slows both alike and its
// stalls fall outside the middle): "ratio" (median of ours over median of bare), "bare_ms"
// (the bare median) and ours' "p95_ms".
template <class Ours, class Bare>
void measure_pairs(benchmark::State& state, Ours&& ours, Bare&& bare) {
  Percentile p95;
  std::vector<double> ours_ms, bare_ms;
  bool ours_first = true;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      if ((side == 0) == ours_first) {
        p95.start();
        const auto t0 = std::chrono::steady_clock::now();
        ours();
        ours_ms.push_back(ms_since(t0));
        p95.stop();
      } else {
        bare_ms.push_back(bare());
      }
    }
    ours_first = !ours_first;
  }
  const auto median = [](std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  };
  const double b = median(bare_ms);
  state.counters["ratio"] = median(ours_ms) / b;
  state.counters["bare_ms"] = b;
  p95.report(state);
}

// Both sides of a pair in one loop, call by call, each timed on its own, the order swapped
// every call, and compared by their medians: a busy machine slows both alike and its stalls
// fall outside the middle, so the ratio holds where separate runs drift apart. Each call gets
// the key 1, 2, .., `keys`, 1, ..; reports "<base>_us", "<ours>_us" and "ratio" (ours over
// base).
template <class Base, class Ours>
void measure_pair_medians(benchmark::State& state, int keys, const std::string& base_name,
                          Base&& base, const std::string& ours_name, Ours&& ours) {
  std::vector<double> base_us, ours_us;
  int key = 1;
  bool ours_first = false;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const bool run_ours = (side == 0) == ours_first;
      const auto t0 = std::chrono::steady_clock::now();
      if (run_ours) {
        ours(key);
      } else {
        base(key);
      }
      (run_ours ? ours_us : base_us).push_back(ms_since(t0) * 1000.0);
    }
    ours_first = !ours_first;
    key = key % keys + 1;
  }
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
  };
  const double base_median = median(base_us), ours_median = median(ours_us);
  state.counters[base_name + "_us"] = base_median;
  state.counters[ours_name + "_us"] = ours_median;
  state.counters["ratio"] = ours_median / base_median;
}

}  // namespace bench_support
