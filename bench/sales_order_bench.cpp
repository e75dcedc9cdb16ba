// The sales order's saving goals:
// - a new stock-moving order of 20, 50 and 200 lines: at most 12 statements per line
//   (counter statements_per_line) and within 3x (counter ratio) of the bare baseline, the
//   same rows (header, export row, lines, reservations) written through statements prepared
//   once through libpq in one transaction; the 20-line save under 50 ms at the 95th percentile
//   (counter p95_ms);
// - ten workstations saving new orders of one branch at once: no number twice (counter
//   duplicates) and at least half the throughput (counter ratio) of ten bare "lock the
//   branch's counter and insert" transactions.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace {

using bench_support::ms_since;

constexpr int kProducts = 200;
constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";
constexpr int kStations = 10;
constexpr int kOrdersPerStation = 20;

db::ConnectionParams g_params;
bool g_ready = false;

void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_stat) VALUES ('C1', 'Cliente', 'SP');"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('{0}', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto)"
        " VALUES ('VENDA', 'Venda', 'S', 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey, prod_service,"
        " prod_type, prod_sc_produto) SELECT 'P' || n, 'P' || n, 'Produto ' || n, '01010101', 0,"
        " '1', 0 FROM generate_series(1, {1}) n;"
        "INSERT INTO Product (prod_pkey, prod_desc) SELECT 'X' || n, 'Outro'"
        " FROM generate_series(1, 20000) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) SELECT 'P' || n, '{0}', '0', 1000000000, 0 FROM generate_series(1, {1}) n;"
        "ANALYZE;",
        kWarehouse, kProducts));
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

std::unique_ptr<Cls_Sell_Order> new_order(int lines) {
  auto o = std::make_unique<Cls_Sell_Order>();
  o->Cust_Fkey = "C1";
  o->Moty_Fkey = "VENDA";
  o->Regi_Date = vb::DateTime::from_parts(2024, 3, 5);
  o->Valu = vb::Currency::from_units(1000);
  for (int n = 1; n <= lines; ++n) {
    auto i = std::make_shared<Cls_Sell_Order_Item>();
    i->Prod_Fkey = "P" + std::to_string(n);
    i->Prod_Bar__Code = i->Prod_Fkey;
    i->Prod_Desc = "Produto";
    i->Orde = n;
    i->Qty = i->Qty_Total = 1;
    i->Unit_Pric = 10;
    i->Almx_Pkey = kWarehouse;
    o->AddItem(i);
  }
  return o;
}

// The same rows written bare: the header, the export row, and per line the line row and its
// reservation, every column as a reference order saved through Save holds it.
struct Baseline {
  std::unique_ptr<bench_support::BareConnection> bare;
  std::vector<std::string> header_values, line_values;
  std::vector<std::string> header_columns, line_columns;

  // The columns of `table` but the key, the parent and the identity, and the reference row's
  // values of them as text.
  static void reference(const std::string& table, const std::string& key_column,
                        const std::string& where, std::vector<std::string>& columns,
                        std::vector<std::string>& values) {
    db::Connection& c = Session().Connection();
    db::Recordset cols = c.open(
        "SELECT column_name FROM information_schema.columns WHERE table_name = lower($1) AND"
        " column_name NOT IN ($2, 'vivi_id', 'seli_vivi_fkey', 'seli_prod_fkey',"
        " 'vivi_docu_numb', 'vivi_site') ORDER BY ordinal_position",
        {db::Value(table), db::Value(key_column)});
    for (; !cols.EOF_(); cols.MoveNext()) columns.push_back(cols.Fields(0).Value().text_or_empty());
    std::string texts;
    for (const std::string& col : columns) texts += (texts.empty() ? "" : ", ") + col + "::text";
    db::Recordset row = c.open("SELECT " + texts + " FROM " + table + " WHERE " + where);
    for (std::size_t n = 0; n < columns.size(); ++n) {
      const db::Value v = row.Fields(static_cast<int>(n)).Value();
      values.push_back(v.is_null() ? std::string("\x01") : v.text_or_empty());
    }
  }
  // The first fixed column is the key, made by the server in the statement.
  static std::string insert(const std::string& table, const std::vector<std::string>& fixed,
                            const std::vector<std::string>& columns, const char* returning) {
    std::string names = fixed[0], params = "NEWID()";
    int n = 0;
    for (std::size_t f = 1; f < fixed.size(); ++f) {
      names += ", " + fixed[f];
      params += fmt::format(", ${}", ++n);
    }
    for (const std::string& col : columns) {
      names += ", " + col;
      params += fmt::format(", ${}", ++n);
    }
    return fmt::format("INSERT INTO {} ({}) VALUES ({}) {}", table, names, params, returning);
  }

