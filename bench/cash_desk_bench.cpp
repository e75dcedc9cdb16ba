// The cash desk's goals, each against a bare libpq baseline in the same run:
// - rebuilding the summary of a shift with 2,000 movements on its cash account (receipts of
//   receivables among them) within 2x of the same DELETE and INSERT ... SELECT prepared once
//   through libpq in one transaction;
// - loading the cash closing screen of that account (its statement and day summary): p95
//   reported;
// - the maintenance console's invoice list of a day with 2,000 sale invoices (their first
//   sales order and rebated receivables, and the grid) within 1.5x of the same LATERAL SELECT
//   through libpq; p95 under 1 s;
// - the exchange's return document of 20 returned rows (header, extension row, 20 items with
//   their stock entries and lots, the taxes) against the rows it writes inserted by statements
//   prepared once through libpq in one transaction; p95 under 2 s;
// - the search of the sold document by a serial among 20,000 lot rows within 2x of the same
//   statement through libpq; p95 under 200 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/cash_desk/Cls_CashDesk.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "sales/counter_sale/cash_desk/console_store.h"
#include "sales/counter_sale/exchange_store.h"
#include "sales/screens/counter_sale/cash_desk/frmCloseCash.h"
#include "sales/screens/counter_sale/cash_desk/frmManutencao_Caixa.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao_Troca.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"

namespace {

using bench_support::ms_since;

// Times cash desk and exchange operations of the program beside the same database work sent
// straight through libpq, on one database seeded in the process. The base fixture creates that
// database and signs in, and the exchange fixture adds a sale, its stock and its lots on top; a
// flag on each makes later calls return at once, so a case can run alone or after others. What a
// case commits stays for the cases after it. Comparisons hand one callable or statement per side
// to the bench_support helpers, while the closing screen is timed on its own.
db::ConnectionParams g_params;
bool g_ready = false;

void fixture() {
  if (g_ready) return;
  // Kept in a global because the bare connections opened later must reach the same database as the
  // session.
  g_params = bench_support::new_database();
  bench_support::use_database(g_params);
  bench_support::sign_in();
  // Movements run one second apart from 59 minutes ago, inside a shift opened an hour ago. Receipt
  // Rn points at movement M(2n), so R5 belongs to M10: the 1,000 even movements carry a receipt
  // and the 1,000 odd ones none. Invoices are 20 seconds apart from midnight, so the last falls at
  // 11:06:40 and the 2,000 share one day.
  Session().Connection().execute_script(
      "INSERT INTO CashDesk_Account_Specific (csac_comp_name, csac_desc, csac_bacc_fkey) VALUES"
      " ('BENCH', 'Caixa', 'CAIXA');"
      "INSERT INTO Bank_Account (bacc_pkey, bacc_code) VALUES ('CAIXA', 'CX');"
      "INSERT INTO Cash_Desk (cade_pkey, cade_comp_name, cade_star_time, cade_end__time,"
      " cade_bacc_fkey) VALUES ('S1', 'BENCH', now() - interval '1 hour', NULL, 'CAIXA');"
      "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_data_refe, bamo_valu,"
      " bamo_conc, bamo_sequ_refe, bamo_acpa_fkey) SELECT 'M' || n, 'CAIXA', now() - interval"
      " '59 minutes' + n * interval '1 second', CASE WHEN n % 10 = 0 THEN -5 ELSE 10 END, 1, n,"
      " '001' FROM generate_series(1, 2000) n;"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_acpa_fkey, tore_crca_fkey) SELECT 'T' || n,"
      " '002', 'VISA' FROM generate_series(1, 1000) n;"
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_bamo_fkey, remo_tore_fkey) SELECT"
      " 'R' || n, 'M' || (n * 2), 'T' || n FROM generate_series(1, 1000) n;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_venda) VALUES ('01VEND', 1);"
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001001', 'ANA');"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_cust_desc,"
      " fiou_valu, fiou_site, fiou_stat, fiou_moty_fkey) SELECT 'F' || n, lpad(n::text, 9, '0'),"
      " date_trunc('day', now()) + n * interval '20 second', 'Cliente ' || n, 100 + n, '001', '4',"
      " '01VEND' FROM generate_series(1, 2000) n;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_sell_fkey) SELECT 'V' || n,"
      " 'PVB' || lpad(n::text, 7, '0'), '01001001' FROM generate_series(1, 2000) n;"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey) SELECT 'F' ||"
      " n, 'V' || n FROM generate_series(1, 2000) n;"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_valu, tore_rebate_percentual)"
      " SELECT 'TF' || n || '-' || k, 'F' || n, 50, 2 FROM generate_series(1, 2000) n,"
      " generate_series(1, 2) k;"
      "ANALYZE");
  // Set after the script, so a script that throws does not leave the fixture marked as ready.
  g_ready = true;
}

