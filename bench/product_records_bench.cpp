// The product auxiliary records' goals, each case against the same work through libpq in the
// same run:
// - the mass change's 13 choice lists loaded when the form opens: p95 under 500 ms;
// - the extension fields' form opened (the product, its row and the installation's names of
//   the 48 fields, in one statement) against one SELECT of the row alone, and against that same
//   statement prepared through libpq: goal 1.5x, p95 under 150 ms;
// - a 10 MB file stored on a technical note, and as a product picture, against one bytea
//   UPDATE of the same bytes prepared through libpq: goal 1.5x;
// - 200 customer references of a product saved, against the delete and 200 inserts prepared
//   through libpq in one transaction: goal 2x;
// - a commercial condition added to 500 products, against one insert per product prepared
//   through libpq in one transaction: goal 2x;
// - the packagings' grid refilled (20 packagings): p95 under 100 ms.
// The writing cases run inside a transaction that is rolled back, so each iteration sees the
// same rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "products/store/commercial_condition_store.h"
#include "products/store/party_product_store.h"
#include "products/store/product_extension_store.h"
#include "products/store/product_mass_change_store.h"
#include "products/store/product_packaging_store.h"
#include "products/store/product_tab_store.h"
#include "products/store/technical_note_store.h"

namespace {

constexpr int kConditionProducts = 500;
constexpr int kReferences = 200;
constexpr std::size_t kFileBytes = 10 * 1024 * 1024;

struct Fixture {
  db::ConnectionParams params;
  std::string file;
  std::string note;
};

Fixture& fixture() {
  static Fixture f = [] {
    Fixture x;
    x.params = bench_support::new_database();
    bench_support::use_database(x.params);
    bench_support::sign_in();
    Session().Connection().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) SELECT 'R' || n,"
        " 'R' || n, 'Produto ' || n, 'UN' FROM generate_series(1, 500) n;"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) SELECT"
        " '01' || lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'Cliente ' || n, 'C' || n FROM"
        " generate_series(1, 200) n;"
        "INSERT INTO Product_Extensao (prext_prod_fkey, prext_varchar_01, prext_numeric_01)"
        " VALUES ('R1', 'cor', 12);"
        "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('CX', 'CAIXA') ON CONFLICT DO"
        " NOTHING;"
        "INSERT INTO Product_Techinical (prte_pkey, prte_prod_fkey, prte_title) VALUES ('N1',"
        " 'R1', 'Nota');"
        "ANALYZE Product; ANALYZE Customer;");
    for (int i = 0; i < 20; ++i) {
      products::packaging::Packaging p;
      p.code = "CX" + std::to_string(i);
      p.unit = "CX";
      p.factor = vb::Currency::from_double(i + 1);
      products::packaging::add(Session().Connection(), "R1", p);
    }
    x.note = "N1";
    x.file = (std::filesystem::temp_directory_path() / "voq-records-bench.bin").string();
    std::ofstream out(x.file, std::ios::binary);
    std::string chunk(1024 * 1024, '\0');
    for (std::size_t i = 0; i < chunk.size(); ++i) chunk[i] = static_cast<char>(i * 31 % 251);
    for (int i = 0; i < 10; ++i)
      out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    return x;
  }();
  bench_support::use_database(f.params);
  return f;
}

void BM_MassChangeLists(benchmark::State& state) {
  fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    benchmark::DoNotOptimize(products::mass_change::load_choice_lists(Session().Connection()));
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_MassChangeLists)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ExtensionOpen(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  bench_support::measure_against_statement(
      state, f.params, "SELECT * FROM Product_Extensao WHERE prext_prod_fkey = $1",
      {db::Value("R1")}, [&] { benchmark::DoNotOptimize(products::extension::open(c, "R1")); });
}
BENCHMARK(BM_ExtensionOpen)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_ExtensionOpenSameSql(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  bench_support::measure_against_statement(
      state, f.params,
      "SELECT p.prod_pkey IS NOT NULL AS has_product, p.prod_bar__code, p.prod_desc,"
      " e.prext_prod_fkey IS NOT NULL AS has_row, e.*, (SELECT "
      "string_agg(lower(d.prexd_campo::text)"
      " || chr(31) || COALESCE(btrim(d.prexd_campo_nome::text), ''), chr(30)) FROM"
      " Product_Extensao_Dicionario d) AS field_names FROM (SELECT 1) one LEFT JOIN Product p ON"
      " p.prod_pkey = $1 LEFT JOIN Product_Extensao e ON e.prext_prod_fkey = p.prod_pkey",
      {db::Value("R1")}, [&] { benchmark::DoNotOptimize(products::extension::open(c, "R1")); });
}
BENCHMARK(BM_ExtensionOpenSameSql)->Unit(benchmark::kMillisecond)->Iterations(50);

