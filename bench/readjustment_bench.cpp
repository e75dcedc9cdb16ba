// The price and cost readjustment's goals: a posting of 2,000 products (replacement cost, the
// pre-sale price and ten list prices, with their price and cost logs) within 2x of the same
// UPDATE and log INSERTs prepared through libpq and run per product in one transaction; the
// average-cost posting of 2,000 products within 2x of the stock engine's movement pair
// prepared through libpq; and a replacement-cost readjustment of 20,000 products simulated
// and posted through the screen, timed. Every iteration is rolled back, so each sees the same
// rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "products/readjustment/readjustment_store.h"
#include "products/screens/readjustment/frmProduct_Reajuste_Preco.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/posting/stock_store.h"

namespace {

namespace rj = products::readjustment;

// Number of products that get stock and a purchase line. The purchase lines come from a literal
// 2000 in the fixture's script, so the two have to change together, and this may not exceed
// kScreen.
constexpr int kPosted = 2000;
// Has to match the 20000 in the script's product series; a higher value would hand the screen keys
// that have no product.
constexpr int kScreen = 20000;

// The same key as the script builds with 'R' || (100000 + n): key(1) is R100001. The offset keeps
// the keys at one length, so their text order is also their numeric order.
std::string key(int n) { return "R" + std::to_string(100000 + n); }

// The lambda behind the static runs on the first call and its result is kept, so the benchmarks
// share one database. They may do so because each of them rolls its postings back.
db::ConnectionParams fixture() {
  static db::ConnectionParams params = [] {
    db::ConnectionParams p = bench_support::new_database();
    bench_support::use_database(p);
    bench_support::sign_in();
    stock::install_stock_services();
    db::Connection& c = Session().Connection();
    // Costs run from 10 to 99, since 10 + n % 90 repeats every 90 products. ME and MS are the
    // entry and exit types used by the stock movements, while MC belongs to the purchase document.
    // That document carries the first 2,000 products at 12.5, a cost other than the 10 at which
    // their stock is entered below, so an average-cost posting has a real difference to post.
    c.execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_buy__pric,"
        " prod_gain_perc, prod_gain_per2, prod_gain_per3)"
        " SELECT 'R' || (100000 + n), 'R' || n, 'Produto ' || n, 10 + n % 90, 30, 40, 50"
        " FROM generate_series(1, 20000) n;"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('A1', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_gera_nota,"
        " moty_movi_esto, moty_stat, moty_compra) VALUES ('ME', '1', 'Entrada', 'E', 0, 1, 0, 0),"
        " ('MS', '2', 'Saída', 'S', 0, 1, 0, 0), ('MC', '3', 'Compra', 'E', 1, 1, 0, 1);"
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_CADASTRO_PRODUTOS', 'HIEDP',"
        " 'frmProduct_New');"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_moty_fkey, fiin_in___date)"
        " VALUES ('D1', '4711', 'MC', '2026-02-01');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey, fiit_unit_cust)"
        " SELECT 'D1', 'R' || (100000 + n), 12.5 FROM generate_series(1, 2000) n;");
    // Opening stock: 4 units at 10 in warehouse A1 for each of the first 2,000 products. It is
    // posted through the stock engine, so the stock and its movement log come about the way they
    // do in use.
    std::vector<stock::StockMovement> in;
    for (int n = 1; n <= kPosted; ++n) {
      stock::StockMovement m;
      m.dData_Movimento = vb::DateTime::from_parts(2026, 1, 5, 8);
      m.sMovimentType = "ME";
      m.sProd_Pkey = key(n);
      m.dQtdeRef = 4;
      m.dCusto = vb::Currency::from_units(10);
      m.sAlmx_Pkey = "A1";
      in.push_back(m);
    }
    // Without this stock the average-cost benchmark would have nothing to move, so the program
    // stops here instead of going on to measure.
    if (!stock::Cls_Stock().Make_Moviments_New(in)) std::abort();
    // Fresh statistics after the bulk load, so PostgreSQL plans both sides with the real table
    // sizes.
    c.execute_script("ANALYZE Product; ANALYZE Stock; ANALYZE Kardex;");
    return p;
  }();
  // Outside the static on purpose: the session is pointed at the database again on later calls
  // too, when the lambda no longer runs.
  bench_support::use_database(params);
  return params;
}

// Numbered from 1 like the rows of the script, so keys(kPosted) gives exactly the products that
// have stock and a purchase line.
std::vector<std::string> keys(int count) {
  std::vector<std::string> out;
  for (int n = 1; n <= count; ++n) out.push_back(key(n));
  return out;
}

