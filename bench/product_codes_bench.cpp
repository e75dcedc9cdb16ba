// Labels and the intelligent-code structure, each case against the same work through
// statements prepared once in bare libpq, in one run ("ratio" counter, "p95_ms" of ours):
// - the lot template's rebuild of the label list from 2,000 lots (one repopulate of the grid)
//   within 1.5x of the bare SELECT of the lots, p95 within 1 s;
// - a CSV file of 5,000 lines imported into the list within 2x of the 5,000 look-ups;
// - a product's 20 attribute values saved within 2x of the DELETE and INSERTs in one
//   transaction, p95 within 200 ms;
// - a group deleted with the groups renumbered (and added back) within 2x, p95 within 200 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "products/attributes/Cls_Zevaduzize.h"
#include "products/attributes/attribute_store.h"
#include "products/screens/labels/frmEtiquetas_New.h"

namespace {

using products::labels::frmEtiquetas_New;

// Two hundred products with ten lots each give the 2,000 rows the rebuild case expects. kCsvLines
// is also the number of rows put in Product, so it must not fall below kLotProducts, or some lots
// would name products that do not exist and the joins would drop them.
constexpr int kLotProducts = 200;
constexpr int kLotsEach = 10;
constexpr int kCsvLines = 5000;
constexpr int kAttributes = 20;
constexpr int kGroups = 200;

// One instance serves the whole program, so rows written by one case are still there for the next.
// The members are built in the order declared: params exists before the constructor connects bare
// to the same database.
struct Fixture {
  ui_test::TestHost host;
  db::ConnectionParams params = bench_support::new_database();
  std::unique_ptr<bench_support::BareConnection> bare;
  std::filesystem::path csv = std::filesystem::temp_directory_path() / "product_codes_bench.csv";

