// The delivery schedule and order return goals:
// - the schedule of 5,000 lines (the screen's statement and its list filled) within 1.5x
//   (counter ratio) of the bare SELECT read through libpq; p95 under 1 s;
// - the return of a 50-line order (its posting: the lines' limits under the order's lock, the
//   header, lines and participants copied, the totals) within 2x (counter ratio) of the same
//   inserts (whole rows copied, one prepared statement a row) through libpq in one transaction.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <map>
#include <string>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "sales/order_returns/order_return_store.h"
#include "sales/screens/deliveries/frmPedidos_Entrega.h"

namespace {

constexpr int kOrders = 1000, kLinesPerOrder = 5;
constexpr int kReturnLines = 50;

void seed_orders(int orders, int lines) {
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_alia, cust_desc, cust_docu_01) SELECT"
      " '01' || lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'Cliente ' || n, 'Cliente ' || n,"
      " lpad(n::text, 14, '0') FROM generate_series(1, 50) n;"
      "INSERT INTO Distributor (dist_pkey, dist_alia, dist_docu_01) SELECT 'D' || n, 'Forn ' ||"
      " n, lpad(n::text, 14, '0') FROM generate_series(1, 50) n;"
      "INSERT INTO Seller (sell_pkey, sell_alia) SELECT '01001' || lpad(n::text, 7, '0'),"
      " 'Vendedor ' || n FROM generate_series(1, 10) n;"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('A1', 'Principal');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'P' || n, 'P' || n,"
      " 'Produto ' || n FROM generate_series(1, 200) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
      " vivi_regi_date, vivi_valu, vivi_site, vivi_moty_fkey) SELECT 'O' || n, lpad(n::text, 10,"
      " '0'), '01' || lpad((1 + n % 50)::text, 6, '0'), '01001' || lpad((1 + n % 10)::text, 7,"
      " '0'), '2024-01-01'::timestamp + n * interval '1 hour', 100, '001', '010001'"
      " FROM generate_series(1, {0}) n;"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
      " seli_prod_bar__code, seli_prod_desc, seli_qty, seli_qty_total, seli_qty_faturado,"
      " seli_qty_cancelado, seli_unit_pric, seli_deli_date, seli_cust_invo, seli_almx_fkey)"
      " SELECT 'O' || n || '-' || i, 'O' || n, i, 'P' || (1 + (n * 7 + i) % 200), 'P' || i,"
      " 'Produto ' || i, 10, 10, i % 3, 0, 12.5, '2024-02-01'::timestamp + n * interval '1 hour',"
      " 'PC' || n, 'A1' FROM generate_series(1, {0}) n, generate_series(1, {1}) i;"
      "INSERT INTO Sell_Order_Participantes (sepa_pkey, sepa_vivi_fkey, sepa_dist_fkey,"
      " sepa_comissao) SELECT 'SP' || n, 'O' || n, 'D1', 5 FROM generate_series(1, {0}) n;"
      "ANALYZE;",
      orders, lines));
}

constexpr const char* kBareSchedule =
    "SELECT vivi_docu_numb, vivi_regi_date, seli_deli_date, seli_cust_invo, cust_desc,"
    " seli_qty_faturado, seli_qty - (seli_qty_faturado + seli_qty_cancelado) AS pendente,"
    " seli_unit_pric, sell_alia, seli_pkey, seli_orde, vivi_pkey, prod_desc"
    " FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey = vivi_pkey"
    " INNER JOIN Customer ON vivi_cust_fkey = cust_pkey"
    " INNER JOIN Seller ON vivi_sell_fkey = sell_pkey"
    " INNER JOIN Product ON prod_pkey = seli_prod_fkey"
    " ORDER BY vivi_regi_date NULLS FIRST, vivi_docu_numb, seli_orde, seli_pkey";

