// The product card's goals on a database of 200,000 products, each a ratio of two cases of
// one run, with the 95th percentile of each case reported as the counter p95_ms:
// - loading a product whose customer codes, supplier codes, similar products and fiscal
//   histories hold 100 rows each, against its bare statements prepared once through libpq
//   (the product row with its stock balance, one SELECT per list by the product key, and the
//   reads of the tabs the card fills on every load, every value read): within 2x, p95 under
//   300 ms;
// - saving a product whose four lists were changed, 200 rows each, against the bare writes
//   of the same rows prepared once through libpq (the product UPDATE and, per list, a DELETE
//   and one multi-row INSERT of bound values) in one transaction: within 2x, p95 under 300 ms.
//   The card's save ends by reloading the product, which the bare case leaves out.
// The card and its baseline run in turn, the order swapped every pair, and "ratio" is the
// median of the card's times over the median of the baseline's.
// - opening the card as the menu does (the form made, loaded and shown through the headless
//   Host, one product loaded into it, the card closed): p95 under 100 ms with 200,000
//   products, and within 1.5x (counter ratio) of the same opening, in the same iterations, on
//   a database holding only the product and the 100 its similar-products list names.
// The formula and check cases of the card are in product_form_*_cases.cpp.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/form/frmProduct_New.h"

namespace {

// The rows of each list: customer codes, supplier codes, similar products, fiscal histories.
std::string list_rows(const std::string& product, int rows) {
  const std::string n = std::to_string(rows);
  const std::string p = "'" + product + "'";
  return "INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, cusp_cust_fkey, cusp_refe,"
         " cusp_prod_desc) SELECT " +
         p + " || '-C' || n, " + p +
         ", 'C' || n, 'R' || n,"
         " 'Descrição ' || n FROM generate_series(1, " +
         n +
         ") n;"
         "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey, disp_refe,"
         " disp_prod_desc) SELECT " +
         p + " || '-D' || n, " + p +
         ", 'D' || n, 'R' || n,"
         " 'Descrição ' || n FROM generate_series(1, " +
         n +
         ") n;"
         "INSERT INTO Product_Similar (prsi_pkey, prsi_prod_fkey, prsi_prod_simi_fkey) SELECT " +
         p + " || '-S' || n, " + p + ", 'P' || n FROM generate_series(1, " + n +
         ") n;"
         "INSERT INTO Product_Historicos_Fiscais (prhi_pkey, prhi_prod_fkey) SELECT " +
         p + " || '-H' || n, " + p + " FROM generate_series(1, " + n + ") n;";
}

// The bench's user with the card's rights, on the session's database.
void sign_in() {
  bench_support::sign_in();
  Session().SiteCode = "001";
  Session().Connection().execute(
      "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
      " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_CADASTRO_PRODUTOS', 'HIEDP',"
      " 'frmProduct_New')");
}

// A database of its own; each case moves the session onto the database it measures.
struct Database {
  db::ConnectionParams params = bench_support::new_database();
  void use() const { bench_support::use_database(params); }
};

struct Fixture : Database {
  Fixture() {
    use();
    sign_in();
    Session().Connection().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia)"
        " SELECT 'P' || n, 'P' || n, 'Produto ' || n, 'Produto ' || n"
        " FROM generate_series(1, 200000) n;" +
        list_rows("P100", 100) + list_rows("P200", 200) + "ANALYZE;");
  }
};

Fixture& fixture() {
  static Fixture f;
  f.use();
  return f;
}

// The same card's tables holding one product with its lists and the 100 products its
// similar-products list names.
struct EmptyFixture : Database {
  EmptyFixture() {
    use();
    sign_in();
    Session().Connection().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia)"
        " SELECT 'P' || n, 'P' || n, 'Produto ' || n, 'Produto ' || n"
        " FROM generate_series(1, 100) n;" +
        list_rows("P100", 100) + "ANALYZE;");
  }
};

