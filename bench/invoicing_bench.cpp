// The invoicing run's goals:
// - a run over 1,000 released orders of 10 lines each: order lines invoiced per hour (counter
//   lines_per_hour; goal 1,000,000) and within 3x (counter ratio) of the same rows (header,
//   items, links, invoiced quantities, stock, kardex, two titles with their movements) written
//   by statements prepared once through libpq, one transaction per order, the two in turn 50
//   orders at a time (medians of the turns);
// - the document phase of a 200-item order (header, items, links, quantities, stock exits)
//   within 2x (counter ratio) of the same rows written through statements prepared once
//   through libpq in one transaction, the totals' recalculation timed apart (recalc_ms);
// - the next "##" item key and the next NSU read in the same time with 1,000 and 1,000,000
//   stored rows (counter ratio of the two, goal within 1.2);
// - two runs on different branches at once (two processes) at least 1.6x the throughput of
//   one (counter ratio).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/run/invoicing_run.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"

namespace {

constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";
constexpr int kProducts = 200;
constexpr int kLines = 20;

using Clock = std::chrono::steady_clock;

// A database with a customer, 200 products, a stock-moving sale that may leave the stock
// negative and makes receivables, two branches and a plan of two installments per order.
db::ConnectionParams prepared_database() {
  db::ConnectionParams params = bench_support::new_database();
  bench_support::use_database(params);
  bench_support::sign_in();
  Session().BranchCode = "001";
  Session().BranchState = "SP";
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Customer (cust_pkey, cust_desc, cust_stat) VALUES ('C1', 'Cliente', 'SP');"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('{0}', 'Principal');"
      "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_stat) VALUES"
      " ('01001', '01', '001', '001', 'SP'), ('01002', '01', '002', '002', 'SP')"
      " ON CONFLICT (site_pkey) DO UPDATE SET site_stat = 'SP';"
      "INSERT INTO Fiscal_Classification (clas_pkey, clas_code, clas_desc) VALUES"
      " ('5102', '5102', 'Venda') ON CONFLICT DO NOTHING;"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_modelo) VALUES ('1', '55') ON CONFLICT DO"
      " NOTHING;"
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_valo_nomina, mofi_valo_liquid)"
      " VALUES ('EMIS', 1, 1);"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
      " moty_stock_negative, moty_gera_dupl, moty_cfop_code, moty_cfop_desc)"
      " VALUES ('VENDA', 'Venda', 'S', 1, 1, 1, '5102', 'VENDA');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fal3_fkey, prod_service,"
      " prod_type, prod_sc_produto, prod_unit, prod_trib_situ) SELECT 'P' || n, 'P' || n,"
      " 'Produto ' || n, '01010101', 0, '1', 0, 'UN', '00' FROM generate_series(1, {1}) n;"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
      " stoc_lock_qty) SELECT 'P' || n, '{0}', '0', 0, 0 FROM generate_series(1, {1}) n;"
      // A history of earlier documents with their extension rows, so that the planner sees
      // tables of some size.
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site) SELECT 'H' || n, '001' FROM"
      " generate_series(1, 1000) n;"
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey) SELECT 'H' || n FROM"
      " generate_series(1, 1000) n;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey) SELECT"
      " '##' || lpad(n::text, 32, '0'), 'H' || (1 + n / 20), 'P' || (1 + n % {1}) FROM"
      " generate_series(1, 20000) n;"
      // Receivables of earlier years with their issue movements, as a shop's database holds.
      "INSERT INTO Account_ToReceive (tore_pkey, tore_ente, tore_year, tore_code, tore_mofi_fkey,"
      " tore_regi_date, tore_due__date, tore_valu, tore_valu_liqu, tore_site, tore_cust_fkey,"
      " tore_stat) SELECT 'HT' || n, '01', '2000', lpad(n::text, 6, '0'), 'EMIS', now() -"
      " interval '2 years', now() - interval '2 years', 100, 100, '001', 'C1', '2' FROM"
      " generate_series(1, 2000) n;"
      "INSERT INTO Account_ToReceive_Moviment (remo_tore_fkey, remo_pkey, remo_sequ,"
      " remo_mofi_fkey, remo_regi_date, remo_valu, remo_movi_date) SELECT 'HT' || n, 'HT' || n"
      " || '001', '001', 'EMIS', now() - interval '2 years', 100, now() - interval '2 years'"
      " FROM generate_series(1, 2000) n;"
      // and a stock history of every product: entries a day apart, the latest a year ago.
      "INSERT INTO Kardex (kard_data, kard_moty_fkey, kard_tipo, kard_prod_fkey, kard_qtde,"
      " kard_actu_qtde, kard_lock_qtde, kard_custo_medio, kard_custo, kard_almx_fkey)"
      " SELECT now() - interval '1 year' - (50 - d) * interval '1 day', 'VENDA', 'E', 'P' || n,"
      " 10, 10 * d, 0, 5, 5, '{0}' FROM generate_series(1, {1}) n, generate_series(1, 50) d;"
      "UPDATE Stock SET stoc_actu_qty = 500;"
      "ANALYZE;",
      kWarehouse, kProducts));
  return params;
}

