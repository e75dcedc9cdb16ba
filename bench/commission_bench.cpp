// The sales commissions against the same work through statements prepared in libpq, in the
// same run (counters "ratio", "p95_ms"):
// - the commission on invoicing of 50,000 items (goal 1.5x the bare INSERT ... SELECT, p95
//   under 5 s);
// - the commission on receipts by item, 2,000 invoices of 10 items (2x the same statements
//   prepared in one transaction, p95 under 10 s);
// - the review grid of 20,000 commission lines (p95 under 1 s);
// - the official release of 1,000 titles (2x a prepared INSERT and UPDATE a title in one
//   transaction, p95 under 3 s);
// - the family rate table's rates of 10,000 items (2x the prepared statements a item);
// - a rate edit of one line among 10,000 (p95 under 100 ms).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/commissions/advance_release_store.h"
#include "finance/commissions/invoice_commission_store.h"
#include "finance/commissions/receipt_commission_run.h"
#include "finance/screens/commissions/frmSeller_Comission_Account_New.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

// Times the commission stores and the review form against bare SQL over one seeded database. Every
// benchmark first calls fixture(), which fills the database once and selects it on each call, then
// opens a bare connection or hands g_params to the statement helper. The cases share tables but
// are kept apart by their data: invoices B, R and E differ in sales type, E also in period, and
// commission lines carry a workstation name (BENCH, BARE, GRADE, EDIT). Some cases commit, so a
// new one needs a name, key range or period of its own.
constexpr int kInvoiceItems = 50000;
constexpr int kItemInvoices = 2000;
constexpr int kGridLines = 20000;
// Releases go to titles T1, T2 and so on, of which the fixture creates one for each R invoice, so
// this can't exceed kItemInvoices.
constexpr int kReleaseTitles = 1000;
// Spread over kRateItems / 10 = 1,000 documents of ten items. BM_RateEdit writes that 1,000 as a
// literal, so the two change together.
constexpr int kRateItems = 10000;

db::ConnectionParams g_params;
bool g_ready = false;

