// The customer vouchers' and direct-sale products' goals, each against a bare libpq baseline in
// the same run where there is one:
// - the voucher screen's list of 20,000 vouchers (5 items each, pending only) within 1.5x of the
//   same grouped SELECT prepared once through libpq and fetched whole (counter ratio), p95 under
//   1 s; the screen's refresh, grid filled, is measured too;
// - the repricing of a 50-item voucher within 2x of its UPDATE prepared once;
// - saving a new direct-sale product among 200,000 products under 300 ms at the 95th percentile,
//   and opening its form under 500 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "sales/direct_sale/direct_sale_save.h"
#include "sales/screens/direct_sale/frm_DirectSell.h"
#include "sales/screens/vouchers/frmBuyer_Account.h"
#include "sales/vouchers/voucher_store.h"

namespace {

// Voucher keys run from V1 to V20000 and each voucher gets five items, so the list joins and
// groups 100,000 item rows. The number enters the fixture's script as {0} and kProducts as {1};
// the benchmark names repeat both numbers as text and do not follow a change here.
constexpr int kVouchers = 20000;
constexpr int kProducts = 200000;

db::ConnectionParams g_params;
bool g_ready = false;

// Builds the database on the first call and on later calls only selects it again, so the
// benchmarks share one set of data and see what earlier ones wrote. Call it before using g_params
// or Session().Connection(), since both depend on it.
void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    // Odd products get the key 'P' || n and even ones a '##' key of 14 digits, so the items must
    // point to odd numbers: 1 + 2 * k gives P3 to P11 for the five items and P3 to P101 for the
    // fifty of REPRICE. When n is a multiple of 3 all 4 pieces are billed and nothing is pending;
    // otherwise a voucher has 5 * 4 = 20 pending. REPRICE has items but no Buyer_Account row, so
    // the list's inner join leaves it out. ANALYZE comes last so that the planner knows the loaded
    // sizes.
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Customer (cust_pkey, cust_desc) SELECT 'C' || n, 'Cliente ' || n FROM"
        " generate_series(1, 500) n;"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_vale)"
        " VALUES ('VALE', '9', 'VALE', 'S', 1);"
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('010007', '0007', 'F');"
        "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('UN', 'UNIDADE') ON CONFLICT DO"
        " NOTHING;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_buy__pric) SELECT"
        " CASE WHEN n % 2 = 0 THEN '##' || lpad(n::text, 14, '0') ELSE 'P' || n END, 'C' || n,"
        " 'Produto ' || n, 5 + n % 10 FROM generate_series(1, {1}) n;"
        "INSERT INTO Buyer_Account (buac_pkey, buac_site, buac_code, buac_regi_date,"
        " buac_cust_fkey, buac_moty_fkey, buac_buye_name) SELECT 'V' || n, '001', lpad(n::text,"
        " 10, '0'), TIMESTAMP '2024-01-01' + n * INTERVAL '1 hour', 'C' || (1 + n % 500), 'VALE',"
        " 'Comprador' FROM generate_series(1, {0}) n;"
        "INSERT INTO Buyer_Account_Iten (buai_pkey, buai_buac_fkey, buai_prod_fkey, buai_qty,"
        " buai_unit_pric, buai_qty_fechado, buai_qty_cancelado, buai_order) SELECT"
        " 'I' || n || '-' || k, 'V' || n, 'P' || (1 + 2 * k), 4, 12.5, CASE WHEN n % 3 = 0 THEN 4"
        " ELSE 0 END, 0, k FROM generate_series(1, {0}) n, generate_series(1, 5) k;"
        "INSERT INTO Buyer_Account_Iten (buai_pkey, buai_buac_fkey, buai_prod_fkey, buai_qty,"
        " buai_unit_pric, buai_qty_fechado, buai_qty_cancelado, buai_order) SELECT 'R' || k,"
        " 'REPRICE', 'P' || (1 + 2 * k), 3, 10, 0, 0, k FROM generate_series(1, 50) k;"
        "ANALYZE;",
        kVouchers, kProducts));
    Marn_Generic::SaveSetting("FACTORY_DEFAULT", "S", "010007", "", "VoqMarn");
    // Set only after the data and the setting are in place: if a step above throws, the next call
    // starts over with a new database instead of using a half-filled one.
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

// The list's statement as the voucher store writes it for every voucher (no filter).
constexpr const char* kListSql =
    "SELECT a.buac_pkey, MAX(a.buac_code) AS buac_code, MAX(a.buac_regi_date) AS"
    " buac_regi_date, MAX(a.buac_site) AS buac_site, COALESCE(btrim(MAX(c.cust_alia)), '') AS"
    " cust, COALESCE(btrim(MAX(a.buac_buye_name)), '') AS buyer, COALESCE(btrim(MAX("
    "s.sell_alia)), '') AS seller, COALESCE(btrim(MAX(m.moty_desc)), '') AS moty,"
    " COALESCE(btrim(MAX(a.buac_memo)), '') AS memo, SUM(round(i.qty * i.price, 2)) AS total,"
    " SUM(i.qty - i.fechado - i.cancelado) AS pending, SUM(i.fechado) AS billed,"
    " SUM(i.cancelado) AS cancelled, (SELECT MAX(v.vivi_docu_numb) FROM"
    " Buyer_Account_Sell_Order bs JOIN Sell_Order v ON v.vivi_pkey = bs.buse_vivi_fkey WHERE"
    " bs.buse_buac_fkey = a.buac_pkey) AS order_number"
    " FROM Buyer_Account a JOIN (SELECT buai_buac_fkey, buai_prod_fkey, COALESCE(buai_qty, 0)"
    " AS qty, COALESCE(buai_unit_pric, 0) AS price, COALESCE(buai_qty_fechado, 0) AS fechado,"
    " COALESCE(buai_qty_cancelado, 0) AS cancelado FROM Buyer_Account_Iten) i ON"
    " i.buai_buac_fkey = a.buac_pkey"
    " LEFT JOIN Customer c ON c.cust_pkey = a.buac_cust_fkey"
    " LEFT JOIN Seller s ON s.sell_pkey = a.buac_sell_fkey"
    " LEFT JOIN Moviment_Type m ON m.moty_pkey = a.buac_moty_fkey WHERE true"
    " GROUP BY a.buac_pkey ORDER BY MAX(a.buac_regi_date), a.buac_pkey";