// `count` released orders of `lines` lines each at `branch`, written as rows (the run reads
// the rows, however they were entered); their keys.
std::vector<std::string> released_orders(int count, int lines, const std::string& branch,
                                         const std::string& tag, int first_product = 0,
                                         int products = kProducts) {
  db::Connection& conn = Session().Connection();
  conn.execute(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_cust_fkey, vivi_moty_fkey,"
      " vivi_seri, vivi_mofi_fkey, vivi_docu_numb, vivi_regi_date) SELECT $1 || n, '01', $2,"
      " 'C1', 'VENDA', '1', 'EMIS', $1 || n, now() FROM generate_series(1, $3::int) n",
      {db::Value(tag), db::Value(branch), db::Value(count)});
  conn.execute(
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_prod_desc,"
      " seli_prod_bar__code, seli_qty, seli_qty_total, seli_qty_faturar, seli_qty_faturado,"
      " seli_qty_cancelado, seli_unit_pric, seli_orig_pric, seli_almx_fkey, seli_orde,"
      " seli_comprimento, seli_largura, seli_perc_icms_base)"
      " SELECT $1 || o || '-' || l, $1 || o, 'P' || ($6::int + 1 + (o * 7 + l) % $4::int),"
      " 'Produto', 'P',"
      " 2, 2, 2, 0, 0, 10, 10, $5, l, 0, 0, 100"
      " FROM generate_series(1, $2::int) o, generate_series(1, $3::int) l",
      {db::Value(tag), db::Value(count), db::Value(lines), db::Value(products),
       db::Value(kWarehouse), db::Value(first_product)});
  conn.execute(
      "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_sequ, seto_days,"
      " seto_perc, seto_date) SELECT NEWID(), $1 || o, s, 30 * s, 50, now() + (30 * s) * interval"
      " '1 day' FROM generate_series(1, $2::int) o, generate_series(1, 2) s",
      {db::Value(tag), db::Value(count)});
  std::vector<std::string> keys;
  for (int o = 1; o <= count; ++o) keys.push_back(tag + std::to_string(o));
  return keys;
}

bool invoice_one(const std::string& order) {
  invoicing::InvoicingRun run;
  std::string key;
  std::vector<std::string> requests;
  bool more = false;
  return run.Faturar({order}, key, true, requests, more);
}

// The statements of one document line in the bare baselines: the item, its kardex entry and
// stock, its order link and the order line's invoiced quantity.
void prepare_line_statements(bench_support::BareConnection& bare) {
  bare.prepare("item",
               "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
               " fiot_qty, fiot_unit_pric, fiot_sequ) VALUES ($1, $2, $3, 2, 10, $4)");
  bare.prepare("kard",
               "INSERT INTO Kardex (kard_fiou_fkey, kard_prod_fkey, kard_qtde,"
               " kard_almx_fkey, kard_tipo, kard_data, kard_actu_qtde, kard_lock_qtde,"
               " kard_custo_medio, kard_custo) VALUES ($1, $2, 2, $3, 'S', now(), 0, 0, 0, 0)");
  bare.prepare("stock",
               "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty - 2 WHERE stoc_prod_fkey = $1");
  bare.prepare("link",
               "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiot_fkey, fise_seli_fkey,"
               " fise_fiou_fkey, fise_vivi_fkey, fise_qty) VALUES ($1, $2, $3, $4, 2)");
  bare.prepare("qty",
               "UPDATE Sell_Order_Iten SET seli_qty_faturado = seli_qty_faturado +"
               " seli_qty_faturar, seli_qty_faturar = 0 WHERE seli_pkey = $1");
}

