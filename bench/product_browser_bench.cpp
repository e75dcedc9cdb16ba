// The product browser on 20,000 products, each case against the same work through statements
// prepared once in bare libpq, interleaved in one run ("ratio" counter, "p95_ms" of the
// browser's side):
// - the list with every warehouse ("<TODOS>": the sales warehouses' balances as one grouped
//   join) within 1.5x, p95 within 2 s; with one warehouse, p95 within 1 s;
// - one cell written in the grid (the field, the user's stamp and its price-log row in one
//   transaction) within 1.5x of a prepared UPDATE and log INSERT in one transaction, p95 within
//   100 ms;
// - the scale import of 5,000 legacy products (each with its nutrition facts, half with a
//   recipe) within 2x of the same look-ups and inserts prepared in one transaction.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "products/browser/product_browser_query.h"
#include "products/browser/scale_import.h"
#include "products/screens/browser/frmProduct_Maintenance.h"
#include "products/store/product_grid_edit_store.h"

namespace {

namespace b = products::browser;

// Sizes the seeded tables and the row check in refresh_case. Other cases address fixed products,
// up to P6000 in the cell write and code 00005000 in the scale import, so a smaller value must
// still cover those.
constexpr int kProducts = 20000;

double ms_since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The database, the session and the bare connection shared by the cases. Member order matters:
// params creates the database during initialisation, before the constructor body signs in, fills
// it and opens the bare connection on the same params.
struct Fixture {
  ui_test::TestHost host;
  db::ConnectionParams params = bench_support::new_database();
  std::unique_ptr<bench_support::BareConnection> bare;

