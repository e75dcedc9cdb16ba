// The stock engine's goals, each a ratio of two cases of one run:
// - a posting dated now on a product with 100,000 kardex rows against a bare kardex insert
//   plus a one-row update of the balance row;
// - a back-dated posting that replays 1,000, 10,000 and 100,000 rows against one ordered
//   SELECT of those rows plus one batched UPDATE of them;
// - a 200-item invoice posting against its bare statements (one insert and one update each);
// - two workstations posting 100 items each on different products against one posting 100:
//   each workstation is its own process with its own connection, run at once;
// - a posting dated in the minute of the latest row (2,000 rows in that minute, as postings
//   dated now pile up) against one dated in a later minute than the latest row: goal 1.5x;
// - eight workstations posting two products in one unit each, half in the opposite order:
//   one by one without taking the unit's posting locks first (mode 0, for contrast), one by one
//   after lock_postings (mode 1), and as documents post them, both in one Make_Moviments_New
//   that takes the locks in key order itself (mode 2): units a second and units that gave up
//   after four retries (goal: none given up in modes 1 and 2);
// - the postings of mode 2 by the eight workstations at once against the same eight one after
//   another: goal 1.5x.
// Every case runs inside a transaction that is rolled back (the workstations' too), so each
// iteration sees the same rows.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "stock/posting/Cls_Stock.h"

namespace {

constexpr int kInvoiceItems = 200;
constexpr int kStationItems = 100;

db::ConnectionParams g_params;

// A product with `rows` kardex rows in W1, one a minute from 2020 on, replayed once.
std::string history(db::Connection& c, const std::string& key, int rows) {
  const std::string n = std::to_string(rows);
  c.execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('" + key + "', '" + key +
      "', 'Produto');"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty) VALUES ('" +
      key +
      "', 'W1', 0);"
      "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
      " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey)"
      " SELECT timestamp '2020-01-01' + n * interval '1 minute', CASE WHEN n % 3 = 0 THEN 'OUT'"
      " ELSE 'IN' END, CASE WHEN n % 3 = 0 THEN 'S' ELSE 'E' END, '" +
      key +
      "', 2, 0, 0,"
      " 5 + n % 7, 0, 'W1' FROM generate_series(1, " +
      n +
      ") n;"
      "SELECT voq_recalculate_kardex('" +
      key + "', 'W1', '2019-01-01');");
  return key;
}

struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    Session().UserKey = "0000000001";
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
        " ('IN', 'Compra', 'E', 1), ('OUT', 'Venda', 'S', 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc)"
        " SELECT 'I' || n, 'I' || n, 'Item' FROM generate_series(1, 400) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty)"
        " SELECT 'I' || n, 'W1', 1000 FROM generate_series(1, 400) n;"
        "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
        " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey)"
        " SELECT timestamp '2020-01-01' + j * interval '1 day', 'IN', 'E', 'I' || n, 100,"
        " 100 * j, 0, 5, 5, 'W1' FROM generate_series(1, 400) n, generate_series(1, 10) j;");
    // 2,000 rows in one minute, and 2,000 a minute apart ending a minute before it.
    c.execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
        " ('MINUTE', 'MINUTE', 'Produto'), ('APART', 'APART', 'Produto'),"
        " ('PAIR1', 'PAIR1', 'Produto'), ('PAIR2', 'PAIR2', 'Produto');"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty) VALUES"
        " ('MINUTE', 'W1', 0), ('APART', 'W1', 0), ('PAIR1', 'W1', 0), ('PAIR2', 'W1', 0);"
        "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
        " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey)"
        " SELECT timestamp '2030-01-01 10:00' + n * interval '20 milliseconds', 'IN', 'E',"
        " 'MINUTE', 1, 0, 0, 5, 0, 'W1' FROM generate_series(1, 2000) n"
        " UNION ALL SELECT timestamp '2030-01-01 09:59' - n * interval '1 minute', 'IN', 'E',"
        " 'APART', 1, 0, 0, 5, 0, 'W1' FROM generate_series(0, 1999) n;"
        "SELECT voq_recalculate_kardex('MINUTE', 'W1', '2019-01-01');"
        "SELECT voq_recalculate_kardex('APART', 'W1', '2019-01-01');");
    history(c, "H1000", 1000);
    history(c, "H10000", 10000);
    history(c, "H100000", 100000);
    c.execute_script("ANALYZE;");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