// One line of `doc` (line `l`, order line `seli` of `order`, product `prod`) written through
// the statements above.
void write_bare_line(bench_support::BareConnection& bare, const std::string& doc, int l,
                     const std::string& seli, const std::string& order, const std::string& prod) {
  const std::string item = fmt::format("{}-{:04d}", doc, l);
  const std::string sequ = fmt::format("{:04d}", l);
  PQclear(bare.exec("kard", {doc.c_str(), prod.c_str(), kWarehouse}, PGRES_COMMAND_OK));
  PQclear(bare.exec("stock", {prod.c_str()}, PGRES_COMMAND_OK));
  PQclear(
      bare.exec("item", {item.c_str(), doc.c_str(), prod.c_str(), sequ.c_str()}, PGRES_COMMAND_OK));
  PQclear(bare.exec("link", {item.c_str(), seli.c_str(), doc.c_str(), order.c_str()},
                    PGRES_COMMAND_OK));
  PQclear(bare.exec("qty", {seli.c_str()}, PGRES_COMMAND_OK));
}

// The statements of the rows one invoiced order leaves, prepared once on `bare`.
void prepare_order_statements(bench_support::BareConnection& bare) {
  bare.prepare("head",
               "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_ente, fiou_site, fiou_seri,"
               " fiou_cust_fkey, fiou_moty_fkey, fiou_clas_fkey, fiou_date, fiou_stat, fiou_valu,"
               " fiou_prod_valu) VALUES ($1, '01', '001', '1', 'C1', 'VENDA', '5102', now(), '2',"
               " $2, $2)");
  bare.prepare("ex",
               "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_regi_date,"
               " fiex_upda_date) VALUES ($1, now(), now())");
  prepare_line_statements(bare);
  bare.prepare("title",
               "INSERT INTO Account_ToReceive (tore_pkey, tore_ente, tore_code, tore_mofi_fkey,"
               " tore_regi_date, tore_due__date, tore_valu, tore_valu_liqu, tore_site,"
               " tore_cust_fkey, tore_fiou_fkey, tore_sequ, tore_stat, tore_vivi_fkey) VALUES ($1,"
               " '01', $1, 'EMIS', now(), now() + interval '30 days', $2, $2, '001', 'C1', $3, $4,"
               " '2', $5)");
  bare.prepare(
      "movement",
      "INSERT INTO Account_ToReceive_Moviment (remo_tore_fkey, remo_pkey, remo_sequ,"
      " remo_mofi_fkey, remo_regi_date, remo_valu, remo_movi_date) VALUES ($1::text, $1::text ||"
      " '001', '001', 'EMIS', now(), $2, now())");
  bare.prepare("day",
               "INSERT INTO Invoice_Moviment_Day (invd_pkey, invd_data_regi, invd_fiou_fkey,"
               " invd_tore_fkey, invd_pay_carteira, invd_seri) VALUES (NEWID(), now(), $1, $2, 0,"
               " '1')");
}

