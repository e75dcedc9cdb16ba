// The confection wizard's goals, each against the same work through statements prepared in
// libpq in the same run:
// - save of a new confection with 50 item lines: within 2x the same INSERTs in one
//   transaction with the same read of the code schema's highest code, p95 under 500 ms;
// - save of an altered confection with 50 item lines: within 2x the same DELETE, INSERTs and
//   UPDATE in one transaction;
// - the start page's search over 50,000 products: within 1.5x the bare SELECT with its base-line
//   count, p95 under 300 ms;
// - loading a confection of 50 lines: within 2x the bare statements, p95 under 300 ms;
// - the stock entry by confection of 30 inputs and by assembly of 50 components: within 2x the
//   same balance reads and postings made straight through the stock engine in one
//   transaction, p95 under 2 s;
// - the save of a new attribute-driven sheet of 100 lines: within 2x the same INSERTs in one
//   transaction, p95 under 500 ms;
// - the stock tree of 100 records: within 2x one batched balance query, p95 under 1.5 s.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/ui_test/test_host.h"
#include "production/confection/confection_entry_store.h"
#include "production/confection/confection_store.h"
#include "production/confection/intelligent_sheet_store.h"
#include "products/store/price_logs.h"
#include "stock/posting/Cls_Stock.h"

namespace {

namespace cf = production::confection;

constexpr int kLines = 50;

struct Fixture {
  ui_test::TestHost host;
  db::ConnectionParams params;
  std::string sheet;

  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO Product_Code_Schema (paco_pkey, paco_code, paco_desc, paco_mask,"
        " paco_init_posi, paco_posi_leng) VALUES ('01CNF', 'CNF', 'Confeccionados',"
        " 'CNF??????', 4, 6);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_buy__pric,"
        " prod_type) SELECT 'K' || lpad(n::text, 6, '0'), 'C' || lpad(n::text, 6, '0'), 'Produto '"
        " || n, 'MT', 5, '2' FROM generate_series(1, 50000) n;"
        // Every tenth product is a confection of one base line and two items.
        "INSERT INTO Product_Mount (prmo_pkey) SELECT 'S' || n FROM generate_series(10, 50000, 10)"
        " n;"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_composicao_base) SELECT 'I' || n || '-' || k, 'S' || n, 'K000001', 1, (k = 0)::int"
        " FROM generate_series(10, 50000, 10) n, generate_series(0, 2) k;"
        "UPDATE Product SET prod_prmo_fkey = 'S' || substr(prod_pkey, 2)::int WHERE"
        " substr(prod_pkey, 2)::int % 10 = 0;"
        "ANALYZE Product; ANALYZE Product_Mount_Iten;");
    sheet = cf::save(c, confection()).sheet;
    c.execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES"
        " ('11111111-1111-1111-1111-111111111111', 'Principal') ON CONFLICT DO NOTHING;"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('01ENT', 'Entrada', 'E', 1, 1), ('01SAI', 'Saída', 'S',"
        " 1, 1);"
        "INSERT INTO Product_Composition (prco_pkey, prco_prod_fkey, prco_base_qty) VALUES"
        " ('OLD', 'K000001', 1);"
        "INSERT INTO Product_Composition_Iten (prit_prco_fkey, prit_prod_fkey, prit_qty,"
        " prit_size) SELECT 'OLD', 'K' || lpad(n::text, 6, '0'), 1, 0 FROM generate_series(2, 31)"
        " n;"
        "UPDATE Product SET prod_prco_fkey = 'OLD' WHERE prod_pkey = 'K049999';"
        "INSERT INTO Product_Mount (prmo_pkey) VALUES ('KIT');"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_order) SELECT 'KIT-' || n, 'KIT', 'K' || lpad(n::text, 6, '0'), 1, n FROM"
        " generate_series(100, 149) n;"
        "UPDATE Product SET prod_prmo_fkey = 'KIT' WHERE prod_pkey = 'K049998';"
        // Stock of every product in the main warehouse and open purchases of every fifth.
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) SELECT"
        " 'K' || lpad(n::text, 6, '0'), '11111111-1111-1111-1111-111111111111', n % 17, n % 3"
        " FROM generate_series(1, 50000) n;"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_prod_fkey, buoi_qty, buoi_deli_qty,"
        " buoi_canc_qty, buoi_deli_date) SELECT 'BO' || n, 'K' || lpad(n::text, 6, '0'), 10, 2,"
        " 0, DATE '2026-03-01' + n % 30 FROM generate_series(5, 50000, 5) n;"
        "ANALYZE Stock; ANALYZE Buy_Order_Iten;");
  }

  static cf::Confection confection() {
    cf::Confection x;
    x.pattern = "CNF";
    x.base_code = "C000001";
    x.base.qty = 2;
    x.base.total = 2;
    x.base.unit_cost = vb::Currency::from_units(5);
    for (int i = 0; i < kLines; ++i) {
      cf::Line l;
      l.product = "K" + std::string(5, '0') + std::to_string(i % 9 + 2);
      l.orientation = "C";
      l.qty = 3;
      l.size = 1.5;
      l.unit_cost = vb::Currency::from_units(5);
      x.lines.push_back(l);
    }
    x.family = "010101";
    x.description = "Confecção";
    x.alias = "CONF";
    x.unit = "PC";
    x.final_cost = vb::Currency::from_units(100);
    return x;
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_Save_NewConfectionOf50Lines(benchmark::State& state) {
  Fixture& f = fixture();
  const cf::Confection c = Fixture::confection();
  bench_support::BareConnection bare(f.params);
  bare.prepare("head",
               "INSERT INTO Product_Mount (prmo_pkey, prmo_regi_date, prmo_add__cust,"
               " prmo_memo) VALUES ($1, now(), 0, '')");
  bare.prepare("line",
               "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey,"
               " prmi_prod_fkey, prmi_qty, prmi_size, prmi_unit_cust) VALUES ($1, $2, $3,"
               " 4.5, 1.5, 5)");
  bare.prepare("prod",
               "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia,"
               " prod_prmo_fkey, prod_buy__pric) VALUES ($1, $1, 'Bare', 'BARE', $2, 100)");
  // The code schema's highest code, as the stock engine reads it for a new code.
  bare.prepare("code",
               "SELECT max(btrim(substring(prod_bar__code::text from 4 for 6))::numeric)"
               " FROM Product WHERE btrim(substring(prod_bar__code::text from 4 for 6)) ~"
               " '^[0-9]+$' AND COALESCE(prod_fal3_fkey, '') <> '01999999' AND"
               " left(prod_bar__code::text, 3)::citext = 'CNF'::citext");
  bare.prepare("log",
               "INSERT INTO Produto_Preco_Log (prplg_prod_fkey, prplg_data, prplg_preco,"
               " prplg_lista) VALUES ($1, now(), 10, 1)");
  long n = 0;
  bench_support::measure_against_bare(
      state, [&] { cf::save(Session().Connection(), c); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        const std::string k = "B" + std::to_string(++n);
        bare.command("BEGIN");
        PQclear(bare.exec("code", {}, PGRES_TUPLES_OK));
        PQclear(bare.exec("head", {k.c_str()}, PGRES_COMMAND_OK));
        for (int i = 0; i <= kLines; ++i) {
          const std::string line = k + "-" + std::to_string(i);
          PQclear(bare.exec("line", {line.c_str(), k.c_str(), "K000002"}, PGRES_COMMAND_OK));
        }
        PQclear(bare.exec("prod", {k.c_str(), k.c_str()}, PGRES_COMMAND_OK));
        for (int i = 0; i < 5; ++i) PQclear(bare.exec("log", {k.c_str()}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Save_NewConfectionOf50Lines)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_Save_AlteredConfectionOf50Lines(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& conn = Session().Connection();
  cf::Confection c = Fixture::confection();
  c.creating = false;
  c.sheet = f.sheet;
  c.product =
      conn.open("SELECT prod_pkey FROM Product WHERE prod_prmo_fkey = $1", {db::Value(f.sheet)})
          .Fields(0)
          .Value()
          .text_or_empty();
  bench_support::BareConnection bare(f.params);
  bare.prepare("lock", "SELECT prod_prmo_fkey FROM Product WHERE prod_pkey = $1 FOR UPDATE");
  bare.prepare("head", "UPDATE Product_Mount SET prmo_regi_date = now() WHERE prmo_pkey = $1");
  bare.prepare("clear", "DELETE FROM Product_Mount_Iten WHERE prmi_prmo_fkey = $1");
  bare.prepare("line",
               "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey,"
               " prmi_prod_fkey, prmi_qty, prmi_size, prmi_unit_cust) VALUES ($1, $2, $3,"
               " 4.5, 1.5, 5)");
  bare.prepare("prod",
               "UPDATE Product SET prod_desc = 'Bare', prod_buy__pric = 100 WHERE"
               " prod_pkey = $1");
  long n = 0;
  bench_support::measure_against_bare(
      state, [&] { cf::save(conn, c); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        const std::string k = "BA" + std::to_string(++n);
        bare.command("BEGIN");
        PQclear(bare.exec("lock", {c.product.c_str()}, PGRES_TUPLES_OK));
        PQclear(bare.exec("head", {k.c_str()}, PGRES_COMMAND_OK));
        PQclear(bare.exec("clear", {k.c_str()}, PGRES_COMMAND_OK));
        for (int i = 0; i <= kLines; ++i) {
          const std::string line = k + "-" + std::to_string(i);
          PQclear(bare.exec("line", {line.c_str(), k.c_str(), "K000002"}, PGRES_COMMAND_OK));
        }
        PQclear(bare.exec("prod", {c.product.c_str()}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Save_AlteredConfectionOf50Lines)->Unit(benchmark::kMillisecond)->Iterations(40);

// The entry through the store against the same balance reads and postings straight through
// the stock engine, in one transaction each.
void measure_entry(benchmark::State& state, const cf::EntryComposition& c,
                   const std::string& product) {
  cf::EntryRequest request;
  request.product = product;
  request.quantity = 1;
  request.entry_type = "01ENT";
  request.exit_type = "01SAI";
  request.source = "bench";
  db::Connection& conn = Session().Connection();
  const auto post = [&](const std::string& type, const std::string& key, double qty) {
    stock::Cls_Stock engine;
    engine.GetActual_Qty(key, "", cf::kMainWarehouse);
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2026, 3, 2, 10, 0, 0);
    m.sMovimentType = type;
    m.sProd_Pkey = key;
    m.dQtdeRef = qty;
    m.sAlmx_Pkey = cf::kMainWarehouse;
    engine.Make_Moviment_New(m);
  };
  bench_support::measure_against_bare(
      state, [&] { cf::post_entry(conn, c, request); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        Marn_Generic::TransactionScope tx(conn, "bench");
        if (!c.base.empty()) post("01SAI", c.base, c.base_per_unit);
        for (const cf::EntryInput& in : c.inputs) post("01SAI", in.product, in.per_unit);
        post("01ENT", product, 1);
        tx.commit();
        return bench_support::ms_since(t0);
      });
}

void BM_Entry_ConfectionOf30Inputs(benchmark::State& state) {
  fixture();
  const std::optional<cf::EntryComposition> c =
      cf::entry_composition(Session().Connection(), "K049999", false);
  measure_entry(state, *c, "K049999");
}
BENCHMARK(BM_Entry_ConfectionOf30Inputs)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Entry_AssemblyOf50Components(benchmark::State& state) {
  fixture();
  cf::EntryComposition c;
  for (const cf::AssemblyComponent& a :
       cf::assembly_components(Session().Connection(), "K049998").components) {
    cf::EntryInput in;
    in.product = a.product;
    in.per_unit = a.qty;
    in.unit_cost = a.unit_cost;
    c.inputs.push_back(in);
  }
  measure_entry(state, c, "K049998");
}
BENCHMARK(BM_Entry_AssemblyOf50Components)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Search_50000Products(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_statement(
      state, f.params,
      "SELECT p.prod_bar__code, p.prod_desc, p.prod_prmo_fkey, p.prod_prco_fkey, p.prod_pkey,"
      " (SELECT count(*) FROM Product_Mount_Iten i WHERE i.prmi_prmo_fkey = p.prod_prmo_fkey AND"
      " i.prmi_composicao_base = 1) AS n FROM Product p WHERE p.prod_desc LIKE $1 || '%' AND"
      " (p.prod_prco_fkey IS NOT NULL OR EXISTS (SELECT 1 FROM Product_Mount_Iten i WHERE"
      " i.prmi_prmo_fkey = p.prod_prmo_fkey AND i.prmi_composicao_base = 1))",
      {db::Value("Produto")}, [&] { cf::search(Session().Connection(), "Produto", false); });
}
BENCHMARK(BM_Search_50000Products)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Load_ConfectionOf50Lines(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::BareConnection bare(f.params);
  bare.prepare("base",
               "SELECT * FROM Product_Mount m JOIN Product_Mount_Iten i ON m.prmo_pkey ="
               " i.prmi_prmo_fkey AND i.prmi_composicao_base = 1 WHERE m.prmo_pkey = $1");
  bare.prepare("lines",
               "SELECT i.*, p.prod_desc FROM Product_Mount_Iten i JOIN Product p ON"
               " p.prod_pkey = i.prmi_prod_fkey WHERE i.prmi_prmo_fkey = $1 AND"
               " i.prmi_composicao_base = 0");
  bare.prepare("prod", "SELECT * FROM Product WHERE prod_prmo_fkey = $1");
  const std::string product =
      Session()
          .Connection()
          .open("SELECT prod_pkey FROM Product WHERE prod_prmo_fkey = $1", {db::Value(f.sheet)})
          .Fields(0)
          .Value()
          .text_or_empty();
  bench_support::measure_against_bare(
      state, [&] { cf::load(Session().Connection(), f.sheet, "", product); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (const char* name : {"base", "lines", "prod"})
          bare.exec_and_read(name, {f.sheet.c_str()});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Load_ConfectionOf50Lines)->Unit(benchmark::kMillisecond)->Iterations(50);

constexpr int kSheetLines = 100;

std::vector<std::string> sheet_keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kSheetLines; ++i) keys.push_back("K000" + std::to_string(200 + i));
  return keys;
}

void BM_Save_NewAttributeSheetOf100Lines(benchmark::State& state) {
  Fixture& f = fixture();
  namespace is = cf::intelligent;
  is::SheetSave s;
  s.shown_code = "BEN-?????";
  for (const std::string& k : sheet_keys())
    s.lines.push_back({k, vb::Currency::from_units(2), vb::Currency::from_units(5),
                       vb::Currency::from_units(8), ""});
  s.product.description = "Válvula de bench";
  s.product.family = "010101";
  s.product.unit = "PC";
  s.product.cost_total = vb::Currency::from_units(1000);
  s.product.sale_total = vb::Currency::from_units(1600);
  s.chosen = {{"D1", "V1"}, {"D2", "V2"}, {"D3", "V3"}};
  bench_support::BareConnection bare(f.params);
  bare.prepare("head",
               "INSERT INTO Product_Mount (prmo_pkey, prmo_regi_date, prmo_add__cust,"
               " prmo_memo) VALUES ($1, now(), 0, '')");
  bare.prepare("line",
               "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey,"
               " prmi_size, prmi_qty, prmi_unit_cust, prmi_sell_price, prmi_order) VALUES ($1, $2,"
               " $3, 0, 2, 5, 8, 1)");
  bare.prepare("code",
               "SELECT max(substr(prod_bar__code::text, 5)::numeric) FROM Product WHERE"
               " prod_bar__code LIKE 'BEN-%'");
  bare.prepare("prod",
               "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_alia,"
               " prod_prmo_fkey, prod_buy__pric, prod_sell_price, prod_codigo_resumido) VALUES"
               " ($1, $1, 'Bare', 'Bare', $2, 1000, 1600, dbo.Fc_VOQ_GetProd_Codigo_Resumido())");
  bare.prepare("cost",
               "INSERT INTO Produto_Custo_Log (prclg_prod_fkey, prclg_data, prclg_custo) VALUES"
               " ($1, now(), 1000)");
  bare.prepare("price",
               "INSERT INTO Produto_Preco_Log (prplg_prod_fkey, prplg_data, prplg_preco,"
               " prplg_lista) VALUES ($1, now(), 1600, 1)");
  bare.prepare("att",
               "INSERT INTO Product_Mount_Attributes_Used (pmat_prod_fkey, pmat_patd_fkey,"
               " pmat_padv_fkey) VALUES ($1, 'D', 'V')");
  const std::vector<std::string> keys = sheet_keys();
  long n = 0;
  bench_support::measure_against_bare(
      state, [&] { is::save_sheet(Session().Connection(), s); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        const std::string k = "BS" + std::to_string(++n);
        bare.command("BEGIN");
        PQclear(bare.exec("head", {k.c_str()}, PGRES_COMMAND_OK));
        for (int i = 0; i < kSheetLines; ++i) {
          const std::string line = k + "-" + std::to_string(i);
          PQclear(bare.exec("line", {line.c_str(), k.c_str(), keys[i].c_str()}, PGRES_COMMAND_OK));
        }
        PQclear(bare.exec("code", {}, PGRES_TUPLES_OK));
        PQclear(bare.exec("prod", {k.c_str(), k.c_str()}, PGRES_COMMAND_OK));
        PQclear(bare.exec("cost", {k.c_str()}, PGRES_COMMAND_OK));
        PQclear(bare.exec("price", {k.c_str()}, PGRES_COMMAND_OK));
        for (int i = 0; i < 3; ++i) PQclear(bare.exec("att", {k.c_str()}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Save_NewAttributeSheetOf100Lines)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_StockTree_100Records(benchmark::State& state) {
  Fixture& f = fixture();
  std::vector<std::pair<std::string, double>> top;
  for (const std::string& k : sheet_keys()) top.push_back({k, 1});
  bench_support::measure_against_statement(
      state, f.params, cf::intelligent::kBalancesStatement,
      {db::Value(products::pack_list(sheet_keys()))},
      [&] { cf::intelligent::stock_tree(Session().Connection(), top); });
}
BENCHMARK(BM_StockTree_100Records)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