// The posting is built once, before anything is timed, and both sides work from it. The bare side
// thus writes the same costs and prices without having to calculate them. It sends one UPDATE, ten
// price logs and one cost log per product, 24,000 statements for the 2,000 products.
void BM_PostReplacementCost_2000(benchmark::State& state) {
  const db::ConnectionParams params = fixture();
  const std::vector<rj::PriceRow> rows = rj::load_price_rows(keys(kPosted));
  rj::PricePosting posting;
  posting.source = "Tela de Reajuste de Preços e Custo";
  posting.memo = "frmProduct_Reajuste_Preco.Ajustar_Custo_Reposicao()";
  posting.log_cost = true;
  // The rows as they were read at the start. They still agree with the table in the later
  // iterations because each posting is undone.
  posting.seen = rows;
  for (const rj::PriceRow& r : rows) {
    rj::ProductUpdate u;
    u.key = r.key;
    // Has to be set before the two steps below: the pre-sale price copies it, and the list prices
    // are worked out from this new cost and not from the old one.
    u.cost = rj::raise_by_percent(r.cost, vb::Currency::from_units(10));
    u.pre_price = u.cost;
    for (int n = 0; n < rj::kLists; ++n) u.prices[n] = rj::raise_by_percent(*u.cost, r.markups[n]);
    posting.updates.push_back(u);
  }
  bench_support::BareConnection bare(params);
  // $1 is the key and $2 serves both the cost and the pre-sale price, which the posting makes
  // equal. The list prices follow from $3 on.
  std::string update =
      "UPDATE Product SET prod_buy__pric = $2::numeric, prod_pre_preco_venda = $2::numeric";
  // Must name at least kLists columns, in the order of ProductUpdate::prices, because the loops
  // below use one index for both.
  const char* lists[] = {"prod_sell_price", "prod_sell_pric2", "prod_sell_pric3", "prod_sell_pric4",
                         "prod_sell_pric5", "prod_sell_pric6", "prod_sell_pric7", "prod_sell_pric8",
                         "prod_sell_pric9", "prod_sell_pric10"};
  // List index 0 becomes $3 and index 9 becomes $12, which is the order in which the values are
  // sent later.
  for (int n = 0; n < rj::kLists; ++n)
    update += std::string(", ") + lists[n] + " = $" + std::to_string(n + 3) + "::numeric";
  bare.prepare("upd", update + " WHERE prod_pkey = $1");
  bare.prepare("plog",
               "INSERT INTO Produto_Preco_Log (prplg_prod_fkey, prplg_data, prplg_cuse_fkey,"
               " prplg_preco, prplg_lista, prplg_fonte, prplg_build, prplg_observacoes)"
               " VALUES ($1, now(), '0000000001', $2::numeric, $3::smallint, 'x', 'x', 'x')");
  bare.prepare("clog",
               "INSERT INTO Produto_Custo_Log (prclg_prod_fkey, prclg_data, prclg_cuse_fkey,"
               " prclg_custo, prclg_fonte, prclg_build, prclg_observacoes)"
               " VALUES ($1, now(), '0000000001', $2::numeric, 'x', 'x', 'x')");
  // The first function is our side and returns nothing; the second is the bare side, which takes
  // its own time and returns the milliseconds.
  bench_support::measure_against_bare(
      state,
      [&] {
        // Opened before the posting, so that the rollback below takes back what post_prices wrote
        // and the next iteration starts from the old prices.
        Marn_Generic::TransactionScope outer("bench");
        // A refused posting would do less work and make the ratio look good, so it ends the
        // program.
        if (!rj::post_prices(posting).posted) std::abort();
        outer.rollback();
      },
      [&] {
        // The clock covers BEGIN and ROLLBACK as well, matching our side, whose function also
        // opens and undoes its transaction.
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        for (const rj::ProductUpdate& u : posting.updates) {
          // Holds the key at 0, the cost at 1 and the list prices from 2 on, and owns the text
          // that the pointers in values refer to.
          std::vector<std::string> texts = {u.key, u.cost->to_string()};
          for (int n = 0; n < rj::kLists; ++n) texts.push_back(u.prices[n]->to_string());
          // Filled in a second pass, once texts is complete. Taking the pointers while texts still
          // grows would leave them dangling, since a reallocation moves the strings.
          std::vector<const char*> values;
          for (const std::string& t : texts) values.push_back(t.c_str());
          PQclear(bare.exec("upd", values, PGRES_COMMAND_OK));
          for (int n = 0; n < rj::kLists; ++n) {
            // The log counts the lists from 1, the array from 0: for n = 0 it gets list 1 with the
            // price in texts[2]. The string is a named local so that its pointer stays valid
            // during exec.
            const std::string list = std::to_string(n + 1);
            PQclear(bare.exec("plog", {u.key.c_str(), texts[n + 2].c_str(), list.c_str()},
                              PGRES_COMMAND_OK));
          }
          PQclear(bare.exec("clog", {u.key.c_str(), texts[1].c_str()}, PGRES_COMMAND_OK));
        }
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_PostReplacementCost_2000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Compares post_average_costs with two direct calls of the database function per product, 4,000
// calls for one posting. Both sides take products and costs from the same loaded rows.
void BM_PostAverageCost_2000(benchmark::State& state) {
  const db::ConnectionParams params = fixture();
  rj::AveragePosting posting;
  posting.warehouse = "A1";
  posting.entry_type = "ME";
  posting.exit_type = "MS";
  posting.tx_source = "bench";
  posting.rows = rj::load_average_rows(keys(kPosted), "A1");
  // Every product must have come back. A shorter list would shrink the work on both sides and the
  // figure would no longer be for 2,000 products.
  if (posting.rows.size() != kPosted) std::abort();
  bench_support::BareConnection bare(params);
  std::string args;
  for (int i = 1; i <= 22; ++i) args += (i > 1 ? ", $" : "$") + std::to_string(i);
  // Takes 22 parameters by position. The array v below has to keep the same number and order, with
  // the quantity at $4, the cost at $18 and the boolean at $20.
  bare.prepare("move",
               "SELECT outcome, kard_key, document_number FROM voq_stock_post($1::timestamp,"
               " $2::citext, $3::citext, $4::numeric, $5::citext, $6::citext, $7::citext,"
               " $8::citext, $9::citext, $10::citext, $11::citext, $12::citext, $13::citext,"
               " $14::citext, $15::citext, $16::citext, $17::citext, $18::numeric, $19::citext,"
               " $20::boolean, $21::citext, $22::citext)");
  bench_support::measure_against_bare(
      state,
      [&] {
        Marn_Generic::TransactionScope outer("bench");
        // The posting runs inside the outer scope for the same reason as above: the stock has to
        // be back at 4 units before the next iteration.
        if (!rj::post_average_costs(posting).posted) std::abort();
        outer.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        for (const rj::AverageRow& r : posting.rows) {
          // The exit comes first, at the present average, and the entry follows at the purchase
          // cost. All 4 units leave and 4 come back, so the quantity ends unchanged and nothing of
          // the old value remains. In the opposite order a weighted average would mix 4 units at
          // 10 with 4 at 12.5 and give 11.25.
          for (const bool exit : {true, false}) {
            // Kept in a named string because v stores just its pointer. The entry reads
            // r.purchase, so each row needs a purchase; the fixture gives one to all products
            // loaded here.
            const std::string cost = exit ? r.average.to_string() : r.purchase->cost.to_string();
            std::vector<const char*> v = {"2026-03-01 10:00:00",
                                          r.key.c_str(),
                                          exit ? "MS" : "ME",
                                          "4",
                                          "A1",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "memo",
                                          "0000000001",
                                          cost.c_str(),
                                          "",
                                          "false",
                                          "01",
                                          "001"};
            // The statement can succeed and still report another outcome in its first column, so
            // the status check in exec is not enough and the text is compared as well.
            PGresult* res = bare.exec("move", v, PGRES_TUPLES_OK);
            if (std::string(PQgetvalue(res, 0, 0)) != "posted") {
              fprintf(stderr, "%s\n", PQgetvalue(res, 0, 0));
              std::abort();
            }
            // Freed after the last read, since PQgetvalue returns a pointer into the result.
            PQclear(res);
          }
        }
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_PostAverageCost_2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole screen: 20,000 products handed over, simulated (+10 %) and posted at once.
void BM_ScreenSimulateAndPost_20000(benchmark::State& state) {
  // The returned parameters are not needed, as there is no bare side here; the call is made for
  // the data and for pointing the session at it.
  fixture();
  ui_test::TestHost host;
  const std::vector<std::string> all = keys(kScreen);
  bench_support::Percentile p95;
  for (auto _ : state) {
    // Declared before the form, so the form is destroyed first and all it wrote lies inside the
    // transaction that is undone.
    Marn_Generic::TransactionScope outer("bench");
    // A new form for each iteration, since a posted one needs a new simulation and still holds its
    // products.
    products::frmProduct_Reajuste_Preco form;
    form.Load();
    form.Show();
    // Handing the products over is setup and stays outside the timed part, which begins with the
    // first choice on the screen.
    for (const std::string& k : all) form.Add_Product(k);
    p95.start();
    // The order follows a user's: what to readjust, how, by how much, then simulate, mark and
    // post. The simulation reads the choices, so they have to be made before it.
    form.optAjustar_CustoReposicao.user_click();
    form.optQto_PercAumento.user_click();
    form.txtValor.user_enter(10);
    form.cmdSimular.user_click();
    form.cmdMarcar.user_click();
    // Queued before the click, because the questions come up while the click is still running.
    // They are answered in this order, Yes and then OK.
    host.answer(ui::vbYes);
    host.answer(ui::vbOK);
    form.cmdProcessar.user_click();
    p95.stop();
    if (form.cmdProcessar.Enabled()) std::abort();  // posted: a new simulation is needed
    // Unloaded while the transaction is still open, so that the form is gone before its rows
    // change back.
    form.Unload();
    outer.rollback();
  }
  p95.report(state);
}
BENCHMARK(BM_ScreenSimulateAndPost_20000)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

// Defines main for this program, with the three benchmarks above registered.
BENCHMARK_MAIN();