  Baseline() {
    auto ref = new_order(1);
    ui_test::TestHost host;
    if (!ref->Save()) std::abort();
    reference("Sell_Order", "vivi_pkey", "vivi_pkey = '" + ref->Pkey + "'", header_columns,
              header_values);
    reference("Sell_Order_Iten", "seli_pkey", "seli_vivi_fkey = '" + ref->Pkey + "'", line_columns,
              line_values);
    bare = std::make_unique<bench_support::BareConnection>(g_params);
    bare->prepare("header", insert("Sell_Order", {"vivi_pkey", "vivi_site", "vivi_docu_numb"},
                                   header_columns, "RETURNING vivi_pkey"));
    bare->prepare("export", "INSERT INTO Sell_Order_Exportacao (seloe_vivi_fkey) VALUES ($1)");
    bare->prepare("line",
                  insert("Sell_Order_Iten", {"seli_pkey", "seli_vivi_fkey", "seli_prod_fkey"},
                         line_columns, "RETURNING seli_pkey"));
    bare->prepare("lock",
                  "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_regi_date, stol_qty,"
                  " stol_seli_fkey) SELECT NEWID(), stoc_pkey, now(), 1, $1 FROM Stock WHERE"
                  " stoc_prod_fkey = $2 AND stoc_almx_fkey = $3 AND stoc_seri_numb = '0'");
    bare->prepare("key", "SELECT NEWID()");  // the order's key, asked first as Save does
  }
  static std::vector<const char*> values(std::vector<const char*> fixed,
                                         const std::vector<std::string>& rest) {
    for (const std::string& v : rest) fixed.push_back(v == "\x01" ? nullptr : v.c_str());
    return fixed;
  }
  std::string new_key() {
    PGresult* r = bare->exec("key", {}, PGRES_TUPLES_OK);
    std::string key = PQgetvalue(r, 0, 0);
    PQclear(r);
    return key;
  }
  void save(int lines, int number) {
    bare->command("BEGIN");
    benchmark::DoNotOptimize(new_key());
    const std::string n = std::to_string(number);
    PGresult* h = bare->exec("header", values({"BARE", n.c_str()}, header_values), PGRES_TUPLES_OK);
    const std::string order_key = PQgetvalue(h, 0, 0);
    PQclear(h);
    PQclear(bare->exec("export", {order_key.c_str()}, PGRES_COMMAND_OK));
    for (int i = 1; i <= lines; ++i) {
      const std::string product = "P" + std::to_string(i);
      PGresult* l = bare->exec("line", values({order_key.c_str(), product.c_str()}, line_values),
                               PGRES_TUPLES_OK);
      const std::string line_key = PQgetvalue(l, 0, 0);
      PQclear(l);
      PQclear(
          bare->exec("lock", {line_key.c_str(), product.c_str(), kWarehouse}, PGRES_COMMAND_OK));
    }
    bare->command("COMMIT");
  }
};

void BM_SalesOrder_Save(benchmark::State& state) {
  fixture();
  const int lines = static_cast<int>(state.range(0));
  ui_test::TestHost host;  // a message would mean a refused save
  Baseline baseline;
  bench_support::Percentile p95;
  double saved_ms = 0, bare_ms = 0;
  std::int64_t statements = 0;
  int bare_number = 0;
  for (auto _ : state) {
    auto o = new_order(lines);
    db::Connection& c = Session().Connection();
    const std::int64_t before = c.statements_run();
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    if (!o->Save()) state.SkipWithError("refused");
    saved_ms += ms_since(t0);
    p95.stop();
    statements += c.statements_run() - before;
    t0 = std::chrono::steady_clock::now();
    baseline.save(lines, ++bare_number);
    bare_ms += ms_since(t0);
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["statements_per_line"] = static_cast<double>(statements) / runs / lines;
  state.counters["save_ms"] = saved_ms / runs;
  state.counters["bare_ms"] = bare_ms / runs;
  state.counters["ratio"] = bare_ms > 0 ? saved_ms / bare_ms : 0;
  p95.report(state);
}
BENCHMARK(BM_SalesOrder_Save)->Arg(20)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// Runs `work` in `kStations` processes at once; the wall time until the last one ends.
template <class Work>
double stations_ms(benchmark::State& state, Work work) {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<pid_t> children;
  for (int s = 0; s < kStations; ++s) {
    const pid_t pid = fork();
    if (pid == 0) {
      (void)Session().release_connection().release();  // the parent's
      int status = 0;
      try {
        work();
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
  return ms_since(t0);
}

void BM_SalesOrder_TenStations(benchmark::State& state) {
  fixture();
  Session().Connection().execute_script(
      "CREATE TABLE IF NOT EXISTS bench_counter (site text PRIMARY KEY, n bigint);"
      "INSERT INTO bench_counter VALUES ('BARE2', 0) ON CONFLICT DO NOTHING;");
  double saved_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    saved_ms += stations_ms(state, [] {
      Session().set_connection(std::make_unique<db::Connection>(g_params));
      ui_test::TestHost host;
      for (int n = 0; n < kOrdersPerStation; ++n) {
        auto o = new_order(0);
        o->Filial = "002";
        if (!o->Save()) throw std::runtime_error("refused");
      }
    });
    bare_ms += stations_ms(state, [] {
      bench_support::BareConnection bare(g_params);
      bare.prepare("next", "UPDATE bench_counter SET n = n + 1 WHERE site = 'BARE2' RETURNING n");
      bare.prepare("insert",
                   "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb,"
                   " vivi_cust_fkey) VALUES (NEWID(), '01', 'BARE2', $1, 'C1')");
      for (int n = 0; n < kOrdersPerStation; ++n) {
        bare.command("BEGIN");
        PGresult* r = bare.exec("next", {}, PGRES_TUPLES_OK);
        const std::string number = PQgetvalue(r, 0, 0);
        PQclear(r);
        PQclear(bare.exec("insert", {number.c_str()}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
      }
    });
  }
  db::Recordset rs = Session().Connection().open(
      "SELECT count(*) - count(DISTINCT vivi_docu_numb) FROM Sell_Order WHERE vivi_site = '002'");
  const double orders = static_cast<double>(state.iterations()) * kStations * kOrdersPerStation;
  state.counters["duplicates"] = rs.Fields(0).Value().to_double();
  state.counters["orders_per_s"] = orders / (saved_ms / 1000);
  state.counters["bare_per_s"] = orders / (bare_ms / 1000);
  state.counters["ratio"] = bare_ms / saved_ms;  // throughput of the saves over the bare one
}
BENCHMARK(BM_SalesOrder_TenStations)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