// The rows invoiced orders `first` to `last` (of `lines` lines each) leave, written through the
// statements above, one transaction per order; the seconds it took.
double bare_run_seconds(bench_support::BareConnection& bare, int first, int last, int lines) {
  const std::string total = std::to_string(lines * 20);
  const std::string half = std::to_string(lines * 10);
  const auto t0 = Clock::now();
  for (int o = first; o <= last; ++o) {
    const std::string order = fmt::format("B{}", o);
    const std::string doc = fmt::format("BARE{:08d}", o);
    bare.command("BEGIN");
    PQclear(bare.exec("head", {doc.c_str(), total.c_str()}, PGRES_COMMAND_OK));
    PQclear(bare.exec("ex", {doc.c_str()}, PGRES_COMMAND_OK));
    for (int l = 1; l <= lines; ++l) {
      write_bare_line(bare, doc, l, fmt::format("{}-{}", order, l), order,
                      fmt::format("P{}", 1 + (o * 7 + l) % kProducts));
    }
    for (int t = 1; t <= 2; ++t) {
      const std::string title = fmt::format("BT{:08d}{}", o, t);
      const std::string sequ = fmt::format("{:04d}", t);
      PQclear(bare.exec("title",
                        {title.c_str(), half.c_str(), doc.c_str(), sequ.c_str(), order.c_str()},
                        PGRES_COMMAND_OK));
      PQclear(bare.exec("movement", {title.c_str(), half.c_str()}, PGRES_COMMAND_OK));
      PQclear(bare.exec("day", {doc.c_str(), title.c_str()}, PGRES_COMMAND_OK));
    }
    bare.command("COMMIT");
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Order lines per hour over a run of 1,000 orders of 10 lines, one run per order as the
// invoicing screen starts them, against the same rows through prepared statements. The two go
// in turn, 50 orders at a time, the order swapped every turn, and the counters come from the
// medians of the turns, so that a machine whose load changes during the minute of the run
// slows both alike and its stalls fall outside the middle.
void BM_RunOverReleasedOrders(benchmark::State& state) {
  ui_test::TestHost host;
  const int orders = static_cast<int>(state.range(0));
  const int lines = static_cast<int>(state.range(1));
  constexpr int kTurn = 50;
  for (auto _ : state) {
    state.PauseTiming();
    const db::ConnectionParams params = prepared_database();
    bench_support::use_database(params);
    const std::vector<std::string> keys = released_orders(orders, lines, "001", "R");
    released_orders(orders, lines, "001", "B");
    Session().Connection().execute("ANALYZE");
    bench_support::BareConnection bare(params);
    prepare_order_statements(bare);
    state.ResumeTiming();
    const std::int64_t statements = Session().Connection().statements_run();
    std::vector<double> turns, bare_turns;  // seconds of each turn of kTurn orders
    bool ours_first = true;
    for (int first = 0; first < orders; first += kTurn) {
      const int last = std::min(orders, first + kTurn);
      for (int side = 0; side < 2; ++side) {
        if ((side == 0) == ours_first) {
          const auto t0 = Clock::now();
          for (int o = first; o < last; ++o) {
            if (!invoice_one(keys[static_cast<std::size_t>(o)]))
              state.SkipWithError("an order was not invoiced");
          }
          turns.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
        } else {
          bare_turns.push_back(bare_run_seconds(bare, first + 1, last, lines));
        }
      }
      ours_first = !ours_first;
    }
    const auto median = [](std::vector<double> v) {
      std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
      return v[v.size() / 2];
    };
    const double seconds = median(turns) / kTurn, bare_seconds = median(bare_turns) / kTurn;
    state.counters["statements_per_order"] =
        static_cast<double>((Session().Connection().statements_run() - statements) / orders);
    state.counters["lines_per_hour"] = lines / seconds * 3600.0;
    state.counters["bare_lines_per_hour"] = lines / bare_seconds * 3600.0;
    state.counters["ratio"] = seconds / bare_seconds;
    state.counters["ms_per_order"] = seconds * 1000;
  }
}
BENCHMARK(BM_RunOverReleasedOrders)->Args({1000, 10})->Iterations(1)->Unit(benchmark::kMillisecond);

// The document phase of a 200-item order against the same rows through prepared statements.
void BM_DocumentPhase200Items(benchmark::State& state) {
  ui_test::TestHost host;
  const db::ConnectionParams params = prepared_database();
  bench_support::use_database(params);
  double run_seconds = 0, bare_seconds = 0, recalc_seconds = 0;
  int n = 0;
  bench_support::BareConnection bare(params);
  bare.prepare("head",
               "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_cust_fkey,"
               " fiou_moty_fkey, fiou_clas_fkey, fiou_date, fiou_stat) VALUES ($1, '001', 'C1',"
               " 'VENDA', '5102', now(), '2')");
  prepare_line_statements(bare);
  for (auto _ : state) {
    const std::string tag = fmt::format("D{}-", n++);
    const std::vector<std::string> keys = released_orders(1, 200, "001", tag);
    // Receivables are left out: the order has no plan.
    Session().Connection().execute("DELETE FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1",
                                   {db::Value(keys.front())});
    // Statistics as the server's autovacuum keeps them for tables that grow.
    Session().Connection().execute("ANALYZE");
    // The totals' recalculation is timed apart: the bare statements write no totals.
    invoicing::InvoicingRun run;
    Clock::time_point totals_from{};
    run.before_totals = [&](const std::string&) { totals_from = Clock::now(); };
    run.before_receivables = [&](const std::string&) {
      recalc_seconds += std::chrono::duration<double>(Clock::now() - totals_from).count();
    };
    std::string made;
    std::vector<std::string> requests;
    bool more = false;
    auto t0 = Clock::now();
    if (!run.Faturar({keys.front()}, made, true, requests, more)) {
      for (const std::string& t : host.dialog_texts()) fprintf(stderr, "%s\n", t.c_str());
      state.SkipWithError("the order was not invoiced");
    }
    run_seconds += std::chrono::duration<double>(Clock::now() - t0).count();

    const std::vector<std::string> bare_keys = released_orders(1, 200, "001", "B" + tag);
    const std::string doc = "BARE" + tag;
    t0 = Clock::now();
    bare.command("BEGIN");
    PQclear(bare.exec("head", {doc.c_str()}, PGRES_COMMAND_OK));
    for (int i = 1; i <= 200; ++i) {
      write_bare_line(bare, doc, i, fmt::format("{}{}-{}", "B" + tag, 1, i), bare_keys[0],
                      fmt::format("P{}", 1 + (7 + i) % kProducts));
    }
    bare.command("COMMIT");
    bare_seconds += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  state.counters["run_ms"] = (run_seconds - recalc_seconds) * 1000 / n;
  state.counters["recalc_ms"] = recalc_seconds * 1000 / n;
  state.counters["bare_ms"] = bare_seconds * 1000 / n;
  state.counters["ratio"] = (run_seconds - recalc_seconds) / bare_seconds;
}
BENCHMARK(BM_DocumentPhase200Items)->Iterations(5)->Unit(benchmark::kMillisecond);

// The next item key and NSU with `rows` rows stored; each read inside a transaction rolled back.
double key_reads_ms(long rows) {
  const db::ConnectionParams params = prepared_database();
  bench_support::use_database(params);
  db::Connection& conn = Session().Connection();
  conn.execute("DELETE FROM Fiscal_Document_Out_Item");
  conn.execute("DELETE FROM Fiscal_Document_Out");
  conn.execute(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_nsu) SELECT 'K' || n, n FROM"
      " generate_series(1, $1::int) n",
      {db::Value(rows)});
  conn.execute(
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey) SELECT '##' ||"
      " lpad(n::text, 32, '0'), 'K1' FROM generate_series(1, $1::int) n",
      {db::Value(rows)});
  conn.execute("ANALYZE Fiscal_Document_Out");
  conn.execute("ANALYZE Fiscal_Document_Out_Item");
  constexpr int kReads = 500;
  const auto t0 = Clock::now();
  for (int i = 0; i < kReads; ++i) {
    Marn_Generic::TransactionScope tx("bench");
    core::next_number(conn, {.table = "Fiscal_Document_Out_Item",
                             .column = "fiot_pkey",
                             .kind = core::NumberColumn::DigitText,
                             .key_prefix = "##"});
    fiscal::Cls_NotaFiscal::GetNSU();
    tx.rollback();
  }
  return std::chrono::duration<double>(Clock::now() - t0).count() * 1000 / kReads;
}

void BM_ItemKeyAndNsuReads(benchmark::State& state) {
  for (auto _ : state) {
    const double small = key_reads_ms(1000);
    const double large = key_reads_ms(1000000);
    state.counters["ms_1e3"] = small;
    state.counters["ms_1e6"] = large;
    state.counters["ratio"] = large / small;
  }
}
BENCHMARK(BM_ItemKeyAndNsuReads)->Iterations(1)->Unit(benchmark::kMillisecond);

// Runs `orders` orders of one branch in a child process; the parent waits for all children.
pid_t invoice_in_child(const db::ConnectionParams& params, const std::vector<std::string>& keys,
                       const std::string& branch) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  (void)Session().release_connection().release();  // the parent's socket, left alone
  Session().set_connection(std::make_unique<db::Connection>(params));
  Marn_Generic::ResetTransactionState();
  Session().BranchCode = branch;
  ui_test::TestHost host;
  bool ok = true;
  for (const std::string& k : keys) ok = invoice_one(k) && ok;
  _exit(ok ? 0 : 1);
}