const EmptyFixture& empty_fixture() {
  static EmptyFixture f;
  f.use();
  return f;
}

// Times each iteration and reports the 95th percentile.
class Percentile {
 public:
  void start() { began_ = std::chrono::steady_clock::now(); }
  void stop() {
    samples_.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began_)
            .count());
  }
  void report(benchmark::State& state) {
    if (samples_.empty()) return;
    std::sort(samples_.begin(), samples_.end());
    state.counters["p95_ms"] = samples_[static_cast<std::size_t>(0.95 * (samples_.size() - 1))];
  }

 private:
  std::chrono::steady_clock::time_point began_;
  std::vector<double> samples_;
};

// The card's reads prepared once through libpq: the product row with its user, extension and
// stock balance, and one SELECT per list by the product key.
void prepare_bare_load(bench_support::BareConnection& bare) {
  bare.prepare("product",
               "SELECT p.*, e.prext_varchar_01, e.prext_varchar_02, u.cuse_desc AS voq_user_desc,"
               " s.voq_stock_reserved, s.voq_stock_free"
               " FROM Product p LEFT JOIN VOQ_User u ON u.cuse_pkey = p.prod_cuse_fkey"
               " LEFT JOIN LATERAL (SELECT prext_varchar_01, prext_varchar_02 FROM"
               " Product_Extensao WHERE prext_prod_fkey = p.prod_pkey LIMIT 1) e ON true"
               " CROSS JOIN LATERAL (SELECT COALESCE(SUM(COALESCE(stoc_lock_qty, 0)), 0)"
               " AS voq_stock_reserved, COALESCE(SUM(COALESCE(stoc_actu_qty, 0)), 0) AS"
               " voq_stock_free FROM Stock WHERE stoc_prod_fkey = p.prod_pkey) s"
               " WHERE p.prod_pkey = $1");
  bare.prepare("customers", "SELECT * FROM Customer_Product WHERE cusp_prod_fkey = $1");
  bare.prepare("suppliers", "SELECT * FROM Distributor_Product WHERE disp_prod_fkey = $1");
  bare.prepare("similar", "SELECT * FROM Product_Similar WHERE prsi_prod_fkey = $1");
  bare.prepare("histories", "SELECT * FROM Product_Historicos_Fiscais WHERE prhi_prod_fkey = $1");
  // The tabs the card fills on every load: technical notes, quotations, customer prices and
  // the services' grid, read as the card reads them.
  bare.prepare("technical",
               "SELECT prte_pkey, prte_title, prte_description, prte_image_name, prte_anexo_name,"
               " cuse_desc FROM Product_Techinical INNER JOIN VOQ_User ON prte_cuse_fkey ="
               " cuse_pkey WHERE prte_prod_fkey = $1 ORDER BY prte_title, prte_pkey");
  bare.prepare("quotations",
               "SELECT q.*, d.dist_alia FROM Product_Quotation q LEFT JOIN Distributor d"
               " ON d.dist_pkey = q.proq_dist_fkey WHERE q.proq_prod_fkey = $1"
               " ORDER BY d.dist_desc, q.proq_data_cotacao DESC, q.proq_pkey");
  bare.prepare("prices",
               "SELECT cust_desc, cupr_pric, cupr_pkey, cupr_cust_fkey FROM Customer_Price"
               " INNER JOIN Customer ON cust_pkey = cupr_cust_fkey WHERE cupr_prod_fkey = $1"
               " ORDER BY cust_desc, cupr_pkey");
  bare.prepare("services",
               "SELECT s.prod_bar__code, s.prod_desc, s.prod_pkey,"
               " COALESCE((SELECT g.pgsv_preco_venda FROM Product_Grade_Servico g"
               " WHERE g.pgsv_servico_prod_fkey = s.prod_pkey AND g.pgsv_prod_fkey = $1"
               " AND g.pgsv_contrato_cust_fkey IS NULL ORDER BY g.pgsv_pkey LIMIT 1), 0) AS preco"
               " FROM Operations_And_Activities o INNER JOIN Product s"
               " ON s.prod_pkey = o.oper_servico_prod_fkey ORDER BY o.oper_pkey");
}

