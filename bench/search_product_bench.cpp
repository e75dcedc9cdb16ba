// The product search's first page of results over 200,000 products with stock in 5
// warehouses, references of customers and suppliers, for every search mode the dialog offers:
// the start of each column (the description also limited to one warehouse, and with no text
// at all), a word inside the description (typed with a leading "%") and inside every code at
// once, and the latest created and updated products. Each pair runs the search's own
// statement through the core (statement built, run, every cell read and the shown numbers
// formatted) against the baseline: the same statement prepared once through libpq before the
// timed part and run with the same values, every cell read as text. The two run in turn on the
// same server, and the counters are the medians of the pairs; the goal is within 1.5x and
// under 150 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "forms/search/product_search_store.h"
#include "platform/db/connection.h"
#include "platform/vb/format.h"
#include "stock/posting/stock_store.h"

namespace {

namespace ps = forms::search::product;

struct Fixture {
  PGconn* raw = nullptr;

  Fixture() {
    const db::ConnectionParams params = bench_support::new_database();
    bench_support::use_database(params);
    Session().UserKey = "U1";
    stock::install_stock_services();
    Session().Connection().execute_script(
        "INSERT INTO Factory SELECT 'F' || g, 'FABRICANTE ' || g FROM generate_series(1, 50) g;"
        "INSERT INTO FamilyL1 (fal1_pkey, fal1_desc) VALUES ('01', 'GERAL');"
        "INSERT INTO FamilyL2 (fal2_pkey, fal2_fal1_fkey, fal2_desc) VALUES ('0101', '01', 'A');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal2_fkey, fal3_desc)"
        " SELECT '0101' || lpad(g::text, 4, '0'), '0101', 'FAMILIA ' || g"
        " FROM generate_series(1, 100) g;"
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_venda)"
        " SELECT 'W' || g, 'ALMOXARIFADO ' || g, g <= 3 FROM generate_series(1, 5) g;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia,"
        " prod_codigo_fabricante, prod_codigo_gtin, prod_localizacao, prod_unit, prod_fact_fkey,"
        " prod_fal3_fkey, prod_type, prod_sell_price, prod_defa_tax1, prod_regi_date,"
        " prod_upda_date)"
        " SELECT 'P' || g, lpad(g::text, 8, '0'),"
        " (ARRAY['PARAFUSO','PORCA','ARRUELA','CABO','FIO','TUBO','CONEXÃO','VÁLVULA',"
        "  'REGISTRO','TORNEIRA','LÂMPADA','TOMADA','DISJUNTOR','CAIXA','TINTA','PINCEL',"
        "  'ROLO','LIXA','COLA','FITA'])[1 + g % 20] || ' ' ||"
        " (ARRAY['AÇO','INOX','LATÃO','PVC','COBRE','ALUMÍNIO','NYLON','FERRO','ZINCO',"
        "  'BRONZE'])[1 + (g / 20) % 10] || ' ' || g,"
        " 'APELIDO ' || g, 'FB-' || g, '789' || lpad(g::text, 10, '0'),"
        " 'RUA ' || (g % 40) || ' PRATELEIRA ' || (g % 13), 'UN', 'F' || (1 + g % 50),"
        " '0101' || lpad((1 + g % 100)::text, 4, '0'), CASE WHEN g % 7 = 0 THEN '4' ELSE '2' END,"
        " g * 0.37, 18, timestamp '2024-01-01' + g * interval '1 minute',"
        " CASE WHEN g % 3 = 0 THEN timestamp '2025-01-01' + (g % 1000) * interval '1 hour' END"
        " FROM generate_series(1, 200000) g;"
        "INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, cusp_cust_fkey, cusp_refe,"
        " cusp_prod_desc) SELECT 'CP' || g, 'P' || g, '01' || lpad((g % 500)::text, 6, '0'),"
        " 'CR-' || g, 'ITEM DO CLIENTE ' || g FROM generate_series(1, 200000, 2) g;"
        "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey, disp_refe,"
        " disp_prod_desc) SELECT 'DP' || g, 'P' || g, '01' || lpad((g % 300)::text, 6, '0'),"
        " 'DR-' || g, 'ITEM DO FORNECEDOR ' || g FROM generate_series(1, 200000) g;"
        "INSERT INTO Stock SELECT 'P' || g, 'W' || w, (g * w) % 97, w"
        " FROM generate_series(1, 200000) g, generate_series(1, 5) w;"
        "ANALYZE;");
    std::string conninfo =
        fmt::format("host={} dbname={} user={}", params.server, params.database, params.user);
    raw = PQconnectdb(conninfo.c_str());
    if (PQstatus(raw) != CONNECTION_OK) std::abort();
  }
  ~Fixture() { PQfinish(raw); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

ps::GridQuery query(const char* mode, const char* text) {
  ps::GridQuery q;
  q.mode = mode;
  q.text = text;
  q.limit = 100;
  q.condition = ps::filter_condition({});
  q.user_key = "U1";
  return q;
}

// The refresh as the dialog runs it, without the screen: statement, rows, shown numbers.
long core_search(const ps::GridQuery& q) {
  db::Recordset rs = ps::open_grid(ps::grid_statement(q));
  long rows = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++rows) {
    for (int i = 0; i < rs.field_count(); ++i) {
      const db::Value value = rs.Fields(i).Value();
      if (i == 5 || i == 6) {
        benchmark::DoNotOptimize(vb::Format(value, "#0.00"));
      } else if (i >= 9 && i <= 11) {
        benchmark::DoNotOptimize(vb::Format(value, "#,##0.000"));
      } else if (i >= 12 && i <= 19 && i != 16 && i != 17) {
        benchmark::DoNotOptimize(vb::Format(value, "Standard"));
      } else {
        benchmark::DoNotOptimize(value.text_or_empty());
      }
    }
  }
  return rows;
}

// The search's statement and values prepared once through libpq, outside the timed part.
struct Prepared {
  std::string name;
  std::vector<std::string> texts;
  std::vector<const char*> values;
};

Prepared prepare_raw(PGconn* c, const ps::GridQuery& q, const std::string& name) {
  const ps::Statement st = ps::grid_statement(q);
  Prepared p;
  p.name = name;
  for (const db::Value& v : st.params) p.texts.push_back(v.text_or_empty());
  for (const std::string& t : p.texts) p.values.push_back(t.c_str());
  // The benchmark's function runs more than once on the fixture's connection: each run
  // prepares the statement afresh.
  PQclear(PQexec(c, ("DEALLOCATE \"" + name + "\"").c_str()));
  PGresult* r =
      PQprepare(c, name.c_str(), st.sql.c_str(), static_cast<int>(p.values.size()), nullptr);
  if (PQresultStatus(r) != PGRES_COMMAND_OK) {
    std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
    std::abort();
  }
  PQclear(r);
  return p;
}

// The prepared statement run with its values, every cell read as text.
long raw_search(PGconn* c, const Prepared& p) {
  PGresult* r = PQexecPrepared(c, p.name.c_str(), static_cast<int>(p.values.size()),
                               p.values.data(), nullptr, nullptr, 0);
  if (PQresultStatus(r) != PGRES_TUPLES_OK) std::abort();
  const int rows = PQntuples(r), cols = PQnfields(r);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < cols; ++j) benchmark::DoNotOptimize(std::string(PQgetvalue(r, i, j)));
  }
  PQclear(r);
  return rows;
}

