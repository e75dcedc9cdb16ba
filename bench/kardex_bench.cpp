// The kardex screen's goals, each a ratio of two measures of one run:
// - the ledger of a product with 20,000 kardex rows in one warehouse, loaded into the screen's
//   grid with its texts, totals and previous balance, against the bare SELECT of those rows with
//   its LATERAL sub-queries prepared once through libpq: goal 1.5x, p95 1.5 s;
// - the balance panels (stock figures, in production, on order, quarantine, location) against
//   the bare sum of the product's balance rows: p95 100 ms.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "stock/kardex/kardex_store.h"
#include "stock/screens/kardex/frmKardex.h"
#include "stock/screens/kardex/frmProduct_Detalhe.h"

namespace {

constexpr int kRows = 20000;

db::ConnectionParams g_params;

struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().Connection().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto)"
        " VALUES ('010001', '0001', 'Compra', 'E', 1), ('010002', '0002', 'Venda', 'S', 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) VALUES"
        " ('P1', '789001', 'Parafuso', 'UN');"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty) VALUES ('P1', 'W1', 0);"
        "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_moty_desc, kard_tipo, kard_prod_fkey,"
        " kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey,"
        " kard_cuse_fkey, kard_docu_numb)"
        " SELECT timestamp '2020-01-01' + n * interval '1 hour', CASE WHEN n % 3 = 0 THEN"
        " '010002' ELSE '010001' END, 'Movimento', CASE WHEN n % 3 = 0 THEN 'S' ELSE 'E' END,"
        " 'P1', 2, 0, 0, 5 + n % 7, 0, 'W1', '0000000001', n::text"
        " FROM generate_series(1, " +
        std::to_string(kRows) +
        ") n;"
        "SELECT voq_recalculate_kardex('P1', 'W1', '2019-01-01');"
        // The stock detail's tree: D0 with 20 assemblies of 9 parts each, 200 nodes, each
        // with a balance in the standard warehouse.
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES"
        " ('11111111-1111-1111-1111-111111111111', 'Padrão');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_prmo_fkey)"
        " SELECT 'D' || n, 'D' || n, 'Peça ' || n, 'UN', CASE WHEN n <= 20 THEN 'S' || n END"
        " FROM generate_series(0, 200) n;"
        "UPDATE Product SET prod_prmo_fkey = 'S0' WHERE prod_pkey = 'D0';"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty)"
        " SELECT 'M' || n, 'S0', 'D' || n, 1 FROM generate_series(1, 20) n;"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty)"
        " SELECT 'M' || a || '_' || b, 'S' || a, 'D' || (20 + (a - 1) * 9 + b), 2"
        " FROM generate_series(1, 20) a, generate_series(1, 9) b;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'D' || n, '11111111-1111-1111-1111-111111111111', n, 1"
        " FROM generate_series(1, 200) n;"
        "ANALYZE;");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The kardex screen opened on the product, as a user leaves it between loads.
stock::frmKardex& screen() {
  stock::frmKardex& f = Forms().get<stock::frmKardex>();
  if (!f.loaded()) {
    f.Show();
    for (int i = 0; i < f.cboAlmoxarifado.ListCount(); ++i)
      if (f.cboAlmoxarifado.List(i).starts_with("Principal")) f.cboAlmoxarifado.SetListIndex(i);
    f.perProduct.SetCode("789001");
    f.perProduct.RaiseLookup(ui::kLookupCode);
  }
  return f;
}