  Fixture() {
    // Must precede the script, which runs through the session's connection and so needs the new
    // database in use.
    use();
    // Values are computed from n, so both sides read the same predictable rows. Product P1037 gets
    // code 00001037, list price 10 + 37 = 47, buying price 5 + 37 = 42 and selling price 12 + 77 =
    // 89; in each of the three warehouses its stock is 1 with 2 locked. ANALYZE comes last so that
    // the planner has statistics on the filled tables instead of guessing.
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda) VALUES"
        " ('W1', 'Loja', true), ('W2', 'Depósito', false), ('W3', 'Loja 2', true);"
        "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('01F1', 'Acme');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey,"
        " prod_list_pric, prod_buy__pric, prod_sell_price, prod_cuse_fkey)"
        " SELECT 'P' || n, lpad(n::text, 8, '0'), 'PRODUTO ' || md5(n::text), '01F1',"
        " 10 + n % 100, 5 + n % 50, 12 + n % 80, '0000000001' FROM generate_series(1, {0}) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'P' || n, w, n % 37, n % 3 FROM generate_series(1, {0}) n,"
        " unnest(ARRAY['W1', 'W2', 'W3']) w;"
        // The look-ups of the computed columns: for the products of codes 00001000 to
        // 00001999, a purchase entry, a kardex row in W1, two quotations and a sale each.
        "INSERT INTO Moviment_Type (moty_pkey, moty_compra, moty_venda) VALUES ('MC', 1, 0),"
        " ('MV', 0, 1);"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_moty_fkey, fiin_date)"
        " SELECT 'I' || n, 'MC', timestamp '2026-01-01' + n * interval '1 hour'"
        " FROM generate_series(1000, 1999) n;"
        "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey, fiit_unit_cust)"
        " SELECT 'I' || n, 'P' || n, 1 + n % 7 FROM generate_series(1000, 1999) n;"
        "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_data, kard_custo_medio,"
        " kard_custo) SELECT 'P' || n, 'W1', timestamp '2026-02-01', 2 + n % 5, 3"
        " FROM generate_series(1000, 1999) n;"
        "INSERT INTO Product_Quotation (proq_prod_fkey, proq_data_cotacao, proq_unit_pric, proq_id)"
        " SELECT 'P' || n, timestamp '2026-03-01' + k * interval '1 day', 4 + k, k"
        " FROM generate_series(1000, 1999) n, generate_series(1, 2) k;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_date, fiou_moty_fkey,"
        " fiou_docu_numb) SELECT 'O' || n, '4', timestamp '2026-04-01', 'MV', n::text"
        " FROM generate_series(1000, 1999) n;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey)"
        " SELECT 'T' || n, 'O' || n, 'P' || n FROM generate_series(1000, 1999) n;"
        "ANALYZE;",
        kProducts));
    // A second connection to the same database, outside the session. Settings and prepared
    // statements belong to one PostgreSQL connection, so what follows holds for the baseline only
    // and lasts as long as this object.
    bare = std::make_unique<bench_support::BareConnection>(params);
    // The baseline runs the list under the settings the browser gives it.
    bare->command("SET jit = off");
    bare->command("SET work_mem = '64MB'");
    // The computed columns' look-ups one product at a time.
    bare->prepare("entry_cost",
                  "SELECT COALESCE(i.fiit_unit_cust, 0) FROM Fiscal_Document_In_Item i"
                  " JOIN Fiscal_Document_In d ON d.fiin_pkey = i.fiit_fiin_fkey"
                  " JOIN Moviment_Type m ON m.moty_pkey = d.fiin_moty_fkey AND m.moty_compra = 1"
                  " WHERE i.fiit_prod_fkey = $1 ORDER BY d.fiin_date DESC NULLS LAST,"
                  " d.fiin_pkey DESC LIMIT 1");
    bare->prepare("average_cost",
                  "SELECT kard_custo_medio, kard_custo FROM Kardex WHERE kard_prod_fkey = $1"
                  " AND kard_almx_fkey = 'W1' ORDER BY kard_orde DESC LIMIT 1");
    // Each seeded product has two quotations, 5 on 2 March and 6 on 3 March, so the ordering by
    // date returns 6. proq_id settles quotations of the same day.
    bare->prepare("quotation",
                  "SELECT proq_unit_pric FROM Product_Quotation WHERE proq_prod_fkey = $1 AND"
                  " proq_unit_pric > 0 ORDER BY CAST(proq_data_cotacao AS date) DESC NULLS LAST,"
                  " proq_id DESC NULLS LAST LIMIT 1");
    // Only documents in state '4' whose movement type has moty_venda = 1 count as sales. The seed
    // gives products P1000 to P1999 one such document each, so every look-up for them returns a
    // row.
    bare->prepare("last_sale",
                  "SELECT d.fiou_date, d.fiou_docu_numb FROM Fiscal_Document_Out_Item i"
                  " JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey AND"
                  " d.fiou_stat = '4' JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey AND"
                  " m.moty_venda = 1 WHERE i.fiot_prod_fkey = $1 ORDER BY d.fiou_date DESC"
                  " NULLS LAST, d.fiou_pkey DESC LIMIT 1");
    // The baseline's list statements are built by the browser's own grid_statement from the same
    // filter that refresh_case opens the grid with. A change to the grid's SQL therefore reaches
    // both sides, and the ratio shows the cost around the statement, not a difference between two
    // queries.
    const b::Where where = opening();
    bare->prepare("all_warehouses", b::grid_statement(where, {}));
    bare->prepare("one_warehouse", b::grid_statement(where, {"W1", "Loja", ""}));
    bare->prepare("cell_update",
                  "UPDATE Product SET prod_sell_price = $1::numeric, prod_expo_date = NULL,"
                  " prod_cuse_fkey = $2, prod_upda_date = now() WHERE prod_pkey = $3");
    // The parameters are numbered product, price, user, although the user's column comes before
    // the price in the list. Callers must bind in the numbered order, which also differs from
    // cell_update's price, user, product.
    bare->prepare("cell_log",
                  "INSERT INTO Produto_Preco_Log (prplg_prod_fkey, prplg_data, prplg_cuse_fkey,"
                  " prplg_preco, prplg_lista, prplg_fonte, prplg_build, prplg_observacoes)"
                  " VALUES ($1, now(), $3, $2::numeric, 1, 'Manutenção de Produtos e Serviços',"
                  " 'VoqMarn', 'frmProduct_Maintenance.rptProd_ValueChanged()')");
  }
  // Points the session at this fixture's database and signs in. It depends only on params, so it
  // can be repeated; fixture() calls it again for each case.
  void use() {
    bench_support::use_database(params);
    bench_support::sign_in();
  }
  // The panel as it opens, but every situation: the products are all active here anyway.
  static b::Where opening() {
    b::Filters f;
    return b::make_where(f);
  }
};

