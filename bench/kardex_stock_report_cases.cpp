// The stock position report's preparations, 5,000 products of one warehouse, each against the
// same statements prepared once through libpq and run in one transaction:
// - the retroactive balance (the last kardex row of each product up to the day's end) into
//   the workstation's rows: goal 2x;
// - the purchase need of the "brutos x intermediários" templates (the view's rows, open
//   production, 500 intermediates folded into their raw products, preferred suppliers): 2x;
// - the last purchase and what was sold since, kept on each product: 2x.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "products/store/product_purchase_figures_store.h"
#include "purchasing/replenishment/stock_report_need_store.h"
#include "stock/queries/retroactive_position_store.h"

namespace {

// The fixture splices this count into its SQL as text, but the split at 4,500 is written there as
// a literal. With 5,000 products, P4501 to P5000 get the codes *C1 to *C500, which gives 500
// intermediates; another count changes how many there are.
constexpr int kProducts = 5000;

// Filled by the ReportFixture constructor and read by each benchmark to open its bare connection,
// so report_fixture() has to run first.
db::ConnectionParams g_report_params;

// Builds the database the three benchmarks share. The session is pointed at it and signed in
// before the script runs through Session().Connection(), and ANALYZE comes last so the planner has
// statistics on the loaded rows for both sides.
struct ReportFixture {
  ReportFixture() {
    g_report_params = bench_support::new_database();
    bench_support::use_database(g_report_params);
    bench_support::sign_in();
    // Serves as the upper bound of each generate_series. Where a step follows it, fewer rows come
    // out: step 3 gives 1,667 preferred quotations (P1, P4, up to P4999) and step 10 gives 500
    // production orders (P1, P11, up to P4991).
    const std::string n = std::to_string(kProducts);
    Session().Connection().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_compra, moty_venda) VALUES ('010001', '0001', 'Compra', 'E', 1, 1, 0),"
        " ('010002', '0002', 'Venda', 'S', 1, 0, 1);"
        "INSERT INTO Distributor (dist_pkey, dist_desc) VALUES ('D1', 'Fornecedor');"
        // One product in ten from 4,501 on is the intermediate of product n - 4,500.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_unit,"
        " prod_max__qty) SELECT 'P' || g, CASE WHEN g > 4500 THEN '*C' || (g - 4500) ELSE 'C' ||"
        " g END, 'Produto ' || g, '2', 'UN', 50 FROM generate_series(1, " +
        n +
        ") g;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'P' || g, 'W1', g % 40, 1 FROM generate_series(1, " +
        n +
        ") g;"
        "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
        " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey)"
        " SELECT timestamp '2026-01-01' + k * interval '9 days', '010001', 'E', 'P' || g, 1, k,"
        " 0, 2 + k, 2, 'W1' FROM generate_series(1, " +
        n +
        ") g, generate_series(1, 4) k;"
        "INSERT INTO Product_Quotation (proq_prod_fkey, proq_dist_fkey, proq_preferencial)"
        " SELECT 'P' || g, 'D1', true FROM generate_series(1, " +
        n +
        ", 3) g;"
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
        " pror_entrada_moty_fkey) SELECT 'OP' || g, g::text, 'P' || g, 7, '010001'"
        " FROM generate_series(1, " +
        n +
        ", 10) g;"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_moty_fkey, fiin_date) SELECT 'IN' || g,"
        " '010001', timestamp '2026-01-01' + g * interval '1 minute' FROM generate_series(1, " +
        n +
        ") g;"
        "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
        " fiit_unit_pric) SELECT 'IN' || g, 'P' || g, 10, 2.5 FROM generate_series(1, " +
        n +
        ") g;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_moty_fkey, fiou_date) SELECT 'OUT' ||"
        " g, '010002', timestamp '2026-02-01' FROM generate_series(1, " +
        n +
        ") g;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty) SELECT 'OI' || g, 'OUT' || g, 'P' || g, 3 FROM generate_series(1, " +
        n +
        ") g;"
        "ANALYZE;");
  }
};

// The static local loads the data once, on the first call. The session is pointed at this database
// again on every call, since another fixture in the same program may have switched it in between.
void report_fixture() {
  static ReportFixture f;
  bench_support::use_database(g_report_params);
}