bool post(const std::string& type, const std::string& product, vb::DateTime when) {
  stock::Cls_Stock engine;
  stock::StockMovement m;
  m.dData_Movimento = when;
  m.sMovimentType = type;
  m.sProd_Pkey = product;
  m.dQtdeRef = 1;
  m.dCusto = vb::Currency::from_units(6);
  m.sAlmx_Pkey = "W1";
  return engine.Make_Moviment_New(m);
}

// The baselines' connection: bare libpq, its statements prepared once.
void prepare_baselines(bench_support::BareConnection& c) {
  c.prepare("kardex",
            "INSERT INTO Kardex (kard_data, kard_regi_date, kard_moty_fkey, kard_tipo,"
            " kard_prod_fkey, kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_custo,"
            " kard_custo_medio, kard_almx_fkey) VALUES (now(), now(), 'IN', 'E', $1::citext, 1,"
            " 0, 0, 6, 0, 'W1')");
  c.prepare("stock",
            "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty + 1 WHERE stoc_prod_fkey ="
            " $1::citext AND stoc_almx_fkey = 'W1'");
  c.prepare("replay_read",
            "SELECT kard_pkey, kard_tipo, kard_qtde, kard_custo, moty_tipo FROM Kardex INNER"
            " JOIN Moviment_Type ON moty_pkey = kard_moty_fkey WHERE kard_prod_fkey = $1::citext"
            " AND kard_almx_fkey = 'W1' AND kard_data >= '2019-06-01' ORDER BY kard_data,"
            " kard_orde");
  c.prepare("replay_write",
            "UPDATE Kardex SET kard_actu_qtde = kard_actu_qtde + 1, kard_lock_qtde = 0,"
            " kard_custo_medio = kard_custo_medio WHERE kard_prod_fkey = $1::citext AND"
            " kard_almx_fkey = 'W1' AND kard_data >= '2019-06-01'");
}

bench_support::BareConnection& bare() {
  static bench_support::BareConnection b(g_params);
  static const bool prepared = (prepare_baselines(b), true);
  (void)prepared;
  return b;
}

void bare_posting(const std::string& product) {
  PQclear(bare().exec("kardex", {product.c_str()}, PGRES_COMMAND_OK));
  PQclear(bare().exec("stock", {product.c_str()}, PGRES_COMMAND_OK));
}

// The rows every rolled-back iteration leaves dead at the end of the history would otherwise
// be read by every later replay: a history that grows by committed postings has none.
void vacuum_now_and_then(benchmark::State& state, db::Connection& c, int64_t& count,
                         int64_t every = 100) {
  if (++count % every != 0) return;
  state.PauseTiming();
  c.execute("VACUUM Kardex");
  c.execute("VACUUM Stock");
  state.ResumeTiming();
}

void BM_PostNow_Bare(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  int64_t count = 0;
  for (auto _ : state) {
    vacuum_now_and_then(state, c, count);
    bare().command("BEGIN");
    bare_posting("H100000");
    bare().command("ROLLBACK");
  }
}
BENCHMARK(BM_PostNow_Bare)->Unit(benchmark::kMillisecond);

void BM_PostNow(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  int64_t count = 0;
  // Read once: the bare case reads no clock either, and every iteration is rolled back, so the
  // posting still comes after every row.
  const vb::DateTime now = c.server_now();
  for (auto _ : state) {
    vacuum_now_and_then(state, c, count);
    c.begin_transaction();
    if (!post("IN", "H100000", now)) state.SkipWithError("refused");
    c.rollback();
  }
}
BENCHMARK(BM_PostNow)->Unit(benchmark::kMillisecond);

const char* history_of(int64_t rows) {
  return rows == 1000 ? "H1000" : rows == 10000 ? "H10000" : "H100000";
}