void fixture() {
  if (!g_ready) {
    g_params = bench_support::finance_database();
    // The script passes through fmt::format, so a literal brace in the SQL has to be doubled.
    // Statement order matters: the first item INSERT gives ten items to whatever documents exist
    // by then, 5,000 B and 2,000 R, or 70,000 items. The E documents come after it because they
    // get their own items, with discounts, under keys of the same pattern. Each item is 1 x 100,
    // so an invoice totals 1000.
    Session().Connection().execute_script(fmt::format(
        "{0}"
        "UPDATE Moviment_Finance_Type SET mofi_comissionado = 1, mofi_comissionado_tipo = 'C'"
        " WHERE mofi_pkey = '010002';"
        "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
        " mofi_valo_liquid, mofi_valo_acresc, mofi_valo_descon, mofi_quit, mofi_estorno,"
        " mofi_liberacao_comissao) VALUES ('010009', '0009', 'LIBERAÇÃO', 0, 0, 0, 0, false, 0,"
        " 1);"
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_rate) VALUES ('010010000001', 'ANA', 5);"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_sell_fkey) SELECT '01' ||"
        " lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'CLIENTE ' || n, '010010000001' FROM"
        " generate_series(1, 200) n;"
        "INSERT INTO Moviment_Type (moty_pkey, moty_venda, moty_ipi_base_icms) VALUES ('01V001',"
        " 1, 1), ('01V002', 1, 1);"
        "INSERT INTO Product (prod_pkey) VALUES ('01P1');"
        // Invoices B1.. of 10 items for the invoicing run, R1.. of 10 items, one receivable
        // and one settlement each, for the receipts run.
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_date, fiou_prod_valu, fiou_serv_valu,"
        " fiou_valu, fiou_sell_fkey, fiou_moty_fkey, fiou_seri, fiou_cust_fkey, fiou_stat)"
        " SELECT p || n, '2026-03-10', 1000, 0, 1000, '010010000001', '01V00' || CASE p WHEN 'B'"
        " THEN '1' ELSE '2' END, '1', '01' ||"
        " lpad((n % 200 + 1)::text, 6, '0'), '1' FROM generate_series(1, {1}) n, (VALUES ('B'),"
        " ('R')) v(p) WHERE p = 'B' OR n <= {2};"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_qty, fiot_unit_pric,"
        " fiot_sell1_comi, fiot_sell2_comi, fiot_prod_fkey, fiot_comi_base_perc, fiot_tax1_rate,"
        " fiot_tax1_redu, fiot_tax2_rate) SELECT fiou_pkey || '-' || i, fiou_pkey, 1, 100, 5, 0,"
        " '01P1', 100, 18, 0, 10 FROM Fiscal_Document_Out, generate_series(1, 10) i;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_docu_numb, tore_cust_fkey, tore_fiou_fkey,"
        " tore_due__date, tore_prin_date, tore_valu, tore_valu_liqu, tore_paid_valu) SELECT 'T'"
        " || n, 'T' || n, '01' || lpad((n % 200 + 1)::text, 6, '0'), 'R' || n, '2026-03-20',"
        " '2026-03-01', 1000, 0, 1000 FROM generate_series(1, {2}) n;"
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey,"
        " remo_mofi_desc, remo_valu, remo_movi_date, remo_regi_date, remo_simulacao_comissao)"
        " SELECT 'T' || n || '-1', 'T' || n, '010002', 'QUITAÇÃO', 1000, '2026-03-15',"
        " '2026-03-15', 0 FROM generate_series(1, {2}) n;"
        "INSERT INTO Account_Comission (acom_pkey, acom_tore_fkey, acom_docu_numb, acom_cust_desc,"
        " acom_data_quit, acom_tipo, acom_mofi_desc, acom_sell_fkey, acom_base_comi,"
        " acom_aliq_comi, acom_valo_comi, acom_comp_name) SELECT 'G' || n, 'T1', 'T1', 'CLIENTE',"
        " '2026-03-15', 'C', 'QUITAÇÃO', '010010000001', 100, 5, 5, 'GRADE' FROM"
        " generate_series(1, {3}) n;"
        // Documents E1.. of 10 items of one product family, in a period of their own.
        "INSERT INTO Moviment_Type (moty_pkey, moty_venda) VALUES ('01V003', 1);"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal1_code) VALUES ('F3', '07');"
        "INSERT INTO Product (prod_pkey, prod_fal3_fkey) VALUES ('01P2', 'F3');"
        "INSERT INTO QIX_FamilyL1_Tabela_Comissao (fal1c_fal1_fkey, fal1c_prazo_medio,"
        " fal1c_desconto_maximo, fal1c_aliquota_comissao) SELECT '0107', 30 * t, 5 * d, t + d"
        " FROM generate_series(1, 4) t, generate_series(1, 4) d;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_date, fiou_prod_valu, fiou_serv_valu,"
        " fiou_valu, fiou_sell_fkey, fiou_moty_fkey, fiou_seri, fiou_cust_fkey, fiou_stat) SELECT"
        " 'E' || n, '2027-01-10', 1000, 0, 1000, '010010000001', '01V003', '1', '01000001', '1'"
        " FROM generate_series(1, {4}) n;"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_qty, fiot_unit_pric,"
        " fiot_sell1_comi, fiot_prod_fkey, fiot_disc_perc) SELECT fiou_pkey || '-' || i,"
        " fiou_pkey, 1, 100, 0, '01P2', i FROM Fiscal_Document_Out, generate_series(1, 10) i"
        " WHERE fiou_moty_fkey = '01V003';"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_prin_date, tore_due__date,"
        " tore_valu) SELECT 'ET' || n, 'E' || n, '2027-01-10', '2027-02-10', 1000 FROM"
        " generate_series(1, {4}) n;"
        "ANALYZE;",
        bench_support::kIssueAndSettlementTypes, kInvoiceItems / 10, kItemInvoices, kGridLines,
        kRateItems / 10));
    // Set last, so that a seeding that throws isn't taken for a finished one.
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

// Returns the wall time of f in milliseconds. The bare halves put BEGIN and COMMIT or ROLLBACK
// inside f, so the cost of ending the transaction is counted too.
double timed(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return bench_support::ms_since(t0);
}