double seconds_for(const db::ConnectionParams& params,
                   const std::vector<std::vector<std::string>>& per_child) {
  const auto t0 = Clock::now();
  std::vector<pid_t> children;
  for (std::size_t i = 0; i < per_child.size(); ++i) {
    children.push_back(invoice_in_child(params, per_child[i], fmt::format("00{}", i + 1)));
  }
  for (pid_t c : children) {
    int status = 0;
    waitpid(c, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  }
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void BM_TwoBranchesAtOnce(benchmark::State& state) {
  constexpr int kOrders = 40;
  for (auto _ : state) {
    const db::ConnectionParams params = prepared_database();
    // Each branch sells its own half of the products.
    const auto one = released_orders(kOrders, kLines, "001", "S", 0, kProducts / 2);
    const auto a = released_orders(kOrders, kLines, "001", "A", 0, kProducts / 2);
    const auto b = released_orders(kOrders, kLines, "002", "B", kProducts / 2, kProducts / 2);
    const double single = seconds_for(params, {one});
    const double both = seconds_for(params, {a, b});
    if (single < 0 || both < 0) state.SkipWithError("an order was not invoiced");
    // Throughput of two at once over that of one: twice the orders in `both` seconds.
    state.counters["ratio"] = (2 * kOrders / both) / (kOrders / single);
  }
}
BENCHMARK(BM_TwoBranchesAtOnce)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