// The static is built when the first case asks for it, so its set-up falls outside the timed
// loops, and it then lives until the program ends. Changes a case commits, such as new prices,
// stay visible to later cases.
Fixture& fixture() {
  static Fixture f;
  f.use();
  return f;
}

// Reads every value, as the grid's fill does.
long read_all(db::Recordset& rs) {
  // Counts values, not rows, so that the caller can check rows times columns in one comparison. An
  // empty recordset gives 0.
  long values = 0;
  for (; !rs.EOF_(); rs.MoveNext())
    for (int col = 0; col < rs.field_count(); ++col) {
      // Without this the compiler could drop reads whose results nobody uses, and the conversion
      // of each value would go unmeasured.
      benchmark::DoNotOptimize(rs.Fields(col).Value());
      ++values;
    }
  return values;
}

// Times one refresh through the browser and one through the named prepared statement in each
// iteration, so that a drift in machine load or cache falls on both. The statement named must have
// been prepared for the same kind of source: all warehouses, or one.
void refresh_case(benchmark::State& state, const b::GridSource& source, const char* bare_name) {
  Fixture& f = fixture();
  bench_support::Percentile p95;
  double browser_ms = 0, bare_ms = 0;
  const std::string status = "2";
  for (auto _ : state) {
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    db::Recordset rs = b::open_grid(Fixture::opening(), source);
    const long values = read_all(rs);
    browser_ms += ms_since(t0);
    p95.stop();
    // Checked after both clocks have stopped. A filter that let products slip away would otherwise
    // look like a faster refresh.
    if (values != static_cast<long>(kProducts) * b::kColumnCount) state.SkipWithError("rows");
    t0 = std::chrono::steady_clock::now();
    // Holds pointers only; status and source own the text and outlive the call. The order must
    // match the prepared statement: the status is $1, and only the one-warehouse statement also
    // takes the warehouse key as $2 and its description as $3.
    std::vector<const char*> params{status.c_str()};
    if (!source.warehouse.empty()) {
      params.push_back(source.warehouse.c_str());
      params.push_back(source.warehouse_desc.c_str());
    }
    f.bare->exec_and_read(bare_name, params);
    bare_ms += ms_since(t0);
  }
  // Total over total, so a slow iteration weighs by its time, unlike in a mean of the ratios of
  // single iterations. The guard avoids a division by zero when nothing was timed.
  state.counters["ratio"] = bare_ms > 0 ? browser_ms / bare_ms : 0;
  p95.report(state);
}

// The empty source has no warehouse, so refresh_case binds the status alone, as all_warehouses
// expects.
void BM_ProductBrowser_RefreshAllWarehouses(benchmark::State& state) {
  refresh_case(state, {}, "all_warehouses");
}
// A fixed iteration count keeps the library from calling the function repeatedly to find one.
BENCHMARK(BM_ProductBrowser_RefreshAllWarehouses)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProductBrowser_RefreshOneWarehouse(benchmark::State& state) {
  // The same source that one_warehouse was prepared with in the fixture; the two must change
  // together.
  refresh_case(state, {"W1", "Loja", ""}, "one_warehouse");
}
BENCHMARK(BM_ProductBrowser_RefreshOneWarehouse)->Unit(benchmark::kMillisecond)->Iterations(10);