// Both sides write to the same table under different station names, BENCH and BARE, so each one
// clears and refills its own rows. After its first run, each side also pays for deleting the 5,000
// rows of the run before.
void BM_RetroactivePosition5000(benchmark::State& state) {
  report_fixture();
  bench_support::BareConnection bare(g_report_params);
  // The advisory lock is keyed by the station name and lasts until the transaction ends, so it
  // covers the clear and the fill only when sent after BEGIN.
  bare.prepare("lock", "SELECT pg_advisory_xact_lock(hashtext('stock_retroactive:' || $1::text))");
  bare.prepare("clear", "DELETE FROM Report_Stock_Retroative_Position WHERE stre_comp_name = $1");
  // LEFT JOIN LATERAL with LIMIT 1 takes the newest kardex row of each product before $3,
  // kard_orde settling equal dates. A product with no such row stays in the result with zeros
  // through COALESCE.
  bare.prepare("fill",
               "INSERT INTO Report_Stock_Retroative_Position (stre_prod_fkey, stre_comp_name,"
               " stre_saldo, stre_custo, stre_custo_medio) SELECT P.prod_pkey, $1,"
               " COALESCE(k.balance, 0), COALESCE(k.kard_custo, 0), COALESCE(k.kard_custo_medio,"
               " 0) FROM Product P LEFT JOIN LATERAL (SELECT K.kard_actu_qtde + K.kard_lock_qtde"
               " AS balance, K.kard_custo, K.kard_custo_medio FROM Kardex K WHERE"
               " K.kard_prod_fkey = P.prod_pkey AND K.kard_almx_fkey = $2 AND K.kard_data <"
               " $3::timestamp ORDER BY K.kard_data DESC, K.kard_orde DESC LIMIT 1) k ON true"
               " WHERE COALESCE(P.prod_fal3_fkey, '') <> '01999999' AND"
               " COALESCE(P.prod_sc_produto, 0) = 0");
  stock::queries::RetroactiveScope scope;
  // The day counts whole: the bare side passes 2026-01-21 as an exclusive limit, so the two dates
  // must change together. The fixture's rows fall on 10, 19 and 28 January and 6 February, so the
  // row picked is k = 2, inserted with a balance of 2 and a cost of 4.
  scope.day = vb::DateTime::from_parts(2026, 1, 20);
  scope.warehouse = "W1";
  scope.station = "BENCH";
  long written = 0;
  bench_support::measure_against_bare(
      state,
      [&] { written = stock::queries::fill_retroactive_position(Session().Connection(), scope); },
      [&] {
        // The clock starts before BEGIN and is read after COMMIT, so the cost of the commit counts
        // in the bare figure.
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        // The lock is a SELECT and returns a row, hence PGRES_TUPLES_OK, while the DELETE and the
        // INSERT return none. Each result belongs to the caller and is released with PQclear.
        PQclear(bare.exec("lock", {"BARE"}, PGRES_TUPLES_OK));
        PQclear(bare.exec("clear", {"BARE"}, PGRES_COMMAND_OK));
        PQclear(bare.exec("fill", {"BARE", "W1", "2026-01-21"}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
  // Holds the count of the last run. A ratio measured on a partial fill would mean nothing, so the
  // benchmark is reported as an error instead.
  if (written != kProducts) state.SkipWithError("the position is not whole");
}
BENCHMARK(BM_RetroactivePosition5000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StockReportNeed5000(benchmark::State& state) {
  report_fixture();
  bench_support::BareConnection bare(g_report_params);
  // EXCLUSIVE mode keeps other writers out of both tables while plain reads go on. It is held to
  // the end of the transaction, and PostgreSQL refuses LOCK TABLE outside one.
  bare.prepare("lock",
               "LOCK TABLE Report_Necessidade_Compra, Report_Necessidade_Compra_Empenho_Indireto"
               " IN EXCLUSIVE MODE");
  bare.prepare("clear_indirect", "DELETE FROM Report_Necessidade_Compra_Empenho_Indireto");
  bare.prepare("clear", "DELETE FROM Report_Necessidade_Compra");
  bare.prepare("copy",
               "INSERT INTO Report_Necessidade_Compra (stoc_pkey, prod_pkey, prod_fact_fkey,"
               " prod_fal3_fkey, prod_bar__code, prod_desc, prod_type, prod_prmo_fkey,"
               " prod_prco_fkey, stoc_actu_qty, stoc_lock_qty, Encomendado, prod_min__qty,"
               " prod_max__qty, Necessidade, Prod_Unit, prod_tipr_fkey, em_producao,"
               " dist_preferencial_fkey, Empenho_Indireto, em_quarentena, stoc_almx_fkey)"
               " SELECT stoc_pkey, prod_pkey, prod_fact_fkey, prod_fal3_fkey, prod_bar__code,"
               " prod_desc, prod_type, prod_prmo_fkey, prod_prco_fkey, stoc_actu_qty,"
               " stoc_lock_qty, Encomendado, prod_min__qty, prod_max__qty, Necessidade,"
               " Prod_Unit, prod_tipr_fkey, em_producao, dist_preferencial_fkey,"
               " Empenho_Indireto, em_quarentena, stoc_almx_fkey FROM VW_Necessidade_Compra"
               " WHERE stoc_almx_fkey = $1");
  // Orders are summed per product first, so a product with several orders is updated once with
  // their total.
  bare.prepare("produce",
               "UPDATE Report_Necessidade_Compra W SET em_producao = p.q FROM (SELECT"
               " pror_prod_fkey, SUM(pror_qty) AS q FROM Production_Order GROUP BY"
               " pror_prod_fkey) p WHERE W.prod_pkey = p.pror_prod_fkey");
  // Reads the em_producao that "produce" has just set, so it must come after it. For P11, with a
  // maximum of 50, 11 in stock, 7 in production and nothing on order, the need is 50 - (11 + 0 +
  // 7) = 32.
  bare.prepare("need",
               "UPDATE Report_Necessidade_Compra SET Necessidade = prod_max__qty - (stoc_actu_qty"
               " + Encomendado + em_producao) WHERE em_producao <> 0");
  // Matches an intermediate to its raw product by removing the leading asterisk: *C1 (P4501, 21 in
  // stock) is added to C1 (P1, 1 in stock), giving 22. The maximum is replaced by the
  // intermediate's, not summed.
  bare.prepare("merge",
               "UPDATE Report_Necessidade_Compra R SET stoc_actu_qty = R.stoc_actu_qty +"
               " I.stoc_actu_qty, prod_max__qty = I.prod_max__qty FROM Report_Necessidade_Compra"
               " I WHERE I.prod_bar__code LIKE '*%' AND R.prod_bar__code ="
               " substr(I.prod_bar__code, 2)");
  // Runs after "merge", which still needs the intermediates' rows. An intermediate whose raw
  // product is absent from the table is kept.
  bare.prepare("drop",
               "DELETE FROM Report_Necessidade_Compra I WHERE I.prod_bar__code LIKE '*%' AND"
               " EXISTS (SELECT 1 FROM Report_Necessidade_Compra X WHERE X.prod_bar__code ="
               " substr(I.prod_bar__code, 2))");
  // Rows without a preferred quotation keep the supplier copied from the view. Coming last, it
  // does not touch the intermediates already dropped.
  bare.prepare("supplier",
               "UPDATE Report_Necessidade_Compra R SET dist_preferencial_fkey = q.proq_dist_fkey"
               " FROM Product_Quotation q WHERE q.proq_preferencial AND R.prod_pkey ="
               " q.proq_prod_fkey");
  bench_support::measure_against_bare(
      state,
      [] {
        purchasing::replenishment::store::prepare_stock_report_need(Session().Connection(), "W1");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        // The order matters, as each step works on the rows left by the one before. Only "copy"
        // takes a parameter, the warehouse, and none of the steps returns rows, so one expected
        // status serves them all.
        for (const char* step : {"lock", "clear_indirect", "clear", "copy", "produce", "need",
                                 "merge", "drop", "supplier"})
          PQclear(bare.exec(step,
                            std::string(step) == "copy" ? std::vector<const char*>{"W1"}
                                                        : std::vector<const char*>{},
                            PGRES_COMMAND_OK));
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_StockReportNeed5000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Both sides overwrite the same columns of the same products with the same figures. PostgreSQL
// writes a new row version even when the values do not change, so every run has the full work to
// do.
void BM_LastPurchaseFigures5000(benchmark::State& state) {
  report_fixture();
  bench_support::BareConnection bare(g_report_params);
  // The LATERAL hangs on Stock because an UPDATE's target cannot be referenced inside its FROM. A
  // product never purchased yields no row and keeps its old figures. For P1, bought on 1 January
  // (10 at 2.5) and sold on 1 February (3), the quantity sold since is 3.
  bare.prepare("figures",
               "UPDATE Product T SET prod_last_fiin_date = lp.fiin_date, prod_acum_buy ="
               " lp.fiit_qty, prod_last_fiin_cust = lp.fiit_unit_pric, prod_acum_sell ="
               " COALESCE((SELECT SUM(O.fiot_qty) FROM Fiscal_Document_Out_Item O JOIN"
               " Fiscal_Document_Out D ON D.fiou_pkey = O.fiot_fiou_fkey JOIN Moviment_Type M ON"
               " M.moty_pkey = D.fiou_moty_fkey WHERE O.fiot_prod_fkey = T.prod_pkey AND"
               " M.moty_venda = 1 AND D.fiou_date >= lp.fiin_date), 0) FROM Stock S CROSS JOIN"
               " LATERAL (SELECT H.fiin_date, I.fiit_qty, I.fiit_unit_pric FROM"
               " Fiscal_Document_In_Item I JOIN Fiscal_Document_In H ON H.fiin_pkey ="
               " I.fiit_fiin_fkey JOIN Moviment_Type M ON M.moty_pkey = H.fiin_moty_fkey WHERE"
               " I.fiit_prod_fkey = S.stoc_prod_fkey AND M.moty_compra = 1 ORDER BY H.fiin_date"
               " DESC LIMIT 1) lp WHERE T.prod_pkey = S.stoc_prod_fkey AND S.stoc_almx_fkey ="
               " $1 AND T.prod_type = $2");
  long refreshed = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        // The condition names the tables as stock and product, and its placeholders take the
        // values in order. They must select the same products as W1 and 2 do on the bare side.
        refreshed = products::store::refresh_last_purchase_figures(
            Session().Connection(), "stock.stoc_almx_fkey = $1 AND product.prod_type = $2",
            {db::Value("W1"), db::Value("2")});
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        PQclear(bare.exec("figures", {"W1", "2"}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
  // The fixture gives every product type 2, a balance in W1 and one purchase, so all 5,000 must be
  // refreshed.
  if (refreshed != kProducts) state.SkipWithError("not every product was refreshed");
}
BENCHMARK(BM_LastPurchaseFigures5000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