void BM_BackDated_Bare(benchmark::State& state) {
  fixture();
  const std::string product = history_of(state.range(0));
  for (auto _ : state) {
    bare().command("BEGIN");
    bare().exec_and_read("replay_read", {product.c_str()});
    PQclear(bare().exec("replay_write", {product.c_str()}, PGRES_COMMAND_OK));
    bare().command("ROLLBACK");
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BackDated_Bare)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BackDated(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  const std::string product = history_of(state.range(0));
  for (auto _ : state) {
    c.begin_transaction();
    if (!post("IN", product, vb::DateTime::from_parts(2019, 6, 1))) state.SkipWithError("refused");
    c.rollback();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BackDated)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Invoice200_Bare(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  int64_t count = 0;
  for (auto _ : state) {
    vacuum_now_and_then(state, c, count, 5);
    bare().command("BEGIN");
    for (int n = 1; n <= kInvoiceItems; ++n) bare_posting("I" + std::to_string(n));
    bare().command("ROLLBACK");
  }
  state.SetItemsProcessed(state.iterations() * kInvoiceItems);
}
BENCHMARK(BM_Invoice200_Bare)->Unit(benchmark::kMillisecond);

void BM_Invoice200(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  int64_t count = 0;
  for (auto _ : state) {
    vacuum_now_and_then(state, c, count, 5);
    c.begin_transaction();
    const vb::DateTime now = c.server_now();
    for (int n = 1; n <= kInvoiceItems; ++n)
      if (!post("OUT", "I" + std::to_string(n), now)) state.SkipWithError("refused");
    c.rollback();
  }
  state.SetItemsProcessed(state.iterations() * kInvoiceItems);
}
BENCHMARK(BM_Invoice200)->Unit(benchmark::kMillisecond);

// `stations` processes at once, each posting 100 items of its own products in one transaction
// on its own connection; the time is the wall time until the last one is done.
void BM_Workstations(benchmark::State& state) {
  fixture();
  const int stations = static_cast<int>(state.range(0));
  int64_t count = 0;
  for (auto _ : state) {
    vacuum_now_and_then(state, Session().Connection(), count, 1);
    std::vector<pid_t> children;
    for (int s = 0; s < stations; ++s) {
      const pid_t pid = fork();
      if (pid == 0) {
        // The parent's connection belongs to the parent: leave it untouched.
        (void)Session().release_connection().release();
        int status = 0;
        try {
          Session().set_connection(std::make_unique<db::Connection>(g_params));
          db::Connection& c = Session().Connection();
          c.begin_transaction();
          const vb::DateTime now = c.server_now();
          for (int n = 1; n <= kStationItems; ++n)
            if (!post("OUT", "I" + std::to_string(s * kStationItems + n), now)) status = 2;
          c.rollback();
        } catch (...) {
          status = 1;
        }
        _exit(status);
      }
      children.push_back(pid);
    }
    for (pid_t pid : children) {
      int status = 0;
      waitpid(pid, &status, 0);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("station failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * stations * kStationItems);
}
BENCHMARK(BM_Workstations)
    ->Arg(1)
    ->Arg(2)
    ->MinTime(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A posting dated at 10:00:59 of 2030-01-01, after the 2,000 rows of that minute or after the
// latest row of the minute before.
void BM_PostSameMinute(benchmark::State& state, const char* product) {
  fixture();
  db::Connection& c = Session().Connection();
  int64_t count = 0;
  const vb::DateTime when = vb::DateTime::from_parts(2030, 1, 1, 10, 0, 59);
  for (auto _ : state) {
    vacuum_now_and_then(state, c, count);
    c.begin_transaction();
    if (!post("IN", product, when)) state.SkipWithError("refused");
    c.rollback();
  }
}
BENCHMARK_CAPTURE(BM_PostSameMinute, in_the_minute_of_the_latest_row, "MINUTE")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PostSameMinute, a_minute_after_the_latest_row, "APART")
    ->Unit(benchmark::kMillisecond);

constexpr int kOppositeStations = 8;
constexpr int kOppositeUnits = 20;
constexpr int kRetries = 4;

// One workstation's units: PAIR1 then PAIR2, or the other way round, each unit rolled back so
// that the rows stay as they are; a deadlock is retried four times. Returns the units that
// gave up.
int opposite_units(int station, int mode) {
  const std::string first = station % 2 == 0 ? "PAIR1" : "PAIR2";
  const std::string second = station % 2 == 0 ? "PAIR2" : "PAIR1";
  db::Connection& c = Session().Connection();
  int gave_up = 0;
  for (int unit = 0; unit < kOppositeUnits; ++unit) {
    bool done = false;
    for (int attempt = 0; attempt <= kRetries && !done; ++attempt) {
      try {
        c.begin_transaction();
        const vb::DateTime now = c.server_now();
        if (mode == 2) {
          std::vector<stock::StockMovement> both(2);
          for (int i = 0; i < 2; ++i) {
            both[i].dData_Movimento = now;
            both[i].sMovimentType = "IN";
            both[i].sProd_Pkey = i == 0 ? first : second;
            both[i].dQtdeRef = 1;
            both[i].dCusto = vb::Currency::from_units(6);
            both[i].sAlmx_Pkey = "W1";
          }
          stock::Cls_Stock().Make_Moviments_New(both);
        } else {
          if (mode == 1) stock::lock_postings({{first, "W1"}, {second, "W1"}});
          post("IN", first, now);
          post("IN", second, now);
        }
        c.rollback();
        done = true;
      } catch (const db::Error& e) {
        if (c.transaction_depth() > 0) c.rollback();
        if (!e.is_retryable()) return kOppositeUnits;
      }
    }
    if (!done) ++gave_up;
  }
  return gave_up;
}

// The eight workstations, each a process with its own connection: all at once, or one after
// another (each started when the one before ended). Returns the milliseconds taken and adds
// the units that gave up; false when a workstation failed.
bool run_stations(int mode, bool at_once, double& ms, int64_t& gave_up) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<pid_t> children;
  bool ok = true;
  const auto wait_for = [&](pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) ok = false;
    gave_up += WIFEXITED(status) && WEXITSTATUS(status) != 255 ? WEXITSTATUS(status) : 0;
  };
  for (int s = 0; s < kOppositeStations; ++s) {
    const pid_t pid = fork();
    if (pid == 0) {
      (void)Session().release_connection().release();
      int status = 255;
      try {
        Session().set_connection(std::make_unique<db::Connection>(g_params));
        Session().Connection().set_lock_timeout(std::chrono::seconds(30));
        status = opposite_units(s, mode);
      } catch (...) {
      }
      _exit(status);
    }
    if (at_once)
      children.push_back(pid);
    else
      wait_for(pid);
  }
  for (pid_t pid : children) wait_for(pid);
  ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return ok;
}

void BM_OppositeOrders(benchmark::State& state) {
  fixture();
  const int mode = static_cast<int>(state.range(0));
  int64_t gave_up = 0;
  for (auto _ : state) {
    double ms = 0;
    if (!run_stations(mode, true, ms, gave_up)) state.SkipWithError("station failed");
  }
  const double units = static_cast<double>(state.iterations()) * kOppositeStations * kOppositeUnits;
  state.counters["units"] = benchmark::Counter(units, benchmark::Counter::kIsRate);
  state.counters["gave_up"] = static_cast<double>(gave_up);
  state.counters["gave_up_pct"] = units > 0 ? 100.0 * static_cast<double>(gave_up) / units : 0;
}
BENCHMARK(BM_OppositeOrders)
    ->ArgName("mode")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same two-product postings as documents post them (mode 2), eight workstations at once
// against the eight one after another, the two in turn in every iteration: "ratio" is the time
// at once over the time one after another (goal: at most 1.5), and no unit may give up.
void BM_TwoProductPostingsAtOnceAgainstOneAfterAnother(benchmark::State& state) {
  fixture();
  double at_once_ms = 0, serial_ms = 0;
  int64_t gave_up = 0;
  for (auto _ : state) {
    double ms = 0;
    if (!run_stations(2, false, ms, gave_up)) state.SkipWithError("station failed");
    serial_ms += ms;
    if (!run_stations(2, true, ms, gave_up)) state.SkipWithError("station failed");
    at_once_ms += ms;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ratio"] = serial_ms > 0 ? at_once_ms / serial_ms : 0;
  state.counters["at_once_ms"] = at_once_ms / n;
  state.counters["one_after_another_ms"] = serial_ms / n;
  state.counters["gave_up"] = static_cast<double>(gave_up);
}
BENCHMARK(BM_TwoProductPostingsAtOnceAgainstOneAfterAnother)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