// The computed columns of 1,000 listed products, every look-up chosen (the quantity on order
// is the purchase orders' and is not installed here), against the same look-ups prepared and
// run one product at a time.
void BM_ProductBrowser_ComputedColumns(benchmark::State& state) {
  Fixture& f = fixture();
  products::frmProduct_Maintenance browser;
  browser.Load();
  for (int i = 0; i < browser.cboAlmoxarifado.ListCount(); ++i)
    if (browser.cboAlmoxarifado.List(i).starts_with("Loja "))
      browser.cboAlmoxarifado.SetListIndex(i);
  // Taken as a prefix of the eight-digit codes, this selects 00001000 to 00001999, exactly the
  // 1,000 products seeded with entries, kardex rows, quotations and sales. A match anywhere in the
  // code would also take 00000001, and the count check below would fail.
  browser.txtCodigo.SetText("00001");
  browser.cmdRefreshGrid_Click();
  if (browser.product_count() != 1000) state.SkipWithError("rows");
  std::vector<std::string> keys;
  // The same products as the grid lists, P1000 to P1999, built before the timing so that making
  // the strings costs the baseline nothing.
  for (int n = 1000; n < 2000; ++n) keys.push_back("P" + std::to_string(n));
  bench_support::Percentile p95;
  double browser_ms = 0, bare_ms = 0;
  for (auto _ : state) {
    // Given anew in each iteration and before the clock starts, so that preparing the answer is
    // not counted as the browser's time.
    f.host.answer(Voq_Proc::kTaskOk);
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    browser.CalculateColumns({43, 47, 44, 48, 45, 49, 54, 55, 56, -1});
    browser_ms += ms_since(t0);
    p95.stop();
    // One pass makes 1,000 x 4 = 4,000 separate executions, since each product runs its four
    // look-ups on its own.
    t0 = std::chrono::steady_clock::now();
    for (const std::string& key : keys)
      for (const char* name : {"entry_cost", "average_cost", "quotation", "last_sale"})
        f.bare->exec_and_read(name, {key.c_str()});
    bare_ms += ms_since(t0);
  }
  browser.Unload();
  state.counters["ratio"] = bare_ms > 0 ? browser_ms / bare_ms : 0;
  p95.report(state);
}
BENCHMARK(BM_ProductBrowser_ComputedColumns)->Unit(benchmark::kMillisecond)->Iterations(10);

// Writes a new selling price to one product per side and iteration. The browser's side uses P1 to
// P1000 and the baseline P5001 to P6000, so neither updates a row the other has just changed.
void BM_ProductBrowser_CellWrite(benchmark::State& state) {
  Fixture& f = fixture();
  const products::GridEditField& price = *products::grid_edit_field(18);
  bench_support::Percentile p95;
  double browser_ms = 0, bare_ms = 0;
  int i = 0;
  for (auto _ : state) {
    const std::string key = "P" + std::to_string(1 + (i % 1000));
    const std::string bare_key = "P" + std::to_string(5001 + (i % 1000));
    // Read outside the timed part, because write_grid_field takes the earlier value as an
    // argument. The cast to text lets PostgreSQL format the number, so the value arrives as the
    // database itself writes it.
    const std::string before =
        Session()
            .Connection()
            .open("SELECT prod_sell_price::text FROM Product WHERE prod_pkey = $1",
                  {db::Value(key)})
            .Fields(0)
            .Value()
            .text_or_empty();
    // Iteration 0 writes 20.00 and iteration 51 writes 21.51. Seeded prices are whole numbers, and
    // the values with .00, at iterations 0, 100 and 200, meet seeded prices of 13, 33 and 53, so
    // each of the 300 writes really changes the price.
    const std::string value = fmt::format("{}.{:02}", 20 + i % 50, i % 100);
    ++i;
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    if (products::write_grid_field(Session().Connection(), key, price, before, value,
                                   "0000000001") != products::GridWrite::Written)
      state.SkipWithError("not written");
    browser_ms += ms_since(t0);
    p95.stop();
    t0 = std::chrono::steady_clock::now();
    // The explicit transaction makes the two statements share one commit; without it each would
    // commit on its own and the baseline would pay twice.
    f.bare->command("BEGIN");
    // exec hands back a PGresult that the caller must free, even for a command that returns no
    // rows.
    PQclear(f.bare->exec("cell_update", {value.c_str(), "0000000001", bare_key.c_str()},
                         PGRES_COMMAND_OK));
    PQclear(f.bare->exec("cell_log", {bare_key.c_str(), value.c_str(), "0000000001"},
                         PGRES_COMMAND_OK));
    f.bare->command("COMMIT");
    bare_ms += ms_since(t0);
  }
  state.counters["ratio"] = bare_ms > 0 ? browser_ms / bare_ms : 0;
  p95.report(state);
}
// 300 iterations stay below the 1,000 keys of each side, so no product is written twice.
BENCHMARK(BM_ProductBrowser_CellWrite)->Unit(benchmark::kMillisecond)->Iterations(300);