// The default-constructed filter has to ask for the same rows as kListSql, or the ratio would
// compare different work. A change to the store's list statement must be copied into kListSql for
// the same reason.
void BM_Voucher_List_20000(benchmark::State& state) {
  fixture();
  bench_support::measure_against_statement(state, g_params, kListSql, {}, [] {
    sales::vouchers::VoucherFilter f;
    benchmark::DoNotOptimize(sales::vouchers::list_vouchers(Session().Connection(), f));
  });
}
BENCHMARK(BM_Voucher_List_20000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Voucher_Screen_Refresh_20000(benchmark::State& state) {
  fixture();
  // Declared before the screen so that it is destroyed after it; the screen needs a host for its
  // whole life.
  ui_test::TestHost host;
  sales::vouchers::frmBuyer_Account screen;
  screen.Load();
  // Every voucher, whatever its date.
  screen.dtrPeriodo.SetStartDate(std::nullopt);
  // The baseline is the same statement as in the list benchmark, so this ratio also carries the
  // cost of filling the grid. Loading the screen and clearing the start date stay outside the
  // measure.
  bench_support::measure_against_statement(state, g_params, kListSql, {},
                                           [&] { screen.cmdRefreshGrid_Click(); });
  state.counters["rows"] = screen.rptVales.ItemCount();
}
BENCHMARK(BM_Voucher_Screen_Refresh_20000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The new price starts from the product's purchase price, not from the item's current one, so
// repeated runs do not compound: P3 costs 5 + 3 = 8 and with 10 percent it becomes 8.80 each time.
// The original price is saved only while the update date is null; SET expressions read the old
// row, so setting the date first does not disturb that test. Null billed or cancelled quantities
// count as zero, and items with nothing pending are left alone.
constexpr const char* kRepriceSql =
    "UPDATE Buyer_Account_Iten i SET buai_unit_pric_upda_date = now(),"
    " buai_unit_pric_upda_cuse_fkey = $2, buai_unit_pric_original = CASE WHEN"
    " i.buai_unit_pric_upda_date IS NULL THEN i.buai_unit_pric ELSE i.buai_unit_pric_original"
    " END, buai_unit_pric = COALESCE(p.prod_buy__pric, 0) * (1 + $3::numeric / 100) FROM"
    " Product p WHERE p.prod_pkey = i.buai_prod_fkey AND i.buai_buac_fkey = $1 AND"
    " i.buai_qty - (COALESCE(i.buai_qty_cancelado, 0) + COALESCE(i.buai_qty_fechado, 0)) > 0";

// Both sides reprice the same 50 rows on two connections. Each commits before it returns, so the
// row locks of one UPDATE do not hold up the other side's turn, and both pay for a commit.
void BM_Voucher_Reprice_50(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("reprice", kRepriceSql);
  bench_support::measure_against_bare(
      state,
      [] {
        Marn_Generic::TransactionScope tx("bench");
        sales::vouchers::reprice_items(Session().Connection(), "REPRICE", "10.00", "0000000001");
        tx.commit();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        // The parameters follow the SQL's numbering, voucher, user, percentage, while
        // reprice_items takes the percentage before the user. The result must be released with
        // PQclear or each run would leak it.
        PQclear(bare.exec("reprice", {"REPRICE", "0000000001", "10.00"}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Voucher_Reprice_50)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_DirectSale_Save_200000(benchmark::State& state) {
  fixture();
  bench_support::Percentile p95;
  int n = 0;
  for (auto _ : state) {
    sales::direct_sale::DirectSaleInput in;
    in.manual_code = true;
    // The counter gives each iteration a bar code of its own, BENCH-1, BENCH-2 and so on, so each
    // one asks for a new product and not for a change to an earlier one.
    in.fields.bar_code = "BENCH-" + std::to_string(++n);
    in.fields.description = "Peça sob medida";
    in.fields.factory = "010007";
    in.fields.unit = "UN";
    in.fields.sell_price = 25.5;
    in.fields.buy_price = 12.25;
    in.fields.origin = "0";
    in.fields.icms_situation = "00";
    in.fields.ncm = "84679900";
    // The percentile clock covers the save alone; filling the input is left out of it, though it
    // still counts in the benchmark's own loop time.
    p95.start();
    benchmark::DoNotOptimize(sales::direct_sale::save_direct_sale(in));
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_DirectSale_Save_200000)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_DirectSale_Form_Open(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::Percentile p95;
  for (auto _ : state) {
    // Construction and Load are both part of opening, so the clock starts before the form is
    // declared. Unload comes after the stop and is not part of the percentile.
    p95.start();
    sales::direct_sale::frm_DirectSell form;
    form.Load();
    p95.stop();
    form.Unload();
  }
  p95.report(state);
}
BENCHMARK(BM_DirectSale_Form_Open)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