// One bytea UPDATE of the file's bytes, sent in binary, prepared through libpq.
double bare_bytea(bench_support::BareConnection& bare, const std::string& bytes, const char* name) {
  const auto t0 = std::chrono::steady_clock::now();
  bare.command("BEGIN");
  const char* values[] = {"N1", bytes.data()};
  const int lengths[] = {2, static_cast<int>(bytes.size())};
  const int formats[] = {0, 1};
  PQclear(PQexecPrepared(bare.get(), name, 2, values, lengths, formats, 0));
  bare.command("ROLLBACK");
  return bench_support::ms_since(t0);
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_TechnicalNoteFile10MB(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection bare(f.params);
  bare.prepare("file",
               "UPDATE Product_Techinical SET prte_image = $2::bytea, prte_image_name = 'x.bin'"
               " WHERE prte_pkey = $1");
  const std::string bytes = file_bytes(f.file);
  products::technical::Note note = *products::technical::load(c, f.note);
  products::technical::FileChange image;
  image.kind = products::technical::FileChange::Kind::Store;
  image.path = f.file;
  image.name = "x.bin";
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        products::technical::save(c, note, image, {});
        c.rollback();
      },
      [&] { return bare_bytea(bare, bytes, "file"); });
}
BENCHMARK(BM_TechnicalNoteFile10MB)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ProductPicture10MB(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection bare(f.params);
  bare.prepare("picture", "UPDATE Product SET prod_picture_large = $2::bytea WHERE prod_pkey = $1");
  const std::string text = file_bytes(f.file);
  const db::Bytes bytes(text.begin(), text.end());
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        products::write_picture(c, "R1", 1, bytes);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        const char* values[] = {"R1", text.data()};
        const int lengths[] = {2, static_cast<int>(text.size())};
        const int formats[] = {0, 1};
        PQclear(PQexecPrepared(bare.get(), "picture", 2, values, lengths, formats, 0));
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_ProductPicture10MB)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CustomerReferences200(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  std::vector<products::PartyCodeRow> rows;
  for (int n = 1; n <= kReferences; ++n) {
    char key[16];
    std::snprintf(key, sizeof key, "01%06d", n);
    rows.push_back({"", "", "REF" + std::to_string(n), "Descrição " + std::to_string(n), key});
  }
  bench_support::BareConnection bare(f.params);
  bare.prepare("lock", "SELECT prod_pkey FROM Product WHERE prod_pkey = $1 FOR UPDATE");
  bare.prepare("clear", "DELETE FROM Customer_Product WHERE cusp_prod_fkey = $1");
  bare.prepare("add",
               "INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, cusp_cust_fkey,"
               " cusp_refe, cusp_prod_desc) VALUES (NEWID(), $1, $2, $3, $4)");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        products::replace_party_references(c, products::PartyKind::Customer, "R2", rows);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        PQclear(bare.exec("lock", {"R2"}, PGRES_TUPLES_OK));
        PQclear(bare.exec("clear", {"R2"}, PGRES_COMMAND_OK));
        for (const products::PartyCodeRow& r : rows)
          PQclear(bare.exec("add",
                            {"R2", r.party_key.c_str(), r.code_mask.c_str(), r.description.c_str()},
                            PGRES_COMMAND_OK));
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_CustomerReferences200)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CommercialCondition500(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  std::vector<std::string> keys;
  for (int n = 1; n <= kConditionProducts; ++n) keys.push_back("R" + std::to_string(n));
  const products::conditions::Condition condition{
      vb::Currency::from_double(3), vb::Currency::from_double(5), vb::Currency::from_double(10)};
  bench_support::BareConnection bare(f.params);
  bare.prepare("lock", "SELECT prod_pkey FROM Product WHERE prod_pkey = $1 FOR UPDATE");
  bare.prepare("add",
               "INSERT INTO Produto_Condicao_Comercial (prcdc_prod_fkey, prcdc_parcelas,"
               " prcdc_desconto_max_n1, prcdc_desconto_max_n2) VALUES ($1, 3, 5, 10)");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        products::conditions::add(c, keys, condition, false);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        for (const std::string& k : keys) {
          PQclear(bare.exec("lock", {k.c_str()}, PGRES_TUPLES_OK));
          PQclear(bare.exec("add", {k.c_str()}, PGRES_COMMAND_OK));
        }
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_CommercialCondition500)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_PackagingRefill(benchmark::State& state) {
  fixture();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    benchmark::DoNotOptimize(products::packaging::list(Session().Connection(), "R1"));
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_PackagingRefill)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
