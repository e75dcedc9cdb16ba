// The lot release screen's goals, each a ratio against the same work through libpq:
// - the production-order lots, 2,000 rows: the screen's load (one join and the grid) against
//   the join prepared bare: goal 2x, p95 1.5 s;
// - the lots in stock of a warehouse, 2,000 rows, likewise;
// - the release of 200 typed lots in one transaction against the same statements prepared:
//   goal 2x.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/inventory_lists_bench.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "stock/lot_release/lot_release_store.h"
#include "stock/screens/lot_release/frmLiberaFat_Lote.h"

namespace {

// Times the two lists of the lot release screen and the release of 200 lots against bare
// statements on the shared inventory database. database() adds this file's own customers, orders
// and lots to that database once, and each benchmark calls it first. The list benchmarks only
// read, while the release commits on both sides and is made repeatable by setting the item
// quantities back to zero before adding. The two sides of the release work on the same orders, so
// each must finish its transaction before the other begins.
constexpr int kLots = 2000;
constexpr int kReleased = 200;

// 2,000 lots made by production orders of type "002", each serving one order item, each lot in
// stock in warehouse W1; 200 orders of 10 items for the release.
const db::ConnectionParams& database() {
  // Keeps the script from running again when the next benchmark calls in, which would insert the
  // same keys twice.
  static bool filled = false;
  // Has to come before the script: this call creates the database and signs the session in, and
  // the script runs on the session's connection.
  const db::ConnectionParams& params = inventory_lists_bench::database();
  if (!filled) {
    filled = true;
    // One number ties a whole chain together: lot L7 of product R7 was made by movement M7 of
    // order O7, which serves item I7. Items go to sales orders in tens through (n - 1) / 10 + 1,
    // so I1 to I10 belong to V1 and I2000 to V200.
    Session().Connection().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_alia) VALUES ('C1', 'Cliente');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) SELECT 'R' || n,"
        " 'R' || n, 'Lote ' || n, 'UN' FROM generate_series(1, 2000) n;"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_seri, vivi_moty_fkey,"
        " vivi_cust_fkey) SELECT 'V' || n, n, '1', 'VENDA', 'C1' FROM generate_series(1, 200) n;"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_qty_faturado, seli_qty_cancelado, seli_qty_faturar, seli_qty_conferido) SELECT"
        " 'I' || n, 'V' || ((n - 1) / 10 + 1), 'R' || n, 10, 0, 0, 0, 0 FROM"
        " generate_series(1, 2000) n;"
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_regi_date, pror_poty_fkey)"
        " SELECT 'O' || n, n, '2026-01-01', '002' FROM generate_series(1, 2000) n;"
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey) SELECT 'M' || n,"
        " 'O' || n FROM generate_series(1, 2000) n;"
        "INSERT INTO Production_Order_Dependency (podp_pror_fkey, podp_seli_fkey) SELECT 'O' || n,"
        " 'I' || n FROM generate_series(1, 2000) n;"
        "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo) SELECT 'R' || n, 'L' || n, 5"
        " FROM generate_series(1, 2000) n;"
        "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo, klot_qtde,"
        " klot_prom_fkey, klot_kard_fkey, klot_data) SELECT 'R' || n, 'L' || n, 'E', 5, 'M' || n,"
        " 1, '2026-01-02' FROM generate_series(1, 2000) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) SELECT 'R' || n, 'W1', '0', 5, 0 FROM generate_series(1, 2000) n;"
        "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
        " SELECT 'W1', 'R' || n, 'L' || n, 5 FROM generate_series(1, 2000) n;"
        "ANALYZE;");
  }
  return params;
}

