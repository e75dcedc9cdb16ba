// The report selection forms' work tables, each against the same work written through
// statements prepared once in libpq, in one transaction, in the same run (counter "ratio",
// goal 2x; "p95_ms" under 3 s):
// - the order positions of 5,000 orders each with its invoice: the receivable figures of each
//   invoice (its two sums) and one insert per row;
// - the daily map of 1,000 active products: the month's kardex and sales sums, the balance
//   of the main warehouse, one insert per product;
// - the sales map of 5,000 order items against the sister database: the sister figures of
//   each order and one insert per item.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "analytics/report_selection/corvesa_maps.h"
#include "analytics/report_selection/sell_order_work_tables.h"
#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace {

using analytics::report_selection::SqlCondition;
using bench_support::ms_since;

// Placeholder {0} of the fixture script: as many orders, order items, invoices, order-invoice
// links, receivables and invoice items, one of each per n, so O7 has item I7, invoice F7 and
// receivable T7.
constexpr int kOrders = 5000;
constexpr int kProducts = 1000;

db::ConnectionParams g_params;
bool g_ready = false;

// Builds the database on the first call and only selects it again on later ones. Each case calls
// this before it opens a connection of its own, because g_params is empty until then.
void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    // Order and invoice dates run from 1 to 28 March 2025 (n % 28 days). Receivables of odd n are
    // settled at 100 and those of even n at 0. Each product gets ten Kardex rows dated between 20
    // February and 27 March; since 1000 is a multiple of 4, those ten share one movement type: P2
    // takes n = 1, 1001 up to 9001, each with n % 4 = 1 and so '010023'. The closing ANALYZE gives
    // the planner statistics on the new rows before anything is timed.
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_regi_date, vivi_valu,"
        " vivi_memo_interno, vivi_disc_valo) SELECT 'O' || n, lpad(n::text, 10, '0'), '001',"
        " timestamp '2025-03-01' + (n % 28) * interval '1 day', 100, '10,00', 1"
        " FROM generate_series(1, {0}) n;"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_qty, seli_qty_cancelado,"
        " seli_unit_pric, seli_icms_valor_st) SELECT 'I' || n, 'O' || n, 2, 0, 50, 1"
        " FROM generate_series(1, {0}) n;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_valu, fiou_date)"
        " SELECT 'F' || n, lpad(n::text, 6, '0'), 100, timestamp '2025-03-01' + (n % 28) *"
        " interval '1 day' FROM generate_series(1, {0}) n;"
        "INSERT INTO Fiscal_Document_Out_Sell_order (fise_vivi_fkey, fise_fiou_fkey)"
        " SELECT 'O' || n, 'F' || n FROM generate_series(1, {0}) n;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_valu, tore_valu_liqu)"
        " SELECT 'T' || n, 'F' || n, 100, n % 2 * 100 FROM generate_series(1, {0}) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) SELECT 'P' || n,"
        " 'P' || n, 'Produto', '2' FROM generate_series(1, {1}) n;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty)"
        " SELECT 'FI' || n, 'F' || n, 'P' || (n % {1} + 1), 1 FROM generate_series(1, {0}) n;"
        "INSERT INTO Kardex (kard_prod_fkey, kard_moty_fkey, kard_data, kard_qtde, kard_actu_qtde,"
        " kard_lock_qtde, kard_almx_fkey) SELECT 'P' || (n % {1} + 1), CASE n % 4 WHEN 0 THEN"
        " '010015' WHEN 1 THEN '010023' WHEN 2 THEN '010008' ELSE '010007' END, timestamp"
        " '2025-02-20' + (n % 36) * interval '1 day', 1, n, 0,"
        " '11111111-1111-1111-1111-111111111111' FROM generate_series(1, {1} * 10) n;"
        "ANALYZE;",
        kOrders, kProducts));
    // Set only after the script has run, so a failure that throws above leaves the flag false and
    // the next call starts again with a new database.
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

// The bare statements of a run: BEGIN, the delete, the reads and the inserts, ROLLBACK.
struct Bare {
  // The connection is opened from g_params when a Bare is constructed, so fixture() has to come
  // first. Statements prepared on it live as long as it does and serve every iteration.
  bench_support::BareConnection conn{g_params};
  // The time covers BEGIN and ROLLBACK as well as the work. Rolling back removes the 'BARE' rows,
  // so each iteration meets the work table as the one before it did.
  double run(const std::function<void(bench_support::BareConnection&)>& work) {
    const auto t0 = std::chrono::steady_clock::now();
    conn.command("BEGIN");
    work(conn);
    conn.command("ROLLBACK");
    return ms_since(t0);
  }
};