  // The session must be moved to the new database first, because the script runs through the
  // session's connection, while bare is opened only once the tables are filled.
  Fixture() {
    use();
    // Product n gets n padded to eight digits as its code: P7 has 00000007, which the CSV line
    // "00000007;2" finds again. ANALYZE gives the planner statistics for the freshly filled tables
    // before anything is timed.
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO site (site_pkey, site_site, site_code, site_desc, site_almx_padrao) VALUES"
        " ('001', '001', '001', 'MATRIZ', 'A1');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc)"
        " SELECT 'P' || n, lpad(n::text, 8, '0'), 'PRODUTO ' || n FROM generate_series(1, {2}) n;"
        "INSERT INTO Lote_Almoxarifado (loax_prod_fkey, loax_numero, loax_saldo, loax_almx_fkey)"
        " SELECT 'P' || n, 'L' || k, k, 'A1' FROM generate_series(1, {0}) n,"
        " generate_series(1, {1}) k;"
        "INSERT INTO VOQ_Report_Etiquetas (retq_pkey, retq_nome_rpt, retq_desc_rpt,"
        " retq_uso_livre_lote) VALUES ('T1', 'Etiqueta_Produto.rpt', 'LOTES', true);"
        "INSERT INTO Product_Attribute_Definition (patd_pkey, patd_atribute_name, patd_code_size)"
        " SELECT 'D' || n, 'ATRIBUTO ' || n, 2 FROM generate_series(1, {3}) n;"
        "INSERT INTO Product_Attribute_Definition_Values (padv_pkey, padv_patd_fkey, padv_code,"
        " padv_value_name) SELECT 'V' || n, 'D' || n, '01', 'VALOR ' || n"
        " FROM generate_series(1, {3}) n;"
        "INSERT INTO Product_Attribute_Group (patg_pkey, patg_nome, patg_order)"
        " SELECT 'G' || n, 'GRUPO ' || n, n FROM generate_series(1, {4}) n;"
        "ANALYZE;",
        kLotProducts, kLotsEach, kCsvLines, kAttributes, kGroups));
    // Binary mode keeps each line ending as the two bytes written here on every platform. The
    // stream closes when the constructor returns, so the file is complete before a case can import
    // it.
    std::ofstream out(csv, std::ios::binary);
    for (int n = 1; n <= kCsvLines; ++n) out << fmt::format("{:08d};2\r\n", n);
    bare = std::make_unique<bench_support::BareConnection>(params);
    // All the product keys travel as one comma-separated parameter that the server splits, so the
    // baseline is a single round trip whatever the number of products.
    bare->prepare("lots",
                  "SELECT loax_prod_fkey, loax_numero, loax_saldo FROM Lote_Almoxarifado"
                  " INNER JOIN Product ON loax_prod_fkey = prod_pkey"
                  " WHERE prod_pkey = ANY(string_to_array($1, ',')) AND loax_almx_fkey = 'A1'"
                  " ORDER BY prod_desc, loax_prod_fkey, loax_numero");
    bare->prepare("by_code", "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1");
    bare->prepare("attr_delete", "DELETE FROM Product_Attributes WHERE prat_prod_fkey = $1");
    bare->prepare("attr_insert",
                  "INSERT INTO Product_Attributes (prat_pkey, prat_prod_fkey, prat_patd_fkey,"
                  " prat_padv_fkey) VALUES (gen_random_uuid()::text, $1, $2, $3)");
    bare->prepare("first_group",
                  "SELECT patg_pkey FROM Product_Attribute_Group ORDER BY patg_order, patg_pkey"
                  " LIMIT 1");
    // The key breaks ties between equal orders, so this picks the same row that first_group reads.
    bare->prepare("group_delete_first",
                  "DELETE FROM Product_Attribute_Group WHERE patg_pkey = (SELECT patg_pkey FROM"
                  " Product_Attribute_Group ORDER BY patg_order, patg_pkey LIMIT 1)");
    // IS DISTINCT FROM skips groups already in place and, unlike <>, also catches a null order.
    // With the first of 200 groups gone, orders 2 to 200 become 1 to 199.
    bare->prepare("group_renumber",
                  "UPDATE Product_Attribute_Group g SET patg_order = n.position FROM (SELECT"
                  " patg_pkey, row_number() OVER (ORDER BY patg_order, patg_pkey) AS position"
                  " FROM Product_Attribute_Group) n WHERE g.patg_pkey = n.patg_pkey"
                  " AND g.patg_order IS DISTINCT FROM n.position");
    // The new group goes one past the highest order: 200 after 199 groups, or 1 in an empty table,
    // where MAX is null.
    bare->prepare("group_insert",
                  "INSERT INTO Product_Attribute_Group (patg_pkey, patg_nome, patg_order) SELECT"
                  " $1, $2, COALESCE(MAX(patg_order), 0) + 1 FROM Product_Attribute_Group");
  }
  ~Fixture() { std::filesystem::remove(csv); }
  // Session state is global to the program, so the database, user, branch and session id are set
  // again for every case rather than once.
  void use() {
    bench_support::use_database(params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    Session().SessionId = "BENCH";
  }
};

// The database is built on the first call and kept until the program exits. Later calls only point
// the session back at it.
Fixture& fixture() {
  static Fixture f;
  f.use();
  return f;
}

// For statements whose rows are not needed: the result is freed at once. The pointers in values
// must stay valid until the call returns.
void exec(Fixture& f, const char* name, const std::vector<const char*>& values,
          ExecStatusType expected) {
  PQclear(f.bare->exec(name, values, expected));
}