// The same rebuild as one DELETE and one INSERT ... SELECT, prepared once.
constexpr const char* kBareInsert =
    "INSERT INTO Cashdesk_Resume (csdrs_cade_fkey, csdrs_data, csdrs_site, csdrs_suprimento,"
    " csdrs_sangria, csdrs_acpa_fkey, csdrs_crca_fkey, csdrs_valor) SELECT c.cade_pkey,"
    " b.bamo_data_refe, $2, r.remo_bamo_fkey IS NULL AND b.bamo_valu > 0, r.remo_bamo_fkey IS"
    " NULL AND b.bamo_valu <= 0, COALESCE(t.tore_acpa_fkey, b.bamo_acpa_fkey), t.tore_crca_fkey,"
    " b.bamo_valu FROM Cash_Desk c JOIN Bank_Account_Moviment b ON b.bamo_bacc_fkey ="
    " c.cade_bacc_fkey AND b.bamo_data_refe >= c.cade_star_time AND b.bamo_data_refe <"
    " date_trunc('day', c.cade_star_time) + interval '1 day' LEFT JOIN Account_ToReceive_Moviment"
    " r ON r.remo_bamo_fkey = b.bamo_pkey LEFT JOIN Account_ToReceive t ON t.tore_pkey ="
    " r.remo_tore_fkey WHERE c.cade_pkey = $1";

// Both sides clear the rows of shift S1 before writing them, so turns can follow one another
// without piling rows up. Preparing the two bare statements stays outside the timing.
void BM_CashDesk_Summary2000(benchmark::State& state) {
  fixture();
  bench_support::BareConnection bare(g_params);
  bare.prepare("del", "DELETE FROM Cashdesk_Resume WHERE csdrs_cade_fkey = $1");
  bare.prepare("ins", kBareInsert);
  sales::cash_desk::Cls_CashDesk desk;
  bench_support::measure_against_bare(
      state, [&] { desk.Gerar_Resumo("S1"); },
      [&] {
        // The bare callable returns its own milliseconds, here from BEGIN to COMMIT. The commit
        // also ends its row locks, which would otherwise block the program's next delete of the
        // same rows on another connection.
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        PQclear(bare.exec("del", {"S1"}, PGRES_COMMAND_OK));
        PQclear(bare.exec("ins", {"S1", "001"}, PGRES_COMMAND_OK));
        bare.command("COMMIT");
        return ms_since(t0);
      });
  // Counts what the last side to run left behind. In the bare statement a movement meets at most
  // one receipt and one title, so the left joins do not multiply the 2,000 movements.
  db::Recordset rs = Session().Connection().open(
      "SELECT count(*) FROM Cashdesk_Resume WHERE csdrs_cade_fkey = 'S1'");
  state.counters["rows"] = rs.Fields(0).Value().to_double();
}
// A fixed count keeps the library from calling the function again with growing iteration counts
// until enough time has passed.
BENCHMARK(BM_CashDesk_Summary2000)->Unit(benchmark::kMillisecond)->Iterations(20);