void bare_load(bench_support::BareConnection& bare, const char* key) {
  for (const char* statement : {"product", "customers", "suppliers", "similar", "histories",
                                "technical", "quotations", "prices", "services"})
    bare.exec_and_read(statement, {key});
}

// The card's load and its bare reads in turn, the order swapped every pair: "ratio" of the
// medians, "p95_ms" of the card's load.
void BM_LoadProduct(benchmark::State& state) {
  Fixture& fx = fixture();
  ui_test::TestHost host;
  products::frmProduct_New f;
  f.Load();
  bench_support::BareConnection bare(fx.params);
  prepare_bare_load(bare);
  Percentile p95;
  bench_support::measure_pair_medians(
      state, 1, "bare", [&](int) { bare_load(bare, "P100"); }, "card",
      [&](int) {
        p95.start();
        if (!f.VoqLoad("P100")) state.SkipWithError("not loaded");
        p95.stop();
      });
  p95.report(state);
}
BENCHMARK(BM_LoadProduct)->Unit(benchmark::kMillisecond);

// The rows the save writes for one list, bound to a multi-row INSERT prepared once: the
// statement's text and the values of its parameters.
struct ListInsert {
  std::string sql;
  std::vector<std::string> values;
};

// `rows` rows of `columns` values; `row` gives the values of row n (1 ..).
ListInsert list_insert(const std::string& head, int columns, int rows,
                       const std::function<std::vector<std::string>(int)>& row) {
  ListInsert out{head + " VALUES ", {}};
  for (int n = 1; n <= rows; ++n) {
    out.sql += n > 1 ? ", (" : "(";
    for (int c = 0; c < columns; ++c) {
      out.sql += (c > 0 ? ", $" : "$") + std::to_string(out.values.size() + 1);
      out.values.push_back(row(n).at(static_cast<std::size_t>(c)));
    }
    out.sql += ")";
  }
  return out;
}

// The save's writes prepared once through libpq, run in one transaction: the product's UPDATE
// and, per list, a DELETE by the product key and one INSERT of its 200 rows.
struct BareSave {
  bench_support::BareConnection bare;
  std::vector<std::pair<std::string, ListInsert>> inserts;

  explicit BareSave(const db::ConnectionParams& params) : bare(params) {
    const std::string p = "P200";
    const auto n_ = [](int n) { return std::to_string(n); };
    inserts = {
        {"ins_customers",
         list_insert("INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, cusp_cust_fkey,"
                     " cusp_refe, cusp_prod_desc)",
                     5, 200,
                     [&](int n) {
                       return std::vector<std::string>{p + "-C" + n_(n), p, "C" + n_(n),
                                                       "R" + n_(n), "Descrição " + n_(n)};
                     })},
        {"ins_suppliers",
         list_insert("INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey,"
                     " disp_refe, disp_prod_desc)",
                     5, 200,
                     [&](int n) {
                       return std::vector<std::string>{p + "-D" + n_(n), p, "D" + n_(n),
                                                       "R" + n_(n), "Descrição " + n_(n)};
                     })},
        {"ins_similar",
         list_insert("INSERT INTO Product_Similar (prsi_pkey, prsi_prod_fkey, prsi_prod_simi_fkey)",
                     3, 200,
                     [&](int n) {
                       return std::vector<std::string>{p + "-S" + n_(n), p, "P" + n_(n)};
                     })},
        {"ins_histories",
         list_insert("INSERT INTO Product_Historicos_Fiscais (prhi_pkey, prhi_prod_fkey)", 2, 200,
                     [&](int n) {
                       return std::vector<std::string>{p + "-H" + n_(n), p};
                     })},
    };
    bare.prepare("update",
                 "UPDATE Product SET prod_desc = prod_desc, prod_upda_date = now()"
                 " WHERE prod_pkey = $1");
    bare.prepare("del_customers", "DELETE FROM Customer_Product WHERE cusp_prod_fkey = $1");
    bare.prepare("del_suppliers", "DELETE FROM Distributor_Product WHERE disp_prod_fkey = $1");
    bare.prepare("del_similar", "DELETE FROM Product_Similar WHERE prsi_prod_fkey = $1");
    bare.prepare("del_histories",
                 "DELETE FROM Product_Historicos_Fiscais WHERE prhi_prod_fkey = $1");
    for (const auto& [name, insert] : inserts) bare.prepare(name.c_str(), insert.sql);
  }