void BM_ProductionLots2000(benchmark::State& state) {
  const db::ConnectionParams& params = database();
  ui_test::TestHost host;
  stock::lot_release::frmLiberaFat_Lote& f = Forms().get<stock::lot_release::frmLiberaFat_Lote>();
  f.Show();
  f.tabLiberacao.SetTab(0);
  bench_support::measure_against_statement(
      state, params, stock::lot_release::production_lots_statement(), {}, [&] {
        f.cmdRefreshGrid_OP_Click();
        // Can be exact because the shared seed has no production orders, so only the lots added
        // here qualify.
        if (f.rptOP.Records().Count() != kLots) state.SkipWithError("not every lot was listed");
      });
  // Drops the form while its host still exists, so the next benchmark starts with a new one and
  // not with this one's state.
  Forms().unload<stock::lot_release::frmLiberaFat_Lote>();
}
BENCHMARK(BM_ProductionLots2000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StockLots2000(benchmark::State& state) {
  const db::ConnectionParams& params = database();
  ui_test::TestHost host;
  stock::lot_release::frmLiberaFat_Lote& f = Forms().get<stock::lot_release::frmLiberaFat_Lote>();
  f.Show();
  bench_support::measure_against_statement(
      state, params, stock::lot_release::stock_lots_statement(stock::lot_release::LotOrigin::Any),
      {db::Value("W1")}, [&] {
        f.cmdRefreshGrid_LT_Click();
        // A lower bound, since warehouse W1 also holds the 20,000 lots of the shared seed.
        if (f.rptItens.Records().Count() < kLots) state.SkipWithError("not every lot was listed");
      });
  Forms().unload<stock::lot_release::frmLiberaFat_Lote>();
}
BENCHMARK(BM_StockLots2000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Release200(benchmark::State& state) {
  const db::ConnectionParams& params = database();
  bench_support::BareConnection bare(params);
  // The keys travel as one comma-separated parameter, so a single execution locks all the orders.
  // Locking in key order keeps two overlapping releases from each waiting for the other.
  bare.prepare("lock",
               "SELECT vivi_pkey, vivi_selected_tag FROM Sell_Order WHERE vivi_pkey ="
               " ANY(string_to_array($1::text, ',')::citext[]) ORDER BY vivi_pkey FOR UPDATE");
  bare.prepare("items",
               "SELECT seli_pkey, seli_vivi_fkey FROM Sell_Order_Iten WHERE seli_pkey ="
               " ANY(string_to_array($1::text, ',')::citext[])");
  bare.prepare("tag", "SELECT NEWID()::text");
  // Puts the quantities back to zero before the lots are added. Without it, each repeated release
  // would raise them by another unit.
  bare.prepare("reset",
               "UPDATE Sell_Order_Iten SET seli_qty_faturar = 0, seli_qty_conferido = 0 WHERE"
               " seli_pkey = ANY(string_to_array($1::text, ',')::citext[])");
  // Adds to the quantity and does not set it, so several lots released for one item sum up.
  bare.prepare("add",
               "UPDATE Sell_Order_Iten SET seli_qty_faturar = seli_qty_faturar + $2::numeric,"
               " seli_qty_conferido = seli_qty_conferido + $2::numeric WHERE seli_pkey = $1");
  bare.prepare("lot",
               "INSERT INTO Sell_Order_Iten_Fat_Series (sift_pkey, sift_selected_tag,"
               " sift_seli_fkey, sift_lote_numero_fkey, sift_qtde, sift_regi_date) VALUES"
               " (NEWID(), $1, $2, $3, $4::numeric, now())");
  bare.prepare("order",
               "UPDATE Sell_Order SET vivi_selected_tag = $2 WHERE vivi_pkey ="
               " ANY(string_to_array($1::text, ',')::citext[])");
  std::vector<stock::lot_release::ReleaseLine> lines;
  std::string items, orders;
  // Builds the input for both sides: one unit of each lot from L1 to L200. With ten items to an
  // order these lines touch only V1 to V20, so an order's key joins the list just when n is 1, 11,
  // 21 and so on up to 191.
  for (int n = 1; n <= kReleased; ++n) {
    lines.push_back({"L" + std::to_string(n), 1, "I" + std::to_string(n),
                     "V" + std::to_string((n - 1) / 10 + 1)});
    items += (n > 1 ? "," : "") + lines.back().item;
    if ((n - 1) % 10 == 0) orders += (n > 1 ? "," : "") + lines.back().order;
  }
  bench_support::measure_against_bare(
      state,
      [&] {
        // The result is expected to name an order for each line, 200 in all, and not the 20
        // distinct ones.
        if (stock::lot_release::release_lots(Session().Connection(), lines).orders.size() !=
            lines.size())
          state.SkipWithError("the release was not whole");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        PQclear(bare.exec("lock", {orders.c_str()}, PGRES_TUPLES_OK));
        PQclear(bare.exec("items", {items.c_str()}, PGRES_TUPLES_OK));
        PGresult* t = bare.exec("tag", {}, PGRES_TUPLES_OK);
        // Copied before PQclear, because the same tag is written with every lot and finally on the
        // orders, which links them to this release.
        const std::string tag = PQgetvalue(t, 0, 0);
        PQclear(t);
        PQclear(bare.exec("reset", {items.c_str()}, PGRES_COMMAND_OK));
        for (const auto& l : lines) {
          PQclear(bare.exec("add", {l.item.c_str(), "1"}, PGRES_COMMAND_OK));
          PQclear(bare.exec("lot", {tag.c_str(), l.item.c_str(), l.lot.c_str(), "1"},
                            PGRES_COMMAND_OK));
        }
        PQclear(bare.exec("order", {orders.c_str(), tag.c_str()}, PGRES_COMMAND_OK));
        // Ends the row locks taken by "lock"; while they were held, the library's next release of
        // the same orders would wait.
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Release200)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