// Each pass times the whole opening of the screen: dropping the form of the pass before, getting a
// new one, loading it and reading its row count.
void BM_CashDesk_ClosingScreen(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::Percentile p95;
  int rows = 0;
  for (auto _ : state) {
    p95.start();
    // Without this, get could hand back the form already loaded by the previous pass, and the
    // timing would no longer cover a fresh opening.
    Forms().unload<sales::cash_desk::frmCloseCash>();
    sales::cash_desk::frmCloseCash& f = Forms().get<sales::cash_desk::frmCloseCash>();
    f.Load();
    rows = f.flgMovi.ItemCount();
    p95.stop();
  }
  // The row count was copied to a local, so the form can go before the counter is set, while the
  // test host still exists.
  Forms().unload<sales::cash_desk::frmCloseCash>();
  state.counters["statement_rows"] = rows;
  p95.report(state);
}
BENCHMARK(BM_CashDesk_ClosingScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// Opens the console once and times only the refresh set off by the click on the cash desk list.
// Loading the form, choosing the desk and switching the tab happen before the measurement.
void BM_CashDesk_Console2000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  sales::cash_desk::frmManutencao_Caixa& f = Forms().get<sales::cash_desk::frmManutencao_Caixa>();
  f.Load();
  f.cboCaixa.SetListIndex(0);
  f.tabManutencao_Caixa.SetTab(sales::cash_desk::frmManutencao_Caixa::kFaturamento);
  // The period is read from the loaded form, so the bare statement asks for the same interval as
  // the screen, passed as text to the second.
  const vb::DateTime from = f.period_from(), to = f.period_to();
  bench_support::measure_against_statement(
      state, g_params, sales::cash_desk::console_invoices_sql(),
      {db::Value("001"), db::Value(vb::Format(from, "yyyy-MM-dd HH:mm:ss")),
       db::Value(vb::Format(to, "yyyy-MM-dd HH:mm:ss")), db::Value("")},
      [&] { f.cboCaixa_Click(); });
  // Must come before the unload, since the records belong to the form.
  state.counters["rows"] = f.rptFaturamento.Records().Count();
  Forms().unload<sales::cash_desk::frmManutencao_Caixa>();
}
BENCHMARK(BM_CashDesk_Console2000)->Unit(benchmark::kMillisecond)->Iterations(10);

// A sale of 20 products, each with one lot row, and 20,000 lot rows of other serials.
bool g_exchange_ready = false;
// Runs the base fixture first because it needs the session's connection and the base tables' rows.
// Lot posting is installed before the stock engine posts, as the lot rows updated further down
// come from those postings.
void exchange_fixture() {
  fixture();
  if (g_exchange_ready) return;
  stock::install_lot_posting();
  Session().BranchState = "SP";
  db::Connection& conn = Session().Connection();
  // The sale holds 20 items of quantity 1 at 10, which gives its value of 200. The series is
  // upserted because a row with key 1 may already exist. The 20,000 extra lots use product X and
  // serials OTHER1 onwards, so they enlarge the table without matching a serial such as SN7.
  conn.execute_script(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_stat, cust_coun) VALUES"
      " ('01000123', '000123', 'Cliente', 'SP', 'BRASIL');"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Loja');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) SELECT 'P' || n,"
      " '789' || n, 'Produto ' || n, 'UN' FROM generate_series(1, 20) n;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
      " moty_stock_negative) VALUES ('01IN', 'Compra', 'E', 1, 1), ('01OUT', 'Venda', 'S', 1, 1);"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_stat,"
      " moty_gera_nota, moty_devo, moty_movi_esto, moty_cfop_code) VALUES ('01DEVO', 'DEVO',"
      " 'Devolução', 'E', 0, 1, 1, 1, '1202');"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_modelo, seri_inativo, seri_default)"
      " VALUES ('1', 'NFE', '55', 0, 1) ON CONFLICT (seri_pkey) DO UPDATE SET seri_modelo = '55',"
      " seri_inativo = 0, seri_default = 1;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_site, fiou_seri, fiou_docu_numb,"
      " fiou_cust_fkey, fiou_cust_desc, fiou_valu, fiou_stat, fiou_date) VALUES ('SALE1', '001',"
      " '1', '0000000123', '01000123', 'Cliente', 200, '4', now() - interval '2 day');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
      " fiot_unit_pric, fiot_sequ) SELECT 'I' || n, 'SALE1', 'P' || n, 1, 10, lpad(n::text, 4,"
      " '0') FROM generate_series(1, 20) n;"
      "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo, klot_data,"
      " klot_qtde) SELECT 'X', 'OTHER' || n, 'S', now() - n * interval '1 minute', 1 FROM"
      " generate_series(1, 20000) n");
  stock::Cls_Stock engine;
  for (int n = 1; n <= 20; ++n) {
    for (const char* type : {"01IN", "01OUT"}) {
      stock::StockMovement m;
      m.dData_Movimento = vb::DateAdd("d", type[2] == 'I' ? -3 : -2, vb::Now());
      m.sMovimentType = type;
      m.sProd_Pkey = "P" + std::to_string(n);
      m.dQtdeRef = 1;
      m.dCusto = vb::Currency::from_units(6);
      m.sAlmx_Pkey = "W1";
      m.sLote = "SN" + std::to_string(n);
      if (type[2] == 'O') m.sFiou_Pkey = "SALE1";
      engine.Make_Moviment_New(m);
      // Ties the exit's lot row to the sold item, for example SN7 to I7. It can only be done here,
      // once the engine has posted the movement and put the stock entry's key in sKardPkey.
      if (type[2] == 'O')
        conn.execute("UPDATE Kardex_Lote SET klot_fiot_fkey = $1 WHERE klot_kard_fkey = $2::bigint",
                     {db::Value("I" + std::to_string(n)), db::Value(m.sKardPkey)});
    }
  }
  // The base fixture's ANALYZE ran before these rows existed; without this one the planner would
  // lack statistics for the 20,000 lots.
  conn.execute("ANALYZE");
  g_exchange_ready = true;
}