// Must not exceed kProducts: each legacy code is looked up among the seeded products, and the
// baseline reads the first row of that look-up directly.
constexpr int kScaleRows = 5000;

// Empties the scale records, and on the first call writes the legacy tables.
void reset_scale_tables(bool create) {
  // Produto_Balanca_Toledo goes first because its rows hold the ids of the nutrition and
  // extra-information rows deleted after it.
  std::string sql =
      "DELETE FROM Produto_Balanca_Toledo; DELETE FROM Balanca_Toledo_Info_Nutricional;"
      " DELETE FROM Balanca_Toledo_Campo_Info_Extra;";
  // Pass true once per database, since CREATE TABLE fails if the table exists. Codes are padded to
  // eight digits to match prod_bar__code. The CASE has no ELSE, so product 2 gets recipe R2 and
  // product 3 gets NULL.
  if (create)
    sql += fmt::format(
        "CREATE TABLE toledo_produtos (codigo text, porcao text, validade integer,"
        " descricao text, valorcalorico numeric, carboidratos numeric, proteinas numeric,"
        " gordurastotais numeric, gordurassaturadas numeric, fibraalimentar numeric,"
        " sodio numeric, receita text);"
        "CREATE TABLE toledo_receitas (codigo text, descricao text);"
        "INSERT INTO toledo_receitas SELECT 'R' || n, 'Receita ' || n FROM"
        " generate_series(1, {0}) n;"
        "INSERT INTO toledo_produtos SELECT lpad(n::text, 8, '0'), '100 GR', 5, 'PRODUTO ' || n,"
        " 150, 20, 4, 7, 3, 1, 210, CASE WHEN n % 2 = 0 THEN 'R' || n END"
        " FROM generate_series(1, {0}) n; ANALYZE;",
        kScaleRows);
  Session().Connection().execute_script(sql);
}