void BM_InvoiceCommissionRun(benchmark::State& state) {
  fixture();
  // The period takes in its last day: 31 March here corresponds to fiou_date < '2026-04-01' in the
  // bare query. Sales type 01V001 leaves out the R invoices, which have the same date.
  finance::commissions::InvoiceRun run;
  run.sales_types = {"01V001"};
  run.from = vb::DateTime::from_parts(2026, 3, 1);
  run.to = vb::DateTime::from_parts(2026, 3, 31);
  run.rates = finance::commissions::InvoiceRateSource::Item;
  run.workstation = "BENCH";
  // Prepared statement names belong to one connection, and this one is local to the benchmark, so
  // other benchmarks can use names such as insert or items for different SQL.
  bench_support::BareConnection bare(g_params);
  bare.prepare("delete", "DELETE FROM Fiscal_Document_Out_Comission WHERE fico_comp_name = $1");
  // The inner joins match each B item once, giving 5,000 x 10 = 50,000 rows; a seed change that
  // leaves a product, customer, seller or type unmatched would drop rows without an error. The
  // seller comes from the customer, not the document. For 1 x 100 at rate 5 the commission is 100
  // x (5 / 100.0) = 5, and the 100.0 keeps an integer rate from dividing to 0.
  bare.prepare(
      "insert",
      "INSERT INTO Fiscal_Document_Out_Comission (fico_pkey, fico_fiot_fkey,"
      " fico_fiot_prod_bar__code, fico_fiot_prod_desc, fico_fiot_prod_unit, fico_fiot_qty,"
      " fico_fiot_unit_pric, fico_fiou_fkey, fico_fiou_date, fico_docu_numb, fico_cust_fkey,"
      " fico_cust_desc, fico_tipo, fico_sell_fkey, fico_base_comi, fico_aliq_comi,"
      " fico_valo_comi, fico_comp_name, fico_fiou_valu) SELECT NEWID(), i.fiot_pkey,"
      " i.fiot_prod_bar__code, i.fiot_prod_desc, i.fiot_prod_unit, i.fiot_qty, i.fiot_unit_pric,"
      " d.fiou_pkey, d.fiou_date, d.fiou_docu_numb, d.fiou_cust_fkey, c.cust_desc, 'C',"
      " c.cust_sell_fkey, i.fiot_qty * i.fiot_unit_pric, i.fiot_sell1_comi, i.fiot_qty *"
      " i.fiot_unit_pric * (i.fiot_sell1_comi / 100.0), $1, d.fiou_valu FROM"
      " Fiscal_Document_Out_Item i JOIN Fiscal_Document_Out d ON i.fiot_fiou_fkey = d.fiou_pkey"
      " JOIN Product p ON i.fiot_prod_fkey = p.prod_pkey JOIN Customer c ON d.fiou_cust_fkey ="
      " c.cust_pkey JOIN Seller s ON c.cust_sell_fkey = s.sell_pkey JOIN Moviment_Type m ON"
      " d.fiou_moty_fkey = m.moty_pkey WHERE d.fiou_moty_fkey = '01V001' AND d.fiou_date >="
      " '2026-03-01' AND d.fiou_date < '2026-04-01' AND d.fiou_stat NOT IN ('6', '2')");
  bench_support::measure_against_bare(
      state, [&] { finance::commissions::run_invoice_commission(run); },
      [&] {
        return timed([&] {
          bare.command("BEGIN");
          // Removes the 50,000 rows that the previous pass committed, so that lines are replaced
          // instead of piling up; the first pass finds none. The name BARE keeps them apart from
          // the measured run's BENCH lines.
          PQclear(bare.exec("delete", {"BARE"}, PGRES_COMMAND_OK));
          PQclear(bare.exec("insert", {"BARE"}, PGRES_COMMAND_OK));
          bare.command("COMMIT");
        });
      });
}
BENCHMARK(BM_InvoiceCommissionRun)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReceiptItemRun(benchmark::State& state) {
  fixture();
  finance::commissions::ReceiptRun run;
  run.mode = finance::commissions::ReceiptMode::Item;
  run.finance_types = {"010002"};
  run.from = vb::DateTime::from_parts(2026, 3, 1);
  run.to = vb::DateTime::from_parts(2026, 3, 31);
  run.workstation = "BENCH";
  run.database_upper = "EMPRESA";
  bench_support::BareConnection bare(g_params);
  bare.prepare("d1", "DELETE FROM Account_Comission_Item_New WHERE acin_comp_name = $1");
  bare.prepare("d2", "DELETE FROM Account_Comission_Item WHERE acci_comp_name = $1");
  bare.prepare("d3", "DELETE FROM Account_Comission WHERE acom_comp_name = $1");
  // The joins give one row for each settlement, so without DISTINCT an invoice paid in two parts
  // within the period would come back twice.
  bare.prepare("invoices",
               "SELECT DISTINCT fiou_pkey, fiou_date, fiou_prod_valu + fiou_serv_valu,"
               " fiou_sell_fkey, fiou_sell2_fkey, moty_ipi_base_icms, fiou_cust_fkey FROM"
               " Fiscal_Document_Out JOIN Account_ToReceive ON fiou_pkey = tore_fiou_fkey JOIN"
               " Account_ToReceive_Moviment ON tore_pkey = remo_tore_fkey JOIN Moviment_Type ON"
               " fiou_moty_fkey = moty_pkey WHERE remo_mofi_fkey = '010002' AND remo_movi_date >="
               " '2026-03-01' AND remo_movi_date < '2026-04-01' AND moty_venda = 1 ORDER BY"
               " fiou_pkey");
  bare.prepare("paid",
               "SELECT tore_fiou_fkey, SUM(remo_valu) FROM Account_ToReceive_Moviment JOIN"
               " Account_ToReceive ON remo_tore_fkey = tore_pkey WHERE tore_fiou_fkey LIKE 'R%'"
               " AND remo_mofi_fkey = '010002' AND remo_movi_date >= '2026-03-01' AND"
               " remo_movi_date < '2026-04-01' GROUP BY tore_fiou_fkey");
  bare.prepare("items",
               "SELECT i.fiot_fiou_fkey, i.fiot_pkey, i.fiot_qty, i.fiot_unit_pric,"
               " i.fiot_sell1_comi, i.fiot_prod_fkey, i.fiot_comi_base_perc, i.fiot_tax1_rate,"
               " i.fiot_tax1_redu, i.fiot_tax2_rate FROM Fiscal_Document_Out_Item i JOIN"
               " Product p ON p.prod_pkey = i.fiot_prod_fkey WHERE i.fiot_fiou_fkey LIKE 'R%'"
               " ORDER BY 1, 2");
  // The database works out the amounts at a constant rate, 1 x 100 x 0.05 = 5 for an item, so no
  // item values are sent from the client. This statement and the next differ only in their table
  // and write 2,000 x 10 = 20,000 rows each.
  bare.prepare("net",
               "INSERT INTO Account_Comission_Item_New (acin_pkey, acin_fiou_fkey, acin_fiot_fkey,"
               " acin_valor_comissao, acin_comp_name) SELECT NEWID(), i.fiot_fiou_fkey,"
               " i.fiot_pkey, i.fiot_qty * i.fiot_unit_pric * 0.05, $1 FROM"
               " Fiscal_Document_Out_Item i WHERE i.fiot_fiou_fkey LIKE 'R%'");
  bare.prepare("gross",
               "INSERT INTO Account_Comission_Item (acci_pkey, acci_fiou_fkey, acci_fiot_fkey,"
               " acci_valor_comissao, acci_comp_name) SELECT NEWID(), i.fiot_fiou_fkey,"
               " i.fiot_pkey, i.fiot_qty * i.fiot_unit_pric * 0.05, $1 FROM"
               " Fiscal_Document_Out_Item i WHERE i.fiot_fiou_fkey LIKE 'R%'");
  bench_support::measure_against_bare(
      state, [&] { finance::commissions::Process_Item_Commission(run); },
      [&] {
        return timed([&] {
          bare.command("BEGIN");
          for (const char* d : {"d1", "d2", "d3"})
            PQclear(bare.exec(d, {"BARE"}, PGRES_COMMAND_OK));
          bare.exec_and_read("invoices", {});
          bare.exec_and_read("paid", {});
          bare.exec_and_read("paid", {});
          bare.exec_and_read("items", {});
          PQclear(bare.exec("net", {"BARE"}, PGRES_COMMAND_OK));
          PQclear(bare.exec("gross", {"BARE"}, PGRES_COMMAND_OK));
          bare.command("COMMIT");
        });
      });
}
BENCHMARK(BM_ReceiptItemRun)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ReviewGrid(benchmark::State& state) {
  fixture();
  // Declared before the form is touched so that it outlives it: the form is unloaded by the last
  // statement, the host goes at the closing brace.
  ui_test::TestHost host;
  // The grid lines were seeded under the workstation name GRADE, so the session takes that name
  // before the form loads.
  Session().Computer = "GRADE";
  // Drops an instance left by an earlier run, so that get starts from a fresh form. The reference
  // f must not be used after the matching unload at the end.
  Forms().unload<finance::commissions::frmSeller_Comission_Account_New>();
  auto& f = Forms().get<finance::commissions::frmSeller_Comission_Account_New>();
  f.Load();
  f.cboVendedor.AddItem("0000001 - ANA");
  f.cboVendedor.SetListIndex(0);
  bench_support::measure_against_statement(
      state, g_params,
      "SELECT acom_pkey, acom_tipo, acom_data_quit, acom_docu_numb, acom_cust_desc,"
      " acom_mofi_desc, acom_base_comi, acom_aliq_comi, acom_valo_comi FROM Account_Comission"
      " WHERE acom_sell_fkey = $1 AND acom_comp_name = $2 ORDER BY acom_data_quit, acom_pkey",
      {db::Value("010010000001"), db::Value("GRADE")}, [&] {
        // From the second pass on, index 0 is already selected. Going through -1 makes each pass a
        // real change of selection for the form to react to.
        f.cboLayout.SetListIndex(-1);
        f.cboLayout.SetListIndex(0);
      });
  Forms().unload<finance::commissions::frmSeller_Comission_Account_New>();
}
BENCHMARK(BM_ReviewGrid)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OfficialRelease(benchmark::State& state) {
  fixture();
  finance::commissions::SumTypes types{"010009", {}, {}};
  std::vector<finance::commissions::AdvanceRelease> releases;
  for (int n = 1; n <= kReleaseTitles; ++n)
    releases.push_back({fmt::format("T{}", n), *vb::Currency::parse("0.01")});
  bench_support::BareConnection bare(g_params);
  bare.prepare("insert",
               "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey,"
               " remo_valu, remo_movi_date, remo_regi_date) VALUES ($1 || '-b', $1, '010009',"
               " 0.01, now(), now())");
  // Adding 0 leaves the title's balance alone, yet PostgreSQL still writes a new row version, so
  // the cost of an update is there without its effect.
  bare.prepare("update",
               "UPDATE Account_ToReceive SET tore_valu_liqu = tore_valu_liqu + 0 WHERE tore_pkey"
               " = $1");
  std::vector<std::string> keys;
  for (int n = 1; n <= kReleaseTitles; ++n) keys.push_back(fmt::format("T{}", n));
  bench_support::measure_against_bare(
      state,
      [&] {
        std::string title;
        finance::commissions::apply_advance_releases(false, types, releases, title);
      },
      [&] {
        return timed([&] {
          bare.command("BEGIN");
          for (const std::string& k : keys) {
            PQclear(bare.exec("insert", {k.c_str()}, PGRES_COMMAND_OK));
            PQclear(bare.exec("update", {k.c_str()}, PGRES_COMMAND_OK));
          }
          // The inserted keys are the same in each pass, T1-b to T1000-b, so rows kept from one
          // pass would clash with the next.
          bare.command("ROLLBACK");
        });
      });
}
BENCHMARK(BM_OfficialRelease)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FamilyRates(benchmark::State& state) {
  fixture();
  // One day serves as both ends of the period. It is the date of the E documents, and the bare
  // query writes it as >= '2027-01-10' and < '2027-01-11'.
  const vb::DateTime day = vb::DateTime::from_parts(2027, 1, 10);
  bench_support::BareConnection bare(g_params);
  // The subquery is the average term weighted by value: 31 days x 1000 / 1000 = 31 for an E
  // document. NULLIF makes a zero total give null instead of a division error. The loop below
  // reads columns by position (0 item, 1 document, 2 discount, 3 family code), so the order of the
  // SELECT list has to hold.
  bare.prepare("items",
               "SELECT i.fiot_pkey, d.fiou_pkey, i.fiot_disc_perc, f.fal3_fal1_code, (SELECT"
               " SUM((t.tore_due__date::date - t.tore_prin_date::date) * t.tore_valu) /"
               " NULLIF(SUM(t.tore_valu), 0) FROM Account_ToReceive t WHERE t.tore_fiou_fkey ="
               " d.fiou_pkey) FROM Fiscal_Document_Out_Item i JOIN Fiscal_Document_Out d ON"
               " i.fiot_fiou_fkey = d.fiou_pkey JOIN Moviment_Type m ON d.fiou_moty_fkey ="
               " m.moty_pkey JOIN Product p ON i.fiot_prod_fkey = p.prod_pkey JOIN FamilyL3 f ON"
               " p.prod_fal3_fkey = f.fal3_pkey WHERE m.moty_venda = 1 AND d.fiou_date >="
               " '2027-01-10' AND d.fiou_date < '2027-01-11' ORDER BY i.fiot_pkey");
  // Takes the lowest discount limit that covers the item and, within it, the shortest term that
  // does. Term 31 passes over the 30-day step and lands on 60 (t = 2). Discount 3 falls under
  // limit 5 (d = 1) for a rate of 3, discount 7 under limit 10 (d = 2) for a rate of 4. A term
  // above 120 or a discount above 20 finds no row.
  bare.prepare("rate",
               "SELECT fal1c_aliquota_comissao FROM QIX_FamilyL1_Tabela_Comissao WHERE"
               " fal1c_fal1_fkey = $1 AND fal1c_prazo_medio >= $2::numeric AND"
               " fal1c_desconto_maximo >= $3::numeric ORDER BY fal1c_desconto_maximo,"
               " fal1c_prazo_medio LIMIT 1");
  bare.prepare("item",
               "UPDATE Fiscal_Document_Out_Item SET fiot_sell1_comi = $2 WHERE fiot_pkey = $1");
  bare.prepare("document", "UPDATE Fiscal_Document_Out SET fiou_jo31 = $2 WHERE fiou_pkey = $1");
  bench_support::measure_against_bare(
      state, [&] { finance::commissions::Calc_Trelmo_Rates(day, day); },
      [&] {
        return timed([&] {
          bare.command("BEGIN");
          // Has to stay allocated through the loop, because PQgetvalue returns pointers into it
          // and these are passed straight on as parameters.
          PGresult* items = bare.exec("items", {}, PGRES_TUPLES_OK);
          for (int r = 0; r < PQntuples(items); ++r) {
            const std::string family = std::string("01") + PQgetvalue(items, r, 3);
            PQclear(bare.exec("rate", {family.c_str(), "31", PQgetvalue(items, r, 2)},
                              PGRES_TUPLES_OK));
            PQclear(bare.exec("item", {PQgetvalue(items, r, 0), "1"}, PGRES_COMMAND_OK));
            // Runs once an item, so each document is written ten times. With the opening query
            // that makes 1 + 3 x 10,000 = 30,001 statements between BEGIN and COMMIT.
            PQclear(
                bare.exec("document", {PQgetvalue(items, r, 1), "31,00 Dias"}, PGRES_COMMAND_OK));
          }
          PQclear(items);
          // Also frees the row locks on the items, which the measured run updates through another
          // connection.
          bare.command("COMMIT");
        });
      });
}
BENCHMARK(BM_FamilyRates)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RateEdit(benchmark::State& state) {
  fixture();
  finance::commissions::InvoiceRun run;
  run.sales_types = {"01V003"};
  run.from = run.to = vb::DateTime::from_parts(2027, 1, 10);
  run.workstation = "EDIT";
  // Setup outside the measurement: writes the lines under EDIT that the edits look up, 1,000
  // documents x 10 items = 10,000. Without them the bare UPDATE would match no row.
  finance::commissions::run_invoice_commission(run);
  int n = 0;
  bench_support::measure_against_statement(
      state, g_params,
      "UPDATE Fiscal_Document_Out_Comission SET fico_aliq_comi = $3::numeric, fico_valo_comi ="
      " fico_base_comi * $3::numeric / 100 WHERE fico_comp_name = $1 AND fico_fiot_fkey = $2",
      {db::Value("EDIT"), db::Value("E1-1"), db::Value("2.5")}, [&] {
        // Walks through the documents so that passes edit different lines: n = 1 gives E2-1, n =
        // 999 gives E1000-1 and n = 1000 wraps round to E1-1. The number stays within 1 to 1,000,
        // the range the fixture creates.
        finance::commissions::Update_Item_Rate("EDIT", fmt::format("E{}-1", ++n % 1000 + 1),
                                               *vb::Currency::parse("2.5"));
      });
}
BENCHMARK(BM_RateEdit)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

BENCHMARK_MAIN();