void BM_Labels_LotRebuild(benchmark::State& state) {
  Fixture& f = fixture();
  frmEtiquetas_New form;
  form.Load();
  std::string keys;
  for (int n = 1; n <= kLotProducts; ++n) {
    form.Add_Product("P" + std::to_string(n), "", 1);
    // Builds "P1,P2,...,P200" for the bare statement, naming the same products the form was given.
    keys += (n > 1 ? "," : "") + std::string("P") + std::to_string(n);
  }
  // Must match the 'A1' written in the bare "lots" statement, or the two sides would read
  // different lots.
  form.Almx_Pkey("A1");
  form.cboModelo.SetListIndex(form.cboModelo.ListCount() - 1);
  bench_support::measure_against_bare(
      state,
      [&] {
        // The handler is called directly for each rebuild. The exact count also shows rows piling
        // up: a second pass that added to the old list would hold 4,000.
        form.cboModelo_Click();
        if (form.rptEtiq.Records().Count() != kLotProducts * kLotsEach) state.SkipWithError("rows");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        f.bare->exec_and_read("lots", {keys.c_str()});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Labels_LotRebuild)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Labels_CsvImport(benchmark::State& state) {
  Fixture& f = fixture();
  frmEtiquetas_New form;
  form.Load();
  std::vector<std::string> codes;
  for (int n = 1; n <= kCsvLines; ++n) codes.push_back(fmt::format("{:08d}", n));
  bench_support::measure_against_bare(
      state,
      [&] {
        // Emptied before each import so that the count below stands for this file alone and not
        // for earlier rounds.
        form.rptEtiq.Records().DeleteAll();
        f.host.answer(ui::vbOK);
        form.Importar_Arquivo_CSV(f.csv.string());
        if (form.rptEtiq.Records().Count() != kCsvLines) state.SkipWithError("rows");
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        // One round trip per CSV line, using codes formatted before the clock starts so that only
        // the look-ups are timed.
        for (const std::string& c : codes) f.bare->exec_and_read("by_code", {c.c_str()});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Labels_CsvImport)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Attributes_ProductSave(benchmark::State& state) {
  Fixture& f = fixture();
  std::vector<std::pair<std::string, std::string>> rows;
  std::vector<std::string> defs, vals;
  for (int n = 1; n <= kAttributes; ++n) {
    rows.emplace_back("D" + std::to_string(n), "V" + std::to_string(n));
    defs.push_back("D" + std::to_string(n));
    vals.push_back("V" + std::to_string(n));
  }
  // The database outlives the case, so the product may already be there if the case is entered
  // again.
  Session().Connection().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('PA', 'PA', 'MESA')"
      " ON CONFLICT DO NOTHING");
  bench_support::measure_against_bare(
      state, [&] { products::attributes::save_product_attributes("PA", rows); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        f.bare->command("BEGIN");
        // The bare side writes under PB and ours under PA, so neither deletes the other's rows.
        // Deleting first keeps PB at 20 rows instead of 40 after a second round.
        exec(f, "attr_delete", {"PB"}, PGRES_COMMAND_OK);
        for (int n = 0; n < kAttributes; ++n)
          exec(f, "attr_insert",
               {"PB", defs[static_cast<std::size_t>(n)].c_str(),
                vals[static_cast<std::size_t>(n)].c_str()},
               PGRES_COMMAND_OK);
        f.bare->command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Attributes_ProductSave)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_Attributes_GroupRenumber(benchmark::State& state) {
  Fixture& f = fixture();
  products::attributes::Cls_Zevaduzize_Group groups;
  // Only our side advances the counter and the bare side reads it: at 3, ours has added "NOVO 3"
  // and the bare one adds B3.
  int round = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        // The first group goes, the others move up; a new one takes the last place.
        const std::string first = Session()
                                      .Connection()
                                      .open(
                                          "SELECT patg_pkey FROM Product_Attribute_Group"
                                          " ORDER BY patg_order, patg_pkey LIMIT 1")
                                      .Fields(0)
                                      .Value()
                                      .text_or_empty();
        // Each side removes one group and adds one, so the table stays at 200 groups and later
        // rounds renumber as many rows as the first.
        groups.Delete(first);
        groups.Add("NOVO " + std::to_string(++round));
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        const std::string key = "B" + std::to_string(round);
        f.bare->command("BEGIN");
        // The key read here is not used, since the delete finds its own row. It matches the
        // look-up our side makes before deleting.
        f.bare->exec_and_read("first_group", {});
        exec(f, "group_delete_first", {}, PGRES_COMMAND_OK);
        // Renumbering has to follow the delete, to close the gap, and precede the insert, which
        // takes its place from the highest order left.
        exec(f, "group_renumber", {}, PGRES_COMMAND_OK);
        f.bare->command("COMMIT");
        f.bare->command("BEGIN");
        exec(f, "group_insert", {key.c_str(), key.c_str()}, PGRES_COMMAND_OK);
        f.bare->command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Attributes_GroupRenumber)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
