// The monthly billing pivots and the customer ABC ranking over a year's data (1,000,000 invoice
// items of 250,000 documents, 3,000 products, 20,000 customers), each against the same work
// done the plainest fast way through statements prepared once in libpq, every value read, the
// two run in turn and compared by their medians ("ratio", "bare_ms"; ours' "p95_ms"):
// - the product value pivot: its baseline is the grouped read by month and product with the
//   products' texts read after the grouping, prepared; p95 under 1.5 s; its stock balances
//   come in one grouped read;
// - the manufacturer and region pivots: the bare GROUP BY over the same joins (1.5x);
// - the customer ABC ranking of 20,000 customers (1.5x the bare grouped read) and the writing
//   of their classes: one UPDATE per class over the class's keys (with the change stamp) in a
//   transaction each, prepared (2x, p95 under 5 s);
// - the direct and indirect billing of 10 manufacturers: the direct grouped read of value and
//   taxes with the manufacturers' texts, in their order, then per manufacturer its assembled
//   products and their grouped read of value and taxes, prepared, in one transaction (2x, p95
//   under 2 s);
// - the where-am-I board of 200 collaborators (one read; p95 under 200 ms);
// - the purchases against returns of a year by day (2x the bare read, p95 under 500 ms).
// The machine may be shared: read the ratios, which a busy machine moves little.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "analytics/abc/abc_ranking.h"
#include "analytics/screens/pivots/Cls_Qry.h"
#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "purchasing/screens/supplier_rating/Cls_Grafics_Qry_Compras.h"
#include "registers/customer/customer_mass_change_store.h"

namespace {

// Kept after the build so that later fixture calls and the bare connections reach the same
// database.
db::ConnectionParams g_params;
bool g_ready = false;

// Builds the data at the first call and afterwards only makes the database current again. Cases
// call it before they open a bare connection, since g_params is empty until then.
void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    // Keys are spread by remainders, so the amounts are known: a document has 4 items of 2 x 10.5
    // = 21, a customer has 12 or 13 documents, and the dates stay within the 365 days of 2025. The
    // later UPDATE copies the manufacturer onto the items, which the direct billing filters by.
    // The text passes through fmt::format, so a literal brace in it would have to be doubled.
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) SELECT '01F' || n, 'F' || n,"
        " 'FABRICANTE ' || n FROM generate_series(1, 10) n;"
        "INSERT INTO Region (regi_pkey, regi_desc) SELECT 'R' || n, 'REGIÃO ' || n FROM"
        " generate_series(1, 5) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey, prod_unit)"
        " SELECT 'P' || n, lpad(n::text, 7, '0'), 'PRODUTO ' || n, '01F' || (n % 10 + 1), 'UN'"
        " FROM generate_series(1, 3000) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) SELECT"
        " 'P' || n, '11111111-1111-1111-1111-111111111111', n, 1 FROM generate_series(1, 3000) n;"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_regi_fkey)"
        " SELECT 'C' || n, lpad(n::text, 6, '0'), 'CLIENTE ' || n, 'FANTASIA ' || n, 'R' ||"
        " (n % 5 + 1) FROM generate_series(1, 20000) n;"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'JOAO');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_gera_nota, moty_venda)"
        " VALUES ('VEND', 'VEND', 'VENDA', 1, 1);"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_sell_fkey, fiou_date, fiou_moty_fkey, fiou_stat, fiou_valu) SELECT 'F' || n,"
        " lpad(n::text, 8, '0'), 'C' || (n % 20000 + 1), 'S1', timestamp '2025-01-01' + (n % 365)"
        " * interval '1 day', 'VEND', '4', 100 + n % 37 FROM generate_series(1, 250000) n;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
        " fiot_unit_pric) SELECT 'FI' || n, 'F' || (n % 250000 + 1), 'P' || (n % 3000 + 1), 2,"
        " 10.5 FROM generate_series(1, 1000000) n;"
        "INSERT INTO Product_Mount (prmo_pkey) SELECT 'M' || n FROM generate_series(1, 100) n;"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty)"
        " SELECT 'MI' || n, 'M' || (n % 100 + 1), 'P' || (n % 3000 + 1), 1 FROM"
        " generate_series(1, 300) n;"
        "UPDATE Product SET prod_prmo_fkey = 'M' || (substr(prod_pkey, 2)::int % 100 + 1) WHERE"
        " substr(prod_pkey, 2)::int <= 300;"
        "UPDATE Fiscal_Document_Out_Item SET fiot_prod_fact_fkey = prod_fact_fkey FROM Product"
        " WHERE fiot_prod_fkey = prod_pkey;"
        "INSERT INTO Employee (empl_pkey, empl_desc, empl_inativo) SELECT 'E' || n, 'FUNC ' || n, 0"
        " FROM generate_series(1, 200) n;"
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_empl_fkey) SELECT 'U' || n, 'USER' || n,"
        " 'E' || n FROM generate_series(1, 200) n;"
        "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_owner_cuse_fkey, crmf_data_inicio,"
        " crmf_crmc_fkey, crmf_memo) SELECT 'K' || n, 'U' || (n % 200 + 1), timestamp"
        " '2025-01-01' + n * interval '1 minute', 'AAA', 'Onde Estou: ' || n FROM"
        " generate_series(1, 20000) n;"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_compra, moty_devo_compra)"
        " VALUES ('COMP', 'COMP', 'COMPRA', 1, 0), ('DEVF', 'DEVF', 'DEVOLUÇÃO', 0, 1);"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_date, fiin_valu) SELECT 'E' || n,"
        " timestamp '2025-01-01' + (n % 365) * interval '1 day', 100 FROM"
        " generate_series(1, 20000) n;"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_moty_fkey) SELECT"
        " 'EI' || n, 'E' || (n % 20000 + 1), 'COMP' FROM generate_series(1, 40000) n;"
        "ANALYZE;"));
    // Set only after the script has run, so a script that throws does not leave the data marked as
    // ready.
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