// The rows one issue writes, inserted by prepared statements.
constexpr const char* kBareHeader =
    "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_ente, fiou_site, fiou_seri, fiou_cust_fkey,"
    " fiou_moty_fkey, fiou_date, fiou_valu, fiou_stat, fiou_devo_fiou_fkey) VALUES ($1, '01',"
    " '001', '9', '01000123', '01DEVO', now(), 200, '2', 'SALE1')";
// Takes the same document key as the header, so one key ties the two rows together.
constexpr const char* kBareExtension =
    "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_regi_date, fiex_cust_retira)"
    " VALUES ($1, now(), 1)";
// Returns the generated key, which the lot and the item rows both store, so this insert has to
// come before them.
constexpr const char* kBareKardex =
    "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_tipo, kard_qtde, kard_custo,"
    " kard_fiou_fkey, kard_data) VALUES ($1, 'W1', 'E', 1, 6, $2, now()) RETURNING kard_pkey";
// The stock entry's key arrives as text and is cast to bigint; the document key is the third
// parameter.
constexpr const char* kBareLot =
    "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo, klot_data,"
    " klot_qtde, klot_fiou_fkey, klot_kard_fkey) VALUES ($1, $2, 'E', now(), 1, $3, $4::bigint)";
// The last two parameters are the stock entry's key and the sold item being returned. With the
// header and the extension, a bare issue comes to 2 + 20 x 3 = 62 rows.
constexpr const char* kBareItem =
    "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
    " fiot_unit_pric, fiot_sequ, fiot_kard_fkey, fiot_devo_fiot_fkey) VALUES ($1, $2, $3, 1, 10,"
    " $4, $5, $6)";

