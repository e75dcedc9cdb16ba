// The goals of the lots and the average-cost reset, each a ratio against the same statements
// prepared once through libpq:
// - 500 automatic square-metre lots numbered and posted in one transaction (numbering lock,
//   next number, lot, lot movement, balance rebuild): goal 2x;
// - the average-cost reset of 2,000 products in one transaction (balance at the date, the
//   engine's exit and entry postings): reported with its ratio.
// The lot release screen and the saved listings have their cases beside this file.
#include "bench/inventory_lists_bench.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "stock/costs/average_cost_reset.h"
#include "stock/lots/entry/lot_numbering.h"

namespace {

// Measures posting automatic lots and resetting average costs through the stock library against
// the same steps sent as prepared libpq statements. The seed holds two equal sets of products: the
// library works on the P ones and the bare side on the Q ones, so neither meets the other's rows.
// Both sides commit, so a round counter moves each pair of runs to a new product or a new day. The
// database is created on the first call of fixture(), and database() hands the same one to the
// case files.
constexpr int kPieces = 500;
// The seed script spells this count out as 2000 in its generate_series calls; the two have to
// change together.
constexpr int kProducts = 2000;

// Filled by the Fixture constructor, so it is meaningful only after fixture() has been called.
db::ConnectionParams g_params;

struct Fixture {
  Fixture() {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    // Each P and Q product starts with one entry of 10 units at cost 2 and has a purchase price of
    // 3, so a reset to the price changes the average. The entries are a minute apart and end on 2
    // January 2025, well before the 2026 dates the benchmarks post at.
    Session().Connection().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('01RCE', 'RCE', 'Entrada', 'E', 1, 1),"
        " ('01RCS', 'RCS', 'Saída', 'S', 1, 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_buy__pric)"
        " SELECT s || n, s || n, 'Produto ' || s || n, 'M2', 3 FROM generate_series(1, 2000) n,"
        " (VALUES ('P'), ('Q')) v(s);"
        "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
        " kard_actu_qtde, kard_lock_qtde, kard_custo, kard_custo_medio, kard_almx_fkey,"
        " kard_cuse_fkey) SELECT timestamp '2025-01-01' + n * interval '1 minute', '01RCE', 'E',"
        " s || n, 10, 10, 0, 2, 2, 'W1', '0000000001' FROM generate_series(1, 2000) n,"
        " (VALUES ('P'), ('Q')) v(s);"
        // The lots a working database already holds (20,000 of other products), so that the
        // planner knows the lot tables as they are in use and not as empty ones.
        "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo) SELECT 'Z' || (n % 500),"
        " 'Z-' || n, 1 FROM generate_series(1, 20000) n;"
        "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo, klot_qtde,"
        " klot_kard_fkey, klot_data) SELECT 'Z' || (n % 500), 'Z-' || n, 'E', 1, 1, '2025-01-01'"
        " FROM generate_series(1, 20000) n;"
        "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
        " SELECT 'W1', 'Z' || (n % 500), 'Z-' || n, 1 FROM generate_series(1, 20000) n;"
        "ANALYZE;");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

}  // namespace

namespace inventory_lists_bench {
// Stands outside the unnamed namespace because other source files link to it. Calling fixture()
// first makes sure the parameters are filled before the reference is handed out.
const db::ConnectionParams& database() {
  fixture();
  return g_params;
}
}  // namespace inventory_lists_bench

namespace {

// The seed gives each P and Q product a Kardex entry for its lots to be posted under. The key is
// read as text because the bare statements send it as a text parameter and cast it to bigint.
std::string kardex_of(const std::string& product) {
  db::Recordset rs = Session().Connection().open(
      "SELECT kard_pkey::text FROM Kardex WHERE kard_prod_fkey = $1 ORDER BY kard_pkey LIMIT 1",
      {db::Value(product)});
  return rs.Fields(0).Value().text_or_empty();
}

void BM_AutomaticLots500(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  // Held until the transaction ends, so two sessions cannot read the same highest number and both
  // use it.
  bare.prepare("lock", "SELECT pg_advisory_xact_lock(hashtext('Kardex_Lote.klot_auto'))");
  // Finds the highest number already used under a head. The positions assume an 11-character head,
  // a dash in place 12 and digits from place 13, so a lot ending in "-12" counts as 12. The
  // pattern keeps lots with any other ending away from the cast, and comparing as numeric puts 10
  // above 9. With no matching lot the result is null.
  bare.prepare("next",
               "SELECT max(substr(lote_numero::text, 13)::numeric)::bigint FROM Lote WHERE"
               " lote_prod_fkey = $1 AND left(lote_numero::text, 11) = $2 AND"
               " substr(lote_numero::text, 12, 1) = '-' AND substr(lote_numero::text, 13) ~"
               " '^[0-9]{1,10}$'");
  bare.prepare("lot",
               "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo, lote_comprimento,"
               " lote_largura) VALUES ($1, $2, 0, 2, 1.25) ON CONFLICT DO NOTHING");
  bare.prepare("kardex", "SELECT kard_tipo FROM Kardex WHERE kard_pkey = $1::bigint");
  // The quantity 2.5 is the area of one piece, 2 by 1.25.
  bare.prepare("movement",
               "INSERT INTO Kardex_Lote (klot_pkey, klot_data, klot_prod_fkey,"
               " klot_lote_numero_fkey, klot_qtde, klot_tipo, klot_kard_fkey, klot_auto,"
               " klot_comprimento, klot_largura) VALUES (NEWID(), now(), $1, $2, 2.5, 'E',"
               " $3::bigint, 1, 2, 1.25)");
  // Locks the lot row before its balance is summed, so that another transaction rebuilding the
  // same lot has to wait.
  bare.prepare("hold",
               "SELECT 1 FROM Lote WHERE lote_prod_fkey = $1 AND lote_numero = $2 FOR UPDATE");
  // Recomputes the balance from the lot's movements instead of adding to it: 0 when the lot is
  // inserted, 2.5 after its single movement.
  bare.prepare("balance",
               "UPDATE Lote SET lote_saldo = COALESCE((SELECT SUM(klot_qtde) FROM Kardex_Lote"
               " WHERE klot_prod_fkey = $1 AND klot_lote_numero_fkey = $2), 0) WHERE"
               " lote_prod_fkey = $1 AND lote_numero = $2");
  bare.prepare("clear",
               "DELETE FROM Lote_Almoxarifado WHERE loax_prod_fkey = $1 AND loax_numero = $2");
  // Runs after "clear" has removed the lot's rows, and writes one per warehouse, found through the
  // Kardex entry of each movement. Without the delete, a rebuild would add to the old rows.
  bare.prepare("place",
               "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero,"
               " loax_saldo) SELECT k.kard_almx_fkey, $1, $2, SUM(l.klot_qtde) FROM Kardex_Lote l"
               " INNER JOIN Kardex k ON k.kard_pkey = l.klot_kard_fkey WHERE l.klot_prod_fkey = $1"
               " AND l.klot_lote_numero_fkey = $2 GROUP BY k.kard_almx_fkey");
  // Advanced by the library side and then read by the bare side, so the first pair uses P1 and Q1.
  // The library side has to run first in each pair. A fresh product each round means numbering
  // starts again from no lots.
  int round = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        const std::string product = "P" + std::to_string(++round);
        if (stock::lots::generate_square_metres(kardex_of(product), product, kPieces, 2, 1.25,
                                                vb::DateTime::from_parts(2026, 1, 10))
                .posted != kPieces)
          state.SkipWithError("the lots were not posted whole");
      },
      [&] {
        const std::string product = "Q" + std::to_string(round);
        const std::string kard = kardex_of(product);
        const std::string head = stock::lots::square_metre_head(product);
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        PQclear(bare.exec("lock", {}, PGRES_TUPLES_OK));
        // Each pass sees the lots inserted by the earlier ones in this same transaction, so the
        // numbers rise by one from lot to lot.
        for (int n = 0; n < kPieces; ++n) {
          PGresult* next = bare.exec("next", {product.c_str(), head.c_str()}, PGRES_TUPLES_OK);
          // A null maximum counts as 0, so a product's first lot ends in "-1". The value is read
          // before PQclear, which frees the memory it points to.
          const std::string lote =
              head + "-" +
              std::to_string((PQgetisnull(next, 0, 0) ? 0 : std::stoll(PQgetvalue(next, 0, 0))) +
                             1);
          PQclear(next);
          // Holds pointers into product and lote, so it is valid only within this pass.
          const std::vector<const char*> key{product.c_str(), lote.c_str()};
          PQclear(bare.exec("kardex", {kard.c_str()}, PGRES_TUPLES_OK));
          PQclear(bare.exec("lot", key, PGRES_COMMAND_OK));
          PQclear(bare.exec("movement", {product.c_str(), lote.c_str(), kard.c_str()},
                            PGRES_COMMAND_OK));
          PQclear(bare.exec("hold", key, PGRES_TUPLES_OK));
          PQclear(bare.exec("balance", key, PGRES_COMMAND_OK));
          PQclear(bare.exec("clear", key, PGRES_COMMAND_OK));
          PQclear(bare.exec("place", key, PGRES_COMMAND_OK));
        }
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_AutomaticLots500)->Unit(benchmark::kMillisecond)->Iterations(2);

// The parameters are, in order, date, product, movement type, quantity, warehouse, document, a
// blank, user, unit cost and another blank. They are sent as text, hence the casts.
constexpr const char* kPost =
    "SELECT outcome, kard_key FROM voq_stock_post($1::timestamp, $2::citext, $3::citext,"
    " $4::numeric, $5::citext, '', '', '', '', '', '', '', '', '', $6::citext, $7::citext,"
    " $8::citext, $9::numeric, $10::citext, false, '01', '001')";

void BM_AverageCostReset2000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  // Takes the last movement up to the given moment. kard_orde settles ties, which do occur: a
  // reset posts its exit and its entry with the same timestamp.
  bare.prepare("balance",
               "SELECT kard_custo, kard_custo_medio, kard_actu_qtde + kard_lock_qtde FROM Kardex"
               " WHERE kard_prod_fkey = $1::citext AND kard_data <= $2::timestamp AND"
               " kard_almx_fkey = 'W1' ORDER BY kard_data DESC, kard_orde DESC LIMIT 1");
  bare.prepare("cost", "SELECT prod_buy__pric FROM Product WHERE prod_pkey = $1");
  bare.prepare("post", kPost);
  // Read by the library side and advanced by the bare side, the reverse of the lots benchmark, so
  // both post on 10 January first and on the 11th next. The day must stay within January, which
  // leaves room for 22 rounds.
  int round = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        stock::costs::ResetRequest r;
        r.source = stock::costs::CostSource::Replacement;
        r.almx_pkey = "W1";
        r.moty_entrada = "01RCE";
        r.moty_saida = "01RCS";
        r.kardex_date = vb::DateTime::from_parts(2026, 1, 10 + round, 23, 59, 58);
        r.server_now = r.kardex_date;
        r.documento = "RESET";
        std::vector<stock::costs::ResetProduct> products;
        for (int n = 1; n <= kProducts; ++n) products.push_back({"P" + std::to_string(n), "", {}});
        if (stock::costs::run_reset(r, products, {}).reset != kProducts)
          state.SkipWithError("the reset was not whole");
      },
      [&] {
        const std::string day = "2026-01-" + std::to_string(10 + round++) + " 23:59:58";
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        for (int n = 1; n <= kProducts; ++n) {
          const std::string product = "Q" + std::to_string(n);
          PGresult* b = bare.exec("balance", {product.c_str(), day.c_str()}, PGRES_TUPLES_OK);
          // Column 2 is the whole quantity, locked units included, and column 1 the average cost.
          // Both are copied before PQclear frees the result.
          const std::string qty = PQgetvalue(b, 0, 2), average = PQgetvalue(b, 0, 1);
          PQclear(b);
          PQclear(bare.exec("cost", {product.c_str()}, PGRES_TUPLES_OK));
          // Takes the whole balance out at its old average before the same quantity comes back at
          // the new cost: in the first round 10 units leave at 2 and return at 3. With the old
          // units still in stock, the average would be 2.5 and not 3.
          PQclear(bare.exec("post",
                            {day.c_str(), product.c_str(), "01RCS", qty.c_str(), "W1", "RESET", "",
                             "0000000001", average.c_str(), ""},
                            PGRES_TUPLES_OK));
          // The cost "3" is the purchase price the seed gave every product, the figure the "cost"
          // statement has just read.
          PQclear(bare.exec("post",
                            {day.c_str(), product.c_str(), "01RCE", qty.c_str(), "W1", "RESET", "",
                             "0000000001", "3", ""},
                            PGRES_TUPLES_OK));
        }
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_AverageCostReset2000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