// The end is exclusive, so any hour of the last day counts. The condition is shared by the
// program's filter and the bare statements, and needs Moviment_Type among the joined tables for
// moty_venda.
constexpr const char* kYear =
    "fiou_date >= $1 AND fiou_date < $2 AND fiou_stat = '4' AND moty_venda = 1";
// The values stand in the order of the placeholders: the first is $1, the second $2. A condition
// added to the text must number its values from $3.
analytics::pivots::Filter year_filter() {
  return {kYear, {db::Value(vb::DateSerial(2025, 1, 1)), db::Value(vb::DateSerial(2026, 1, 1))}};
}
// The same two bounds as year_filter, as text for libpq.
const std::vector<const char*> kYearArgs = {"2025-01-01", "2026-01-01"};

// The order of the members matters: the form needs the host and the grid is given the form, and
// they are destroyed the other way round.
struct Grid {
  ui_test::TestHost host;
  ui::Form owner{"owner"};
  ui::ReportControl grid{&owner, "rptNF_Cons"};
};

// Runs one pivot against its bare statement. Each call opens its own connection, which is why the
// pivots can all use the name "pivot" for different SQL. Opening and preparing happen before the
// measuring.
void pivot_case(benchmark::State& state, const std::string& bare_sql,
                const std::function<void(analytics::Cls_Qry&, ui::ReportControl&)>& run) {
  fixture();
  Grid g;
  bench_support::BareConnection bare(g_params);
  bare.prepare("pivot", bare_sql);
  bench_support::measure_pairs(
      state,
      [&] {
        // A new query object for each run, while the grid is kept, so a run fills a grid that the
        // one before it has used.
        analytics::Cls_Qry q;
        run(q, g.grid);
      },
      [&] {
        // The bare side times itself and returns its milliseconds; the program's side returns
        // nothing.
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("pivot", kYearArgs);
        return bench_support::ms_since(t0);
      });
}