  void run() {
    bare.command("BEGIN");
    for (const char* statement :
         {"update", "del_customers", "del_suppliers", "del_similar", "del_histories"})
      PQclear(bare.exec(statement, {"P200"}, PGRES_COMMAND_OK));
    for (const auto& [name, insert] : inserts) {
      std::vector<const char*> values;
      for (const std::string& v : insert.values) values.push_back(v.c_str());
      PQclear(bare.exec(name.c_str(), values, PGRES_COMMAND_OK));
    }
    bare.command("COMMIT");
  }
};

// The card's save of its four changed lists and its bare writes in turn, the order swapped
// every pair: "ratio" of the medians, "p95_ms" of the card's save.
void BM_SaveProduct(benchmark::State& state) {
  Fixture& fx = fixture();
  ui_test::TestHost host;
  products::frmProduct_New f;
  f.Load();
  if (!f.VoqLoad("P200")) state.SkipWithError("not loaded");
  BareSave bare(fx.params);
  Percentile p95;
  bench_support::measure_pair_medians(
      state, 1, "bare", [&](int) { bare.run(); }, "card",
      [&](int) {
        f.SetEditMode(products::frmProduct_New::kModeEdit);
        f.bFiscalHistoriesChanged = true;
        f.bCustomerCodesChanged = true;
        f.bSupplierCodesChanged = true;
        f.bSimilarProductsChanged = true;
        p95.start();
        if (!f.VoqSave()) state.SkipWithError("not saved");
        p95.stop();
      });
  p95.report(state);
}
BENCHMARK(BM_SaveProduct)->Iterations(30)->Unit(benchmark::kMillisecond);

// The card opened as the menu opens it, a product loaded, the card closed; its milliseconds.
double open_card_once(benchmark::State& state) {
  const auto t0 = std::chrono::steady_clock::now();
  {
    products::frmProduct_New f;
    f.Show();
    if (!f.VoqLoad("P100")) state.SkipWithError("not loaded");
    f.Unload();
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The opening with 200,000 products and on the database without them, in turn in every
// iteration, each on its own connection: "ratio" of the two totals, "p95_ms" of the large one
// and "empty_p95_ms" of the other.
void BM_OpenCard(benchmark::State& state) {
  ui_test::TestHost host;
  fixture();
  std::unique_ptr<db::Connection> large = Session().release_connection();
  empty_fixture();
  std::unique_ptr<db::Connection> empty = Session().release_connection();
  std::vector<double> large_ms, empty_ms;
  for (auto _ : state) {
    Session().set_connection(std::move(large));
    large_ms.push_back(open_card_once(state));
    large = Session().release_connection();
    Session().set_connection(std::move(empty));
    empty_ms.push_back(open_card_once(state));
    empty = Session().release_connection();
  }
  Session().set_connection(std::move(large));
  const auto total = [](const std::vector<double>& v) {
    double t = 0;
    for (double x : v) t += x;
    return t;
  };
  const auto p95 = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[static_cast<std::size_t>(0.95 * (v.size() - 1))];
  };
  state.counters["ratio"] = total(large_ms) / total(empty_ms);
  state.counters["p95_ms"] = p95(large_ms);
  state.counters["empty_p95_ms"] = p95(empty_ms);
}
BENCHMARK(BM_OpenCard)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