void run_pair(benchmark::State& state, const ps::GridQuery& q, const std::string& name) {
  Fixture& f = fixture();
  const Prepared prepared = prepare_raw(f.raw, q, name);
  using Clock = std::chrono::steady_clock;
  std::vector<double> raw_ms, core_ms;
  bool core_first = false;
  long rows = 0;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      const bool run_core = (side == 0) == core_first;
      const auto start = Clock::now();
      rows = run_core ? core_search(q) : raw_search(f.raw, prepared);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      (run_core ? core_ms : raw_ms).push_back(ms);
    }
    core_first = !core_first;
  }
  const auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  const double raw_median = median(raw_ms), core_median = median(core_ms);
  state.counters["rows"] = static_cast<double>(rows);
  state.counters["raw_ms"] = raw_median;
  state.counters["core_ms"] = core_median;
  state.counters["ratio"] = core_median / raw_median;
}

struct Case {
  const char* name;
  const char* mode;
  const char* text;
  const char* warehouse = "";
  const char* party = "";
};

const Case kCases[] = {
    {"DescriptionPrefix", "prod_desc", "para"},
    {"DescriptionPrefixOneWarehouse", "prod_desc", "válvula", "W2"},
    {"DescriptionEmpty", "prod_desc", ""},
    {"DescriptionWord", "prod_desc", "%latao 12"},
    {"CodePrefix", "prod_bar__code", "0012"},
    {"GtinPrefix", "prod_codigo_gtin", "78900000123"},
    {"MakerCodePrefix", "prod_codigo_fabricante", "fb-12"},
    {"EveryCodeWord", ps::kModeCodigos, "inox 77"},
    {"ManufacturerPrefix", "fact_desc", "fabricante 12"},
    {"FantasyPrefix", "prod_alia", "apelido 12"},
    {"CustomerReferencePrefix", "cusp_refe", "cr-123"},
    {"CustomerReferenceOfOneCustomer", "cusp_refe", "cr-1", "", "01000011"},
    {"CustomerDescriptionPrefix", "cusp_prod_desc", "item do cliente 123"},
    {"SupplierReferencePrefix", "disp_refe", "dr-123"},
    {"SupplierDescriptionPrefix", "disp_prod_desc", "item do fornecedor 123"},
    {"LocationPrefix", "prod_localizacao", "rua 12"},
    {"LatestCreated", ps::kModeCriados, ""},
    {"LatestUpdated", ps::kModeAtualizados, ""},
};

}  // namespace

int main(int argc, char** argv) {
  for (const Case& c : kCases) {
    ps::GridQuery q = query(c.mode, c.text);
    q.warehouse_key = c.warehouse;
    q.party_key = c.party;
    benchmark::RegisterBenchmark(c.name, [q, name = std::string(c.name)](benchmark::State& state) {
      run_pair(state, q, name);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
