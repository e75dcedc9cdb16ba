// The saved inventory listings' goals, each a ratio against the same work through libpq:
// - creating a listing of 10,000 products: against one LATERAL read of their kardex balances
//   and the rows' INSERTs prepared, in one transaction: goal 2x;
// - the items of a listing of 5,000 products on the screen: against the bare join: goal 1.5x,
//   p95 1 s;
// - the comparison of two listings of 5,000: against one grouped query: goal 2x;
// - the origin of the last documented entry of 5,000 products: against one LATERAL query:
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
#include "stock/inventory/saved_listing_store.h"
#include "stock/screens/inventory_lists/frmInventario_Salvo_Maint.h"

namespace {

namespace saved = stock::inventory::saved;

constexpr int kProducts = 10000;
constexpr int kItems = 5000;

// 10,000 products with one kardex row each in warehouse W2, the first 5,000 entered by an
// inbound document; two listings of 5,000 of them.
const db::ConnectionParams& database() {
  static bool filled = false;
  const db::ConnectionParams& params = inventory_lists_bench::database();
  if (!filled) {
    filled = true;
    Session().Connection().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W2', 'Balanço');"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code) VALUES ('F1', '000123');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_type,"
        " prod_sc_produto, prod_service, prod_buy__pric) SELECT 'S' || n, 'S' || n, 'Saldo ' ||"
        " n, 'UN', '2', 0, 0, 4 FROM generate_series(1, 10000) n;"
        "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
        " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey,"
        " kard_fiin_fkey) SELECT timestamp '2025-02-01' + n * interval '1 second', '01RCE', 'E',"
        " 'S' || n, 7, 7, 0, 2, 2, 'W2', CASE WHEN n <= 5000 THEN 'F1' END FROM"
        " generate_series(1, 10000) n;"
        "INSERT INTO Inventory (inve_pkey, inve_desc, inve_star_date, inve_almx_fkey,"
        " inve_contagem_real) VALUES ('##90000000001', 'A', '2025-03-01', 'W2', 0),"
        " ('##90000000002', 'B', '2025-04-01', 'W2', 0);"
        "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_coun_qty, ivt1_custo)"
        " SELECT k, 'S' || n, n % 13, 2 FROM generate_series(1, 5000) n, (VALUES"
        " ('##90000000001'), ('##90000000002')) v(k);"
        "ANALYZE;");
  }
  return params;
}

void BM_CreateListing10000(benchmark::State& state) {
  const db::ConnectionParams& params = database();
  bench_support::BareConnection bare(params);
  bare.prepare("read",
               "SELECT p.prod_pkey, k.qty, k.medio FROM Product p JOIN LATERAL (SELECT"
               " kard_actu_qtde + kard_lock_qtde AS qty, kard_custo_medio AS medio FROM Kardex"
               " WHERE kard_prod_fkey = p.prod_pkey AND kard_almx_fkey = 'W2' AND kard_data <"
               " '2025-03-02' ORDER BY kard_data DESC, kard_orde DESC LIMIT 1) k ON true WHERE"
               " p.prod_type = '2' AND k.qty > 0");
  bare.prepare("row",
               "INSERT INTO Inventory_Count_1 (ivt1_inve_fkey, ivt1_prod_fkey, ivt1_data_regi,"
               " ivt1_coun_date, ivt1_coun_qty, ivt1_cuse_fkey, ivt1_custo, ivt1_saldo_empenhado)"
               " VALUES ($4, $1, '2025-03-01', '2025-03-01', $2::numeric, '0000000001',"
               " $3::numeric, 0)");
  int round = 0;
  saved::ListingRequest r;
  r.warehouse = "W2";
  r.base = vb::DateTime::from_parts(2025, 3, 1, 12);
  r.name = "Bench";
  r.user = "0000000001";
  bench_support::measure_against_bare(
      state,
      [&] {
        if (saved::create_listing(Session().Connection(), r).rows != kProducts)
          state.SkipWithError("the listing was not whole");
      },
      [&] {
        const std::string key = "##BARE" + std::to_string(++round);
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        PGresult* rows = bare.exec("read", {}, PGRES_TUPLES_OK);
        for (int i = 0; i < PQntuples(rows); ++i)
          PQclear(bare.exec(
              "row",
              {PQgetvalue(rows, i, 0), PQgetvalue(rows, i, 1), PQgetvalue(rows, i, 2), key.c_str()},
              PGRES_COMMAND_OK));
        PQclear(rows);
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_CreateListing10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ListingItems5000(benchmark::State& state) {
  const db::ConnectionParams& params = database();
  ui_test::TestHost host;
  auto& f = Forms().get<stock::inventory_lists::frmInventario_Salvo_Maint>();
  f.Show();
  bench_support::measure_against_statement(state, params, saved::listing_items_statement(),
                                           {db::Value("##90000000001")}, [&] {
                                             f.Load_Itens("##90000000001");
                                             if (f.rptListagem.Records().Count() != kItems)
                                               state.SkipWithError("not every item was listed");
                                           });
  Forms().unload<stock::inventory_lists::frmInventario_Salvo_Maint>();
}
BENCHMARK(BM_ListingItems5000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CompareListings2x5000(benchmark::State& state) {
  const db::ConnectionParams& params = database();
  bench_support::measure_against_statement(
      state, params,
      "SELECT c.ivt1_prod_fkey, MAX(p.prod_desc), SUM(c.ivt1_coun_qty) FILTER (WHERE"
      " c.ivt1_inve_fkey = '##90000000001'), SUM(c.ivt1_coun_qty) FILTER (WHERE c.ivt1_inve_fkey"
      " = '##90000000002') FROM Inventory_Count_1 c JOIN Product p ON c.ivt1_prod_fkey ="
      " p.prod_pkey WHERE c.ivt1_inve_fkey IN ('##90000000001', '##90000000002') GROUP BY"
      " c.ivt1_prod_fkey ORDER BY 2",
      {}, [&] {
        std::vector<std::string> captions;
        db::Recordset rs = saved::compare_listings(Session().Connection(),
                                                   {"##90000000001", "##90000000002"}, captions);
        int n = 0;
        for (; !rs.EOF_(); rs.MoveNext()) ++n;
        if (n != kItems) state.SkipWithError("not every product was compared");
      });
}
BENCHMARK(BM_CompareListings2x5000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StockOrigins5000(benchmark::State& state) {
  const db::ConnectionParams& params = database();
  std::vector<std::string> products;
  std::string list;
  for (int n = 1; n <= kItems; ++n) {
    products.push_back("S" + std::to_string(n));
    list += (n > 1 ? "," : "") + products.back();
  }
  bench_support::measure_against_statement(
      state, params,
      "SELECT u.prod, e.kard_fiin_fkey, e.kard_pror_fkey FROM unnest(string_to_array($1::text,"
      " ',')::citext[]) u(prod) LEFT JOIN LATERAL (SELECT kard_fiin_fkey, kard_pror_fkey FROM"
      " Kardex WHERE kard_prod_fkey = u.prod AND kard_tipo = 'E' AND (kard_fiin_fkey IS NOT NULL"
      " OR kard_pror_fkey IS NOT NULL) ORDER BY kard_data DESC LIMIT 1) e ON true",
      {db::Value(list)}, [&] {
        if (saved::stock_origins(Session().Connection(), products).size() !=
            static_cast<std::size_t>(kItems))
          state.SkipWithError("not every product got its origin");
      });
}
BENCHMARK(BM_StockOrigins5000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