void BM_ProductBrowser_ScaleImport(benchmark::State& state) {
  Fixture& f = fixture();
  // Has to come before the prepares: PostgreSQL resolves table names when a statement is prepared,
  // and scale_legacy names a table created here.
  reset_scale_tables(true);
  f.bare->prepare("scale_product", "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1");
  f.bare->prepare("scale_present",
                  "SELECT 1 FROM Produto_Balanca_Toledo WHERE prdto_prod_fkey = $1");
  // The constants repeat the nutrition facts of the legacy rows: 100 g portion, 150, 20, 4, 7, 3,
  // 1 and 210. The legacy table has no column for btinu_gorduras_trans, which is written as 0.
  // Only the id varies.
  f.bare->prepare("scale_nutrition",
                  "INSERT INTO Balanca_Toledo_Info_Nutricional (btinu_id, btinu_quantidade_porcao,"
                  " btinu_unidade_porcao, btinu_valor_energetico, btinu_carboidratos,"
                  " btinu_proteinas, btinu_gorduras_totais, btinu_gorduras_saturadas,"
                  " btinu_gorduras_trans, btinu_fibra_alimentar, btinu_sodio) VALUES ($1::int,"
                  " 100, 0, 150, 20, 4, 7, 3, 0, 1, 210)");
  f.bare->prepare("scale_extra",
                  "INSERT INTO Balanca_Toledo_Campo_Info_Extra (btce1_id, btce1_observacoes,"
                  " btce1_info_extra) VALUES ($1::int, $2, $3)");
  f.bare->prepare("scale_parameters",
                  "INSERT INTO Produto_Balanca_Toledo (prdto_prod_fkey, prdto_departamento,"
                  " prdto_tipo_venda, prdto_dias_validade, prdto_imprimir_data_embalagem,"
                  " prdto_imprimir_data_validade, prdto_descritivo_1, prdto_btinu_id,"
                  " prdto_btce1_id) VALUES ($1, '01', '0', 5, true, true, $2, $3::int,"
                  " $4::int)");
  f.bare->prepare("scale_legacy", "SELECT * FROM toledo_produtos");
  bench_support::measure_against_bare(
      state,
      [&] {
        // The count must be the full 5,000; products left out would make the import look faster
        // than it is.
        const products::browser::ScaleImportResult r =
            products::browser::import_scale_products(Session().Connection(), nullptr);
        if (r.imported != kScaleRows) state.SkipWithError("not every product was imported");
        // Empties the tables so that the next import finds no product already present, and the
        // baseline's ids 1 to 5,000 meet no existing rows.
        reset_scale_tables(false);
      },
      [&] {
        // The baseline times itself and returns the milliseconds, from BEGIN through ROLLBACK.
        const auto t0 = std::chrono::steady_clock::now();
        f.bare->command("BEGIN");
        f.bare->exec_and_read("scale_legacy", {});
        for (int n = 1; n <= kScaleRows; ++n) {
          // For n = 7 the code is 00000007 and the id 7. The id serves for both the nutrition and
          // the extra-information row, which works because they are in separate tables.
          const std::string code = fmt::format("{:08}", n), id = std::to_string(n);
          const std::string desc = "PRODUTO " + id, recipe = "Receita " + id;
          PGresult* key = f.bare->exec("scale_product", {code.c_str()}, PGRES_TUPLES_OK);
          // Copied into a string before PQclear, which frees the memory PQgetvalue points into.
          const std::string product = PQgetvalue(key, 0, 0);
          PQclear(key);
          // The answer is discarded: the tables are empty of these products, and the query is run
          // only so that the baseline pays for the same look-up.
          PQclear(f.bare->exec("scale_present", {product.c_str()}, PGRES_TUPLES_OK));
          PQclear(f.bare->exec("scale_nutrition", {id.c_str()}, PGRES_COMMAND_OK));
          // Even numbers only, the same half that has a recipe in toledo_produtos.
          const bool extra = n % 2 == 0;
          if (extra)
            PQclear(f.bare->exec("scale_extra", {id.c_str(), desc.c_str(), recipe.c_str()},
                                 PGRES_COMMAND_OK));
          // Comes last because it refers to the ids inserted above. A null pointer is how libpq
          // passes SQL NULL, so product 3 is stored without extra information while product 4
          // points to row 4.
          PQclear(f.bare->exec(
              "scale_parameters",
              {product.c_str(), desc.c_str(), id.c_str(), extra ? id.c_str() : nullptr},
              PGRES_COMMAND_OK));
        }
        // Undoes the baseline's rows, so the next import and the next baseline pass both start
        // from empty tables.
        f.bare->command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_ProductBrowser_ScaleImport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// Expands to the program's main, which must be at global scope, hence after the unnamed namespace
// closes.
BENCHMARK_MAIN();