// Every row of a prepared statement's result, as the figures of one read.
std::vector<std::vector<std::string>> read(bench_support::BareConnection& c, const char* name,
                                           const std::vector<const char*>& values) {
  // The values are copied into strings before PQclear, which frees the memory PQgetvalue points
  // into. PQgetvalue returns an empty string for a null, so callers test empty() where a figure
  // may be null. No rows gives an empty outer vector.
  PGresult* r = c.exec(name, values, PGRES_TUPLES_OK);
  std::vector<std::vector<std::string>> rows(PQntuples(r));
  for (int i = 0; i < PQntuples(r); ++i)
    for (int j = 0; j < PQnfields(r); ++j) rows[i].emplace_back(PQgetvalue(r, i, j));
  PQclear(r);
  return rows;
}

// Runs a prepared statement that returns no rows; its result still has to be freed.
void write(bench_support::BareConnection& c, const char* name,
           const std::vector<const char*>& values) {
  PQclear(c.exec(name, values, PGRES_COMMAND_OK));
}

void BM_OrderPositions(benchmark::State& state) {
  fixture();
  Bare bare;
  bare.conn.prepare("del", "DELETE FROM Report_Sell_Order_Position WHERE rsop_comp_name = $1");
  // The LEFT JOINs keep orders that have no invoice. The loop below picks columns by position: 0
  // is the order key, 1 the invoice key and 4 the invoice number, so a change to the select list
  // must be carried there.
  bare.conn.prepare("list",
                    "SELECT DISTINCT vivi_pkey, fise_fiou_fkey, vivi_regi_date, vivi_docu_numb,"
                    " fiou_docu_numb, vivi_cust_fkey, vivi_valu, fiou_valu, vivi_sell_fkey FROM"
                    " Sell_Order LEFT JOIN Fiscal_Document_Out_Sell_order ON vivi_pkey ="
                    " fise_vivi_fkey LEFT JOIN Fiscal_Document_Out ON fise_fiou_fkey = fiou_pkey"
                    " WHERE vivi_site = $1");
  // An aggregate without GROUP BY returns exactly one row even when nothing matches, which is why
  // sums[0] can be read without a check; the sums themselves are then null.
  bare.conn.prepare("sums",
                    "SELECT sum(tore_valu), sum(tore_valu_liqu) FROM Account_ToReceive WHERE"
                    " tore_fiou_fkey = $1");
  bare.conn.prepare("last",
                    "SELECT max(remo_movi_date) FROM Account_ToReceive_Moviment WHERE"
                    " remo_tore_fkey IN (SELECT tore_pkey FROM Account_ToReceive WHERE"
                    " tore_fiou_fkey = $1)");
  bare.conn.prepare("ins",
                    "INSERT INTO Report_Sell_Order_Position (rsop_pkey, rsop_vivi_fkey,"
                    " rsop_fiou_fkey, rsop_fiou_docu_numb, rsop_valu_liqu_total, rsop_comp_name)"
                    " VALUES (NEWID(), $1, $2, $3, $4, 'BARE')");
  // The same site as the "list" parameter, and the one the fixture gives every order, so both
  // sides go through all 5,000.
  const SqlCondition site{"vivi_site = $1", {db::Value("001")}};
  bench_support::measure_against_bare(
      state,
      [&] {
        // Writes under "BENCH" while the bare side writes under 'BARE', so neither side's rows are
        // taken for the other's.
        analytics::report_selection::Gerar_Posicao_Pedidos(Session().Connection(), false, site,
                                                           "BENCH");
      },
      [&] {
        return bare.run([](bench_support::BareConnection& c) {
          write(c, "del", {"BARE"});
          // The whole list is in memory before the loop starts, so further statements can run on
          // the same connection inside it.
          for (const auto& row : read(c, "list", {"001"})) {
            const auto sums = read(c, "sums", {row[1].c_str()});
            // The date is read for its cost only and the result is dropped.
            read(c, "last", {row[1].c_str()});
            // The settled sum goes in as text, with "0" in place of a null one: order O1 writes
            // 100 and O2 writes 0.
            write(c, "ins",
                  {row[0].c_str(), row[1].c_str(), row[4].c_str(),
                   sums[0][1].empty() ? "0" : sums[0][1].c_str()});
          }
        });
      });
}
BENCHMARK(BM_OrderPositions)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DailyMap(benchmark::State& state) {
  fixture();
  Bare bare;
  bare.conn.prepare("products", "SELECT prod_pkey FROM Product WHERE prod_type = '2'");
  // The upper bound is exclusive: with 2025-03-21 as $4 the whole of 20 March counts and nothing
  // later. COALESCE turns an empty sum into 0.
  bare.conn.prepare("kardex",
                    "SELECT COALESCE(SUM(kard_qtde), 0) FROM Kardex WHERE kard_prod_fkey = $1 AND"
                    " kard_moty_fkey = $2 AND kard_data >= $3::timestamp AND kard_data <"
                    " $4::timestamp");
  bare.conn.prepare("sales",
                    "SELECT COALESCE(SUM(fiot_qty), 0) FROM Fiscal_Document_Out_Item INNER JOIN"
                    " Fiscal_Document_Out ON fiot_fiou_fkey = fiou_pkey WHERE fiot_prod_fkey = $1"
                    " AND fiou_date >= $2::timestamp AND fiou_date < $3::timestamp");
  // The latest movement up to the given moment, with kard_orde settling ties on the date. A
  // product that has none yet returns no row.
  bare.conn.prepare("balance",
                    "SELECT kard_actu_qtde + kard_lock_qtde FROM Kardex WHERE kard_prod_fkey = $1"
                    " AND kard_data <= $2::timestamp AND kard_almx_fkey = $3 ORDER BY kard_data"
                    " DESC, kard_orde DESC LIMIT 1");
  bare.conn.prepare("ins",
                    "INSERT INTO Report_Corvesa_Diario (rdia_pkey, rdia_data_inicial,"
                    " rdia_data_final, rdia_prod_fkey, rdia_producao_periodo_qtde, rdia_sessa_id)"
                    " VALUES (NEWID(), '2025-03-15', '2025-03-20', $1, $2, 'BARE')");
  bench_support::measure_against_bare(
      state,
      [&] {
        analytics::report_selection::Gerar_Mapa_Diario_Mod2(
            Session().Connection(), vb::DateTime::from_parts(2025, 3, 15),
            vb::DateTime::from_parts(2025, 3, 20), "BENCH");
      },
      [&] {
        return bare.run([](bench_support::BareConnection& c) {
          for (const auto& row : read(c, "products", {})) {
            // Points into row, so it is valid for this pass of the loop only.
            const char* p = row[0].c_str();
            // The daily map's seven sums, one balance and the insert.
            for (const char* t : {"010015", "010015", "010023", "010008", "010007"})
              read(c, "kardex", {p, t, "2025-03-01", "2025-03-21"});
            // The two sales reads meet at 15 March without overlap: the first stops before that
            // day and the second starts with it.
            read(c, "sales", {p, "2025-03-01", "2025-03-15"});
            read(c, "sales", {p, "2025-03-15", "2025-03-21"});
            // The last second of 14 March, since the statement compares with <= and the balance
            // wanted is the one before the period opens.
            read(c, "balance", {p, "2025-03-14 23:59:59", "11111111-1111-1111-1111-111111111111"});
            write(c, "ins", {p, "0"});
          }
        });
      });
}
BENCHMARK(BM_DailyMap)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SalesMap(benchmark::State& state) {
  fixture();
  // The sister connection opens the same database as the session, so every item and order key
  // looked up there is found.
  db::Connection sister(g_params);
  Bare bare;
  // A second bare connection, outside the transaction that run() opens on bare.conn. It only
  // reads, so there is nothing on it to roll back.
  bench_support::BareConnection bare_sister{g_params};
  bare.conn.prepare("items",
                    "SELECT seli_pkey, seli_qty, seli_qty_cancelado, seli_unit_pric,"
                    " seli_vivi_fkey FROM Sell_Order_Iten INNER JOIN Sell_Order ON seli_vivi_fkey"
                    " = vivi_pkey WHERE vivi_regi_date >= '2025-03-01' AND vivi_regi_date <"
                    " '2025-04-01'");
  bare_sister.prepare("value",
                      "SELECT seli_qty * seli_unit_pric, seli_icms_valor_st FROM Sell_Order_Iten"
                      " WHERE seli_pkey = $1");
  bare_sister.prepare("freight", "SELECT vivi_carr_valo FROM Sell_Order WHERE vivi_pkey = $1");
  bare.conn.prepare("ins",
                    "INSERT INTO Report_Corvesa_Vendas (rvda_pkey, rvda_seli_fkey, rvda_com_nota,"
                    " rvda_sem_nota, rvda_sessa_id) VALUES (NEWID(), $1, $2, 0, 'BARE')");
  bench_support::measure_against_bare(
      state,
      [&] {
        analytics::report_selection::Gerar_Mapa_Vendas(
            Session().Connection(), sister, vb::DateTime::from_parts(2025, 3, 20),
            vb::DateTime::from_parts(2025, 3, 31), "BENCH");
      },
      [&] {
        return bare.run([&](bench_support::BareConnection& c) {
          for (const auto& row : read(c, "items", {})) {
            // The sales map's lookups: the item's value and ST, the order's freight on its first.
            const auto v = read(bare_sister, "value", {row[0].c_str()});
            // The statement returns both figures at once, yet it is run again to stand for the
            // second look-up, the ST one.
            read(bare_sister, "value", {row[0].c_str()});
            // Read for every item without a check for the first of its order, because the fixture
            // gives each order a single item.
            read(bare_sister, "freight", {row[4].c_str()});
            // The value is 2 * 50 = 100 for each fixture item; "0" covers an item the sister
            // database does not hold.
            write(c, "ins", {row[0].c_str(), v.empty() ? "0" : v[0][0].c_str()});
          }
        });
      });
}
BENCHMARK(BM_SalesMap)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