// The two callables depend on each other: the program's side saves a screen that is already filled
// in, and the bare side, after its own timing, cancels that return and fills in the next screen.
// They must therefore run in turn, the program first.
void BM_Exchange_Issue20(benchmark::State& state) {
  exchange_fixture();
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  bare.prepare("head", kBareHeader);
  bare.prepare("ext", kBareExtension);
  bare.prepare("kard", kBareKardex);
  bare.prepare("lot", kBareLot);
  bare.prepare("item", kBareItem);
  using Troca = sales::counter_sale::frmPedVenda_Balcao_Troca;
  // Gives each bare document its own key: BARE1, BARE2 and so on.
  int run = 0;
  // Carries the key of the last return from the program's side to the bare side, which cancels it,
  // and to the final count.
  std::string issued;
  // The screen with the sale found and every row returned, made ready outside the timing.
  const auto prepare = [&] {
    // Starts from a new form, so no edits or found sale remain from the return just saved.
    Forms().unload<Troca>();
    Troca& t = Forms().get<Troca>();
    t.Filial = "001";
    t.Load();
    t.Show();
    t.txtSaida_Docu_Numb.SetText("123");
    t.cmdBuscar_Nossa_Click();
    // Marks each found row as returned through the grid's user edit, as if typed; 1 is the full
    // quantity sold on each item.
    for (int r = 0; r < t.rptItens.Records().Count(); ++r)
      t.rptItens.user_edit(t.rptItens.Rows().Row(r), *t.rptItens.Columns().Find(Troca::kDevolvido),
                           "1");
  };
  // Readies the screen for the first program turn; later ones are readied at the end of the bare
  // side.
  prepare();
  bench_support::measure_against_bare(
      state,
      [&] {
        // Fetched anew each turn because the preparation unloads the form, which would leave an
        // older reference dangling.
        Troca& t = Forms().get<Troca>();
        t.VoqSave();
        // Read now, since the next preparation discards the form that holds the key.
        issued = t.Devolucao_Fiou_Pkey();
      },
      [&] {
        const std::string key = "BARE" + std::to_string(++run);
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        PQclear(bare.exec("head", {key.c_str()}, PGRES_COMMAND_OK));
        PQclear(bare.exec("ext", {key.c_str()}, PGRES_COMMAND_OK));
        for (int n = 1; n <= 20; ++n) {
          // For n = 7 in the first run: product P7, serial SN7, item BARE1-7, sold item I7 and
          // sequence 0007.
          const std::string product = "P" + std::to_string(n), lot = "SN" + std::to_string(n),
                            item = key + "-" + std::to_string(n), sold = "I" + std::to_string(n),
                            sequ = fmt::format("{:04d}", n);
          PGresult* k = bare.exec("kard", {product.c_str(), key.c_str()}, PGRES_TUPLES_OK);
          // Copied before PQclear, because PQgetvalue points into memory that the result owns.
          const std::string kard = PQgetvalue(k, 0, 0);
          PQclear(k);
          PQclear(bare.exec("lot", {product.c_str(), lot.c_str(), key.c_str(), kard.c_str()},
                            PGRES_COMMAND_OK));
          PQclear(bare.exec("item",
                            {item.c_str(), key.c_str(), product.c_str(), sequ.c_str(), kard.c_str(),
                             sold.c_str()},
                            PGRES_COMMAND_OK));
        }
        // Leaves no bare return standing against the sale, so the program's next turn does not
        // find its items already returned. The rollback is within the timed span.
        bare.command("ROLLBACK");
        // Taken before the cancellation and the new screen, so neither counts as bare time.
        const double ms = ms_since(t0);
        // The next run returns the same rows again: this return is cancelled.
        Session().Connection().execute(
            "UPDATE Fiscal_Document_Out SET fiou_stat = '6' WHERE fiou_pkey = $1",
            {db::Value(issued)});
        // Has to follow the cancellation, because it searches for the sale again and marks its
        // rows as returned.
        prepare();
        return ms;
      });
  // Cancelling changes only the header's status, so the items of the last return are still there
  // to count.
  state.counters["items"] =
      std::stod(Session()
                    .Connection()
                    .open("SELECT count(*) FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1",
                          {db::Value(issued)})
                    .Fields(0)
                    .Value()
                    .text_or_empty());
  Forms().unload<Troca>();
}
BENCHMARK(BM_Exchange_Issue20)->Unit(benchmark::kMillisecond)->Iterations(10);

// Looks up SN7, which the fixture sold on item I7. Both sides use the statement text from the same
// function, so the ratio shows what the program adds around the query. The result is dropped, as
// only the time matters.
void BM_Exchange_SerialSearch(benchmark::State& state) {
  exchange_fixture();
  bench_support::measure_against_statement(
      state, g_params, sales::counter_sale::exchange::sold_by_serial_sql(),
      {db::Value("SN7"), db::Value("001")},
      [] { sales::counter_sale::exchange::find_by_serial("SN7", "001"); });
}
BENCHMARK(BM_Exchange_SerialSearch)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

// Supplies main and runs the registered cases. A command-line filter can pick a single case, which
// is why each one calls its fixture itself.
BENCHMARK_MAIN();
