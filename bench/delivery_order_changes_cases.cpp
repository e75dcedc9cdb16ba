// The order change and check list goals:
// - applying a change of 50 items (taxes, items, order, installments, reservations), p95
//   under 2 s;
// - the save of a check list of 200 items within 2x (ratio) of the same inserts prepared
//   through libpq in one transaction.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session_context.h"
#include "platform/db/connection.h"
#include "sales/order_changes/order_change_store.h"
#include "sales/order_checks/check_list_store.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kChangedItems = 50;
constexpr int kCheckItems = 200;

void seed() {
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_alia, cust_stat, cust_coun) VALUES"
      " ('01000001', '000001', 'ALFA', 'SP', 'BRASIL');"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
      " ('VENDA', 'VENDA', 'S', 1) ON CONFLICT DO NOTHING;"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('A1', 'PRINCIPAL');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) SELECT 'P' || n,"
      " lpad(n::text, 6, '0'), 'Produto ' || n, '1' FROM generate_series(1, {0}) n;"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
      " stoc_lock_qty) SELECT 'P' || n, 'A1', '0', 1000, 0 FROM generate_series(1, {0}) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_moty_fkey,"
      " vivi_valu) VALUES ('CHG', '0000000001', '01000001', 'VENDA', 0);"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
      " seli_prod_bar__code, seli_prod_desc, seli_qty, seli_qty_total, seli_unit_pric,"
      " seli_almx_fkey) SELECT 'CHG-' || n, 'CHG', n, 'P' || n, lpad(n::text, 6, '0'),"
      " 'Produto', 5, 5, 10, 'A1' FROM generate_series(1, {0}) n;"
      "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_perc) VALUES ('T1',"
      " 'CHG', 30), ('T2', 'CHG', 70);"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('CHK', '0000000002');"
      "INSERT INTO Check_List (chkl_pkey, chkl_nome, chkl_grupo, chkl_tipo, chkl_ordem) SELECT"
      " 'K' || n, 'Item ' || n, 'G' || n % 5, 'TX', n FROM generate_series(1, {1}) n;"
      "ANALYZE;",
      kChangedItems, kCheckItems));
}

struct Setup {
  Setup() : params(bench_support::new_database()) {
    bench_support::use_database(params);
    bench_support::sign_in();
    seed();
  }
  db::ConnectionParams params;
};

Setup& setup() {
  static Setup* s = new Setup;
  return *s;
}

void BM_ApplyOrderChange(benchmark::State& state) {
  setup();
  sales::order_changes::Change change{"CHG", *sales::order_changes::order_header("CHG"),
                                      sales::order_changes::order_items("CHG")};
  bench_support::Percentile p95;
  int round = 0;
  for (auto _ : state) {
    for (auto& i : change.items) i.qty = vb::Currency::from_units(5 + ++round % 3);
    p95.start();
    const auto applied = sales::order_changes::apply_change(change);
    p95.stop();
    if (applied.total == vb::Currency{}) state.SkipWithError("no total");
  }
  p95.report(state);
}
BENCHMARK(BM_ApplyOrderChange)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CheckListSave(benchmark::State& state) {
  Setup& s = setup();
  db::Connection& conn = Session().Connection();
  bench_support::BareConnection bare(s.params);
  bare.prepare("answer",
               "INSERT INTO Sell_Order_Check_List (socl_pkey, socl_vivi_fkey, socl_chkl_fkey,"
               " socl_observacoes, socl_valor) VALUES ($1, $2, $3, $4, $5)");
  bare.prepare("order",
               "UPDATE Sell_Order SET vivi_memo_chkl = $1, vivi_data_recebimento = NULL WHERE"
               " vivi_pkey = $2");
  std::vector<sales::order_checks::Answer> answers;
  for (int n = 1; n <= kCheckItems; ++n)
    answers.push_back({fmt::format("K{}", n), "", std::string("conferido"), std::nullopt});
  bench_support::Percentile p95;
  double ours = 0, base = 0;
  for (auto _ : state) {
    conn.execute("DELETE FROM Sell_Order_Check_List");
    p95.start();
    auto t0 = Clock::now();
    sales::order_checks::save_check_list("CHK", answers, {"memo", std::nullopt});
    ours += bench_support::ms_since(t0);
    p95.stop();
    conn.execute("DELETE FROM Sell_Order_Check_List");
    t0 = Clock::now();
    bare.command("BEGIN");
    for (int n = 1; n <= kCheckItems; ++n) {
      const std::string key = std::to_string(n), item = fmt::format("K{}", n);
      PQclear(bare.exec("answer", {key.c_str(), "CHK", item.c_str(), nullptr, "conferido"},
                        PGRES_COMMAND_OK));
    }
    PQclear(bare.exec("order", {"memo", "CHK"}, PGRES_COMMAND_OK));
    bare.command("COMMIT");
    base += bench_support::ms_since(t0);
  }
  state.counters["ratio"] = ours / base;
  p95.report(state);
}
BENCHMARK(BM_CheckListSave)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