void BM_DeliverySchedule5000(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_orders(kOrders, kLinesPerOrder);
  ui_test::TestHost host;
  sales::frmPedidos_Entrega& f = Forms().get<sales::frmPedidos_Entrega>();
  f.Show();
  f.dtpEmissaoInicio.SetValue(std::nullopt);  // every line
  bench_support::BareConnection bare(params);
  bare.prepare("schedule", kBareSchedule);
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    f.cmdRefreshGridPedido_Click();
    ours += bench_support::ms_since(t0);
    p95.stop();
    state.PauseTiming();
    if (f.lvwPedidos.ItemCount() != kOrders * kLinesPerOrder) state.SkipWithError("lines missing");
    const auto t1 = std::chrono::steady_clock::now();
    bare.exec_and_read("schedule", {});
    base += bench_support::ms_since(t1);
    state.ResumeTiming();
  }
  Forms().unload<sales::frmPedidos_Entrega>();
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_DeliverySchedule5000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same rows as a return writes them (whole rows copied from the source order, with the
// return's values), one prepared insert a row, in one transaction.
double bare_return(bench_support::BareConnection& bare, int round) {
  const auto t0 = std::chrono::steady_clock::now();
  bare.command("BEGIN");
  const std::string key = fmt::format("BARE{}", round);
  PQclear(bare.exec("header", {key.c_str()}, PGRES_COMMAND_OK));
  for (int i = 1; i <= kReturnLines; ++i) {
    const std::string line = fmt::format("{}-{}", key, i);
    const std::string source = fmt::format("O1-{}", i);
    PQclear(bare.exec("line", {source.c_str(), line.c_str(), key.c_str()}, PGRES_COMMAND_OK));
  }
  PQclear(bare.exec("participants", {key.c_str()}, PGRES_COMMAND_OK));
  bare.command("COMMIT");
  return bench_support::ms_since(t0);
}

// INSERT … SELECT of one whole row of the table, the listed columns given their values.
std::string row_copy(const std::string& table, const std::string& key_column,
                     const std::map<std::string, std::string>& changed) {
  std::string names, values;
  for (db::Recordset rs = Session().Connection().open(
           "SELECT column_name::text FROM information_schema.columns WHERE table_schema ="
           " current_schema() AND table_name = lower($1) AND is_identity = 'NO' ORDER BY"
           " ordinal_position",
           {db::Value(table)});
       !rs.EOF_(); rs.MoveNext()) {
    const std::string c = rs.Fields(0).Value().text_or_empty();
    names += (names.empty() ? "" : ", ") + c;
    const auto it = changed.find(c);
    values += (values.empty() ? "" : ", ") + (it == changed.end() ? c : it->second);
  }
  return "INSERT INTO " + table + " (" + names + ") SELECT " + values + " FROM " + table +
         " WHERE " + key_column + " = $1";
}

void BM_OrderReturn50(benchmark::State& state) {
  const db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  seed_orders(2, kReturnLines);
  Session().Connection().execute("UPDATE Sell_Order_Iten SET seli_qty = 1000000");
  bench_support::BareConnection bare(params);
  const std::string header = row_copy("sell_order", "vivi_pkey",
                                      {{"vivi_pkey", "$2"},
                                       {"vivi_docu_numb", "'000000001D'"},
                                       {"vivi_valu", "-625"},
                                       {"vivi_regi_date", "now()"},
                                       {"vivi_memo", "''"},
                                       {"vivi_confirmacao_data", "NULL"}});
  // The header's source key is fixed; its own key is the one parameter.
  bare.prepare("header", vb::Replace(vb::Replace(header, "$1", "'O1'"), "$2", "$1"));
  bare.prepare("line", row_copy("sell_order_iten", "seli_pkey",
                                {{"seli_pkey", "$2"},
                                 {"seli_vivi_fkey", "$3"},
                                 {"seli_qty", "-1"},
                                 {"seli_qty_total", "-1"},
                                 {"seli_qty_faturado", "0"},
                                 {"seli_qty_cancelado", "0"},
                                 {"seli_unit_pric", "12.5"}}));
  bare.prepare("participants",
               "INSERT INTO Sell_Order_Participantes (sepa_pkey, sepa_vivi_fkey, sepa_dist_fkey,"
               " sepa_comissao) VALUES ($1 || '-P', $1, 'D1', 5)");
  sales::order_returns::ReturnPosting p;
  p.source_key = "O1";
  for (int i = 1; i <= kReturnLines; ++i) p.lines.push_back({fmt::format("O1-{}", i), 1, 12.5});
  p.site = "001";
  p.moty_key = "010001";
  // One posting of each first: the statements prepared, the copied columns read.
  int round = 0;
  sales::order_returns::post_return(p);
  bare_return(bare, ++round);
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    sales::order_returns::post_return(p);
    ours += bench_support::ms_since(t0);
    p95.stop();
    state.PauseTiming();
    base += bare_return(bare, ++round);
    state.ResumeTiming();
  }
  state.counters["ratio"] = ours / base;
  state.counters["bare_ms"] = base / static_cast<double>(state.iterations());
  p95.report(state);
}
BENCHMARK(BM_OrderReturn50)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