void BM_ProductValuePivot(benchmark::State& state) {
  // The inner query groups by month and key alone, at most 12 x 3,000 = 36,000 groups, and the
  // texts are joined to those groups instead of being carried through a million items. The key is
  // grouped as text, so the outer join casts prod_pkey to text as well.
  pivot_case(
      state,
      fmt::format("SELECT EXTRACT(YEAR FROM g.m), EXTRACT(MONTH FROM g.m), g.k, p.prod_bar__code,"
                  " p.prod_desc, p.prod_unit, f.fact_desc, g.v FROM (SELECT date_trunc('month',"
                  " fiou_date) AS m, prod_pkey::text AS k, SUM(fiot_qty * fiot_unit_pric) AS v"
                  " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON"
                  " fiot_fiou_fkey = fiou_pkey INNER JOIN Customer ON fiou_cust_fkey = cust_pkey"
                  " INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey INNER JOIN Product ON"
                  " fiot_prod_fkey = prod_pkey INNER JOIN Factory ON prod_fact_fkey = fact_pkey"
                  " WHERE {} GROUP BY 1, 2) g INNER JOIN Product p ON p.prod_pkey::text = g.k"
                  " INNER JOIN Factory f ON p.prod_fact_fkey = f.fact_pkey ORDER BY p.prod_desc,"
                  " p.prod_pkey, 1, 2",
                  kYear),
      [](analytics::Cls_Qry& q, ui::ReportControl& g) {
        // The two dates name the last day itself, 31 December, while the filter's end is the day
        // after it. Both describe the same year.
        q.Qry_Media_Faturamento_Total(g, vb::DateSerial(2025, 1, 1), vb::DateSerial(2025, 12, 31),
                                      year_filter());
      });
}
// The number of iterations is fixed, so the library does not search for one by calling the case
// again.
BENCHMARK(BM_ProductValuePivot)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ManufacturerPivot(benchmark::State& state) {
  // A group holds one manufacturer, so MAX just picks its code and text without adding them to the
  // grouping. The result has at most 12 x 10 = 120 rows.
  pivot_case(state,
             fmt::format("SELECT EXTRACT(YEAR FROM fiou_date), EXTRACT(MONTH FROM fiou_date),"
                         " prod_fact_fkey, MAX(fact_code), MAX(fact_desc), SUM(fiot_qty *"
                         " fiot_unit_pric) FROM Fiscal_Document_Out_Item INNER JOIN"
                         " Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey INNER JOIN"
                         " Moviment_Type ON fiou_moty_fkey = moty_pkey INNER JOIN Product ON"
                         " fiot_prod_fkey = prod_pkey INNER JOIN Factory ON prod_fact_fkey ="
                         " fact_pkey WHERE {} GROUP BY 1, 2, 3 ORDER BY 3, 1, 2",
                         kYear),
             [](analytics::Cls_Qry& q, ui::ReportControl& g) {
               q.Qry_Media_Faturamento_Fabricante_Total(
                   g, vb::DateSerial(2025, 1, 1), vb::DateSerial(2025, 12, 31), year_filter());
             });
}
BENCHMARK(BM_ManufacturerPivot)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_RegionPivot(benchmark::State& state) {
  // The LEFT JOIN keeps sales to customers without a region, and COALESCE gathers them under an
  // empty text. With the fixture's five regions at most 60 rows come back.
  pivot_case(state,
             fmt::format("SELECT EXTRACT(YEAR FROM fiou_date), EXTRACT(MONTH FROM fiou_date),"
                         " COALESCE(regi_desc, ''), SUM(fiot_qty * fiot_unit_pric) FROM"
                         " Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON"
                         " fiot_fiou_fkey = fiou_pkey INNER JOIN Customer ON fiou_cust_fkey ="
                         " cust_pkey LEFT JOIN Region ON cust_regi_fkey = regi_pkey INNER JOIN"
                         " Moviment_Type ON fiou_moty_fkey = moty_pkey INNER JOIN Product ON"
                         " fiot_prod_fkey = prod_pkey INNER JOIN Factory ON prod_fact_fkey ="
                         " fact_pkey WHERE {} GROUP BY 1, 2, 3 ORDER BY 3, 1, 2",
                         kYear),
             [](analytics::Cls_Qry& q, ui::ReportControl& g) {
               q.Qry_Media_Faturamento_Regiao_Total(g, vb::DateSerial(2025, 1, 1),
                                                    vb::DateSerial(2025, 12, 31), year_filter());
             });
}
BENCHMARK(BM_RegionPivot)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AbcRanking(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  // The first half sums the customers with sales; the second adds those without any at zero. In
  // this data every customer has documents in the year, so the second half finds none, but its
  // work is still done. $1 and $2 are used in both halves and bound once.
  bare.prepare("rank",
               "SELECT MAX(cust_code), MAX(cust_alia), SUM(fiou_valu), MAX(cust_pkey) FROM"
               " Fiscal_Document_Out INNER JOIN Moviment_Type ON fiou_moty_fkey = moty_pkey"
               " INNER JOIN Customer ON fiou_cust_fkey = cust_pkey WHERE fiou_date >= $1 AND"
               " fiou_date < $2 AND fiou_stat = '4' AND moty_venda = 1 GROUP BY fiou_cust_fkey"
               " UNION SELECT cust_code, cust_alia, 0, cust_pkey FROM Customer WHERE cust_pkey"
               " NOT IN (SELECT DISTINCT fiou_cust_fkey FROM Fiscal_Document_Out INNER JOIN"
               " Moviment_Type ON fiou_moty_fkey = moty_pkey WHERE fiou_date >= $1 AND"
               " fiou_date < $2 AND fiou_stat = '4' AND moty_venda = 1) ORDER BY 3 DESC");
  bench_support::measure_pairs(
      state,
      [&] {
        auto rows = analytics::abc::rank_customers(
            Session().Connection(), vb::DateSerial(2025, 1, 1), vb::DateSerial(2025, 12, 31));
        // Sorting the customers into classes is timed with the ranking, while the bare side only
        // reads.
        analytics::abc::classify(rows);
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("rank", kYearArgs);
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_AbcRanking)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_AbcApply(benchmark::State& state) {
  fixture();
  // Ranked and classified once, before the measuring, so that only the writing of the classes is
  // compared. Both sides write the same keys and classes.
  auto rows = analytics::abc::rank_customers(Session().Connection(), vb::DateSerial(2025, 1, 1),
                                             vb::DateSerial(2025, 12, 31));
  analytics::abc::classify(rows);
  std::map<std::string, std::vector<std::string>> by_class;
  for (const auto& r : rows) by_class[r.abc].push_back(r.key);
  // Gives the signed-in user the rights row for the customer form before the classes are applied.
  // ON CONFLICT lets the case be called again on the same database without failing on the row
  // already there.
  Session().Connection().execute(
      "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag, voqr_form_name_cadastro)"
      " VALUES ($1, 'MNU_CADASTRO_CLIENTES', 'HIEDP', 'frmCustomer') ON CONFLICT DO NOTHING",
      {db::Value(Session().UserKey)});
  bench_support::BareConnection bare(g_params);
  // One statement for a whole class: $1 is the list of keys, $2 the user and $3 the class.
  bare.prepare("set",
               "UPDATE Customer SET cust_upda_date = now(), cust_cuse_fkey = $2, cust__abc = $3"
               " WHERE cust_pkey = ANY($1::citext[])");
  std::vector<std::pair<std::string, std::string>> lists;
  for (const auto& [abc, keys] : by_class) {
    // Builds an array literal such as {C1,C2}. The size is 1 while only the brace is there, so the
    // first key gets no comma. The keys go in unquoted, which holds for the fixture's letter and
    // number but not for keys with commas, quotes or braces.
    std::string list = "{";
    for (const std::string& k : keys) list += (list.size() > 1 ? "," : "") + k;
    lists.emplace_back(abc, list + "}");
  }
  bench_support::measure_pairs(
      state,
      [&] { registers::customer_mass_change::apply_abc_classes(by_class, Session().UserKey); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        for (const auto& [abc, list] : lists) {
          bare.command("BEGIN");
          // The caller owns the result that exec returns, so it is cleared here. The pointers lead
          // into lists, by_class's copied class names and the session's key, which stay in place
          // during the call.
          PQclear(bare.exec("set", {list.c_str(), Session().UserKey.c_str(), abc.c_str()},
                            PGRES_COMMAND_OK));
          bare.command("COMMIT");
        }
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_AbcApply)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same ten manufacturers stand in the two array literals below; the three must change
// together, or the two sides would bill different ones.
const std::vector<std::string> kMakers = {"01F1", "01F2", "01F3", "01F4", "01F5",
                                          "01F6", "01F7", "01F8", "01F9", "01F10"};

void BM_MakersDirectIndirect(benchmark::State& state) {
  fixture();
  Grid g;
  // The year's condition narrowed to the manufacturers for the direct part. The list is appended
  // third, to match $3. The plain year filter is passed beside it, without the manufacturers.
  analytics::pivots::Filter with = year_filter();
  with.text += " AND fiot_prod_fact_fkey = ANY($3::citext[])";
  with.params.emplace_back("{01F1,01F2,01F3,01F4,01F5,01F6,01F7,01F8,01F9,01F10}");
  bench_support::BareConnection bare(g_params);
  // The statements bind lists: planned for each call's list, as the program's are.
  bare.command("SET plan_cache_mode = force_custom_plan");
  // Shared by the direct and indirect reads. It ends with WHERE, so a condition must follow it at
  // once.
  const std::string joins =
      " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out ON fiot_fiou_fkey ="
      " fiou_pkey LEFT JOIN Customer ON fiou_cust_fkey = cust_pkey INNER JOIN Moviment_Type ON"
      " fiou_moty_fkey = moty_pkey INNER JOIN Product ON fiot_prod_fkey = prod_pkey INNER JOIN"
      " Factory ON prod_fact_fkey = fact_pkey WHERE ";
  // The fixture's insert leaves the three tax columns out. Without COALESCE one null among them
  // would make the item's whole tax sum null.
  const std::string sums =
      ", SUM(fiot_qty * fiot_unit_pric), SUM(COALESCE(fiot_cofins_valor, 0) +"
      " COALESCE(fiot_pis_valor, 0) + COALESCE(fiot_icms_valor, 0))";
  bare.prepare("direct",
               "SELECT EXTRACT(YEAR FROM fiou_date), EXTRACT(MONTH FROM fiou_date),"
               " prod_fact_fkey, MAX(fact_code), MAX(fact_desc)" +
                   sums + joins + kYear +
                   " AND fiot_prod_fact_fkey = ANY($3::citext[]) GROUP BY 1, 2, 3 ORDER BY"
                   " MAX(fact_desc), 3, 1, 2");
  // Finds the assembled products that contain a part of manufacturer $1 but are not its own. In
  // this data 01F3 makes P2, a part of M2, and P1 is assembled from M2 but belongs to 01F2, so P1
  // counts as indirect billing of 01F3. Each manufacturer finds 30 such products.
  bare.prepare("kits",
               "SELECT prod_pkey FROM Product WHERE prod_prmo_fkey IN (SELECT prmi_prmo_fkey FROM"
               " Product_Mount_Iten INNER JOIN Product c ON prmi_prod_fkey = c.prod_pkey WHERE"
               " c.prod_fact_fkey = $1::citext) AND prod_fact_fkey IS DISTINCT FROM $1::citext");
  // Run for one manufacturer at a time with its assembled products as $3, so the result needs no
  // manufacturer column and has at most 12 rows.
  bare.prepare("indirect", "SELECT EXTRACT(YEAR FROM fiou_date), EXTRACT(MONTH FROM fiou_date)" +
                               sums + joins + kYear +
                               " AND fiot_prod_fkey = ANY($3::citext[]) GROUP BY 1, 2");
  const char* list = "{01F1,01F2,01F3,01F4,01F5,01F6,01F7,01F8,01F9,01F10}";
  bench_support::measure_pairs(
      state,
      [&] {
        analytics::Cls_Qry().Qry_Media_Faturamento_Fabricante_Total_Direto_Indireto(
            g.grid, vb::DateSerial(2025, 1, 1), vb::DateSerial(2025, 12, 31), with, year_filter(),
            kMakers, true);
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        bare.exec_and_read("direct", {kYearArgs[0], kYearArgs[1], list});
        for (const std::string& m : kMakers) {
          PGresult* r = bare.exec("kits", {m.c_str()}, PGRES_TUPLES_OK);
          // The keys are copied out of the result before it is cleared. With no assembled products
          // the list would be {}, a valid empty array that matches no item, and the read would
          // still run.
          std::string keys = "{";
          for (int i = 0; i < PQntuples(r); ++i)
            keys += (i ? "," : "") + std::string(PQgetvalue(r, i, 0));
          PQclear(r);
          keys += "}";
          bare.exec_and_read("indirect", {kYearArgs[0], kYearArgs[1], keys.c_str()});
        }
        bare.command("COMMIT");
        return bench_support::ms_since(t0);
      });
}
// One iteration of the bare side alone takes 21 reads: the direct one, then two for each of the
// ten manufacturers.
BENCHMARK(BM_MakersDirectIndirect)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WhereAmIBoard(benchmark::State& state) {
  fixture();
  Grid g;
  bench_support::BareConnection bare(g_params);
  // DISTINCT ON keeps the first row of each owner, and the descending date makes that the newest.
  // The order must begin with the owner for this to work. The fixture gives each of the 200 owners
  // 100 entries, so 20,000 rows shrink to 200.
  bare.prepare("board",
               "SELECT DISTINCT ON (crmf_owner_cuse_fkey) crmf_owner_cuse_fkey, crmf_data_inicio,"
               " crmf_memo, crmf_pkey FROM CRM_Follow_Up WHERE crmf_crmc_fkey = 'AAA' ORDER BY"
               " crmf_owner_cuse_fkey, crmf_data_inicio DESC");
  bench_support::measure_pairs(
      state, [&] { analytics::Cls_Qry().Qry_Onde_Estou(g.grid); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("board", {});
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_WhereAmIBoard)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PurchasesByDay(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  ui::Form owner{"owner"};
  ui::FlexGrid grid{&owner, "flxCompras_Grid"};
  purchasing::purchase_analysis::PeriodFilter f;
  f.start = vb::DateSerial(2025, 1, 1);
  // The last day itself; the bare statement gets the day after it as its exclusive end.
  f.end = vb::DateSerial(2025, 12, 31);
  bench_support::BareConnection bare(g_params);
  // The items are tested with IN and not joined: each document has two items, so a join would
  // count its value twice, 4,000,000 for the year instead of 2,000,000. The result is one row per
  // day, 365 in all.
  bare.prepare("days",
               "SELECT date_trunc('day', fiin_date), SUM(fiin_valu) FROM Fiscal_Document_In WHERE"
               " fiin_date >= $1 AND fiin_date < $2 AND fiin_pkey IN (SELECT fiit_fiin_fkey FROM"
               " Fiscal_Document_In_Item INNER JOIN Moviment_Type ON fiit_moty_fkey = moty_pkey"
               " WHERE moty_compra = 1) GROUP BY 1 ORDER BY 1");
  bench_support::measure_pairs(
      state, [&] { purchasing::Cls_Grafics_Qry_Compras().MontaGrid_Sintetico(0, grid, f); },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("days", kYearArgs);
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_PurchasesByDay)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

// Supplies the program's main, which runs the registered cases, so nothing linked with it may
// define another.
BENCHMARK_MAIN();