const char* const kBareLedger =
    "SELECT a.almx_desc, lots.n, k.kard_data, substr(k.kard_moty_fkey, 3, 4), k.kard_moty_desc,"
    " btrim(k.kard_docu_numb), k.kard_tipo, k.kard_qtde, k.kard_actu_qtde + k.kard_lock_qtde,"
    " k.kard_custo, k.kard_custo_medio, fo.fiou_cust_desc, u.cuse_desc, k.kard_memo,"
    " tec.fiot_prod_desc_tecn, k.kard_pkey, k.kard_pror_fkey, m.moty_tipo"
    " FROM Kardex k INNER JOIN VOQ_User u ON u.cuse_pkey = k.kard_cuse_fkey"
    " INNER JOIN Moviment_Type m ON m.moty_pkey = k.kard_moty_fkey"
    " INNER JOIN Almoxarifados a ON a.almx_pkey = k.kard_almx_fkey"
    " LEFT JOIN Fiscal_Document_Out fo ON fo.fiou_pkey = k.kard_fiou_fkey"
    " CROSS JOIN LATERAL (SELECT count(*) AS n FROM Kardex_Lote l"
    "  WHERE l.klot_kard_fkey = k.kard_pkey) lots"
    " LEFT JOIN LATERAL (SELECT t.fiot_prod_desc_tecn FROM Fiscal_Document_Out_Item t"
    "  WHERE t.fiot_kard_fkey = k.kard_pkey::text ORDER BY t.fiot_pkey LIMIT 1) tec ON true"
    " WHERE k.kard_prod_fkey = $1 AND k.kard_almx_fkey = $2 ORDER BY k.kard_data, k.kard_orde";

void BM_Ledger20000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  stock::frmKardex& f = screen();
  bench_support::measure_against_statement(state, g_params, kBareLedger,
                                           {db::Value("P1"), db::Value("W1")},
                                           [&] { f.cmdRefreshGrid_Click(); });
  if (f.rptKardex.Records().Count() != kRows) state.SkipWithError("the ledger is not whole");
}
BENCHMARK(BM_Ledger20000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The ledger's statement alone, read whole, against the same bare statement: what of the
// screen's figure is the server's.
void BM_LedgerStatement(benchmark::State& state) {
  fixture();
  stock::KardexFilter kf;
  kf.product_key = "P1";
  kf.warehouse_key = "W1";
  bench_support::measure_against_statement(
      state, g_params, kBareLedger, {db::Value("P1"), db::Value("W1")}, [&] {
        db::Recordset rs = stock::kardex_ledger(Session().Connection(), kf);
        long n = 0;
        for (; !rs.EOF_(); rs.MoveNext())
          for (int c = 0; c < rs.field_count(); ++c)
            benchmark::DoNotOptimize(rs.Fields(c).Value()), ++n;
      });
}
BENCHMARK(BM_LedgerStatement)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Load_Saldos(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  stock::frmKardex& f = screen();
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT SUM(stoc_lock_qty), SUM(stoc_actu_qty), SUM(stoc_lock_qty + stoc_actu_qty)"
      " FROM Stock WHERE stoc_prod_fkey = $1 AND stoc_almx_fkey = $2",
      {db::Value("P1"), db::Value("W1")}, [&] { f.Load_Saldos(); });
}
BENCHMARK(BM_Load_Saldos)->Unit(benchmark::kMillisecond)->Iterations(50);

// The stock detail's tree of 200 nodes with every figure, against the bare aggregates of the
// same products' balances, quarantine and pending purchases in one statement.
void BM_StockDetail200(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  stock::frmProduct_Detalhe detail;
  detail.Show();
  detail.VoqLoad("D0");
  if (detail.rptTree.Records().Count() != 20) state.SkipWithError("the tree is not whole");
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT p.prod_pkey, SUM(s.stoc_lock_qty), SUM(s.stoc_actu_qty),"
      " (SELECT SUM(q.stoc_actu_qty) FROM Stock q JOIN Almoxarifados a ON a.almx_pkey ="
      " q.stoc_almx_fkey AND a.almx_quarentena WHERE q.stoc_prod_fkey = p.prod_pkey),"
      " (SELECT SUM(b.buoi_qty) FROM Buy_Order_Iten b WHERE b.buoi_prod_fkey = p.prod_pkey)"
      " FROM Product p LEFT JOIN Stock s ON s.stoc_prod_fkey = p.prod_pkey AND s.stoc_almx_fkey ="
      " $1 WHERE p.prod_pkey LIKE 'D%' GROUP BY p.prod_pkey",
      {db::Value("11111111-1111-1111-1111-111111111111")}, [&] { detail.Load_Ficha_Tecnica(); });
}
BENCHMARK(BM_StockDetail200)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
