// The goals folder's monthly net billing and markup per invoice item over 100,000 invoice
// items of 2024, and the customer goals of 5,000 customers: the whole refresh through the
// screen (statement, grid, texts, footer) against the same set-based statement prepared
// through libpq and fetched (ratio; goal 2x, the customers 1.5x).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "sales/goal_analyses/goal_analysis_store.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"

namespace {

using sales::frmFluxoVendas_New;
namespace goals = sales::goals;

// 25,000 printed invoices of 2024 with four items each (every tenth invoice a return) over 300
// customers, four sellers with monthly goals and 120 products of six manufacturers.
void seed_billing() {
  // Every fragment starts with a comma because the whole text is spliced after "sell_inativo = 0"
  // at {0}. Month 1 gives ", sell_meta_mes_1 = 41000" and month 12 gives ", sell_meta_mes_12 =
  // 52000".
  std::string month_goals;
  for (int m = 1; m <= 12; ++m)
    month_goals += fmt::format(", sell_meta_mes_{} = {}", m, 40000 + m * 1000);
  // Keys come from the row number, so the links between tables follow from arithmetic. Item k goes
  // to invoice 1 + (k - 1) / 4 in integer division: items 1 to 4 land on N1 and item 100000 on
  // N25000, so changing one row count means changing the other. n % 366 spreads the dates over the
  // whole leap year. Returns are the invoices with n % 10 = 0, which are even, so they fall on
  // sellers S1 and S3. The closing ANALYZE gives the planner statistics on the loaded rows before
  // either side is timed.
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Factory (fact_pkey, fact_desc) SELECT 'F' || f, 'Fabricante ' || f FROM"
      " generate_series(1, 6) f;"
      "INSERT INTO Seller (sell_pkey, sell_alia, sell_meta_markup, sell_inativo) SELECT 'S' || s,"
      " 'Vendedor ' || s, 20 + s * 5, 0 FROM generate_series(1, 4) s;"
      "UPDATE Seller SET sell_inativo = 0{0};"
      "INSERT INTO Customer (cust_pkey, cust_code, cust_alia, cust_desc, cust_sell_fkey,"
      " cust_meta_1_sell_1, cust_meta_2_sell_1) SELECT 'C' || c, lpad(c::text, 5, '0'),"
      " 'Cliente ' || c, 'Cliente ' || c || ' Ltda', 'S' || (1 + c % 4), 1000 + c % 500, 300 FROM"
      " generate_series(1, 5000) c;"
      "INSERT INTO Seller_Inspection (sein_cust_fkey, sein_sell_fkey, sein_date, sein_efetivada)"
      " SELECT 'C' || (1 + v % 5000), 'S' || (1 + v % 4), '2024-01-01'::timestamp + (v % 366) *"
      " interval '1 day', 1 FROM generate_series(1, 20000) v;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
      " vivi_moty_fkey, vivi_regi_date, vivi_site) SELECT 'O' || o, lpad(o::text, 10, '0'),"
      " 'C' || (1 + o % 5000), 'S' || (1 + o % 4), 'V', '2024-01-01'::timestamp + (o % 366) *"
      " interval '1 day', '001' FROM generate_series(1, 10000) o;"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
      " seli_qty_total, seli_qty_cancelado, seli_unit_pric, seli_orde) SELECT 'O' || o || '-' ||"
      " k, 'O' || o, 'P' || (1 + (o + k) % 120), 2, 2, 0, 25, k FROM generate_series(1, 10000)"
      " o, generate_series(1, 2) k;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo,"
      " moty_tipo) VALUES ('V', 'V', 'VENDA', 1, 0, 'S'), ('D', 'D', 'DEVOLUÇÃO', 0, 1, 'E');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey) SELECT"
      " 'P' || p, lpad(p::text, 6, '0'), 'Produto ' || p, 'F' || (1 + p % 6) FROM"
      " generate_series(1, 120) p;"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_stat,"
      " fiou_moty_fkey, fiou_cust_fkey, fiou_sell_fkey) SELECT 'N' || n, lpad(n::text, 9, '0'),"
      " '2024-01-01'::timestamp + (n % 366) * interval '1 day' + interval '9 hours', '4',"
      " CASE WHEN n % 10 = 0 THEN 'D' ELSE 'V' END, 'C' || (1 + n % 300), 'S' || (1 + n % 4)"
      " FROM generate_series(1, 25000) n;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
      " fiot_prod_bar__code, fiot_prod_desc, fiot_prod_unit, fiot_sequ, fiot_qty, fiot_unit_pric,"
      " fiot_prod_buy__pric) SELECT 'I' || k, 'N' || (1 + (k - 1) / 4), 'P' || (1 + k % 120),"
      " lpad((1 + k % 120)::text, 6, '0'), 'Produto ' || (1 + k % 120), 'UN', 1 + (k - 1) % 4,"
      " 1 + k % 5, 12 + k % 11, 8 + k % 7 FROM generate_series(1, 100000) k;"
      "ANALYZE;",
      month_goals));
}

// Members are built in declaration order, so the new database and the test host both exist before
// the body runs. The body then has to select the database and sign in before seeding, since
// seed_billing() writes through the session's connection.
struct Setup {
  Setup() : params(bench_support::new_database()) {
    bench_support::use_database(params);
    bench_support::sign_in();
    seed_billing();
  }
  db::ConnectionParams params;
  ui_test::TestHost host;
};

// Built on the first call and shared by the cases of this file, so the 100,000 items are loaded
// once. The object is not deleted, so its destructor does not run at exit.
Setup& setup() {
  static Setup* s = new Setup;
  return *s;
}

// The goals folder on one query and presentation, every seller.
frmFluxoVendas_New& folder(int query, int presentation) {
  // The form registry is shared by the whole program, so an instance left by an earlier case is
  // unloaded before this one makes its own choices.
  Forms().unload<frmFluxoVendas_New>();
  frmFluxoVendas_New& f = Forms().get<frmFluxoVendas_New>();
  f.Show();
  // The predicate takes an index, so a combo can be matched by key or by visible text. The loop
  // does not stop at a match: the last matching entry wins, and with no match the selection stays
  // as it was.
  const auto pick = [](ui::ComboBox& combo, const std::function<bool(int)>& wanted) {
    for (int i = 0; i < combo.ListCount(); ++i)
      if (wanted(i)) combo.SetListIndex(i);
  };
  pick(f.cboMeta_Consulta,
       [&](int i) { return f.cboMeta_Consulta.ItemKey(i) == std::to_string(query); });
  // The click handler is called explicitly after the selection is set, and before the
  // presentation's key is looked up in the second combo.
  f.cboMeta_Consulta_Click();
  pick(f.cboApresentacao,
       [&](int i) { return f.cboApresentacao.ItemKey(i) == std::to_string(presentation); });
  f.cboApresentacao_Click();
  // Matched on the displayed text, unlike the two combos above, which are matched on their item
  // keys.
  pick(f.cboAno, [&](int i) { return f.cboAno.List(i) == "Ano de 2024"; });
  f.cboVendedor_Meta.SetListIndex(0);
  // The period has to equal the one given to the compared statement, or the two sides would read
  // different rows. Setting it after both click handlers means it overrides any period they leave
  // behind.
  f.dtrPeriodo_Meta.SetStartDate(vb::DateTime::from_parts(2024, 1, 1));
  f.dtrPeriodo_Meta.SetEndDate(vb::DateTime::from_parts(2024, 12, 31));
  return f;
}

// The screen's refresh of one analysis against its statement prepared through libpq.
void measure(benchmark::State& state, int query, int presentation,
             const sales::flow::Statement& st) {
  // Each case file has its own Setup and database within one program, so this file's database is
  // selected again before the form is opened on it.
  Setup& s = setup();
  bench_support::use_database(s.params);
  frmFluxoVendas_New& f = folder(query, presentation);
  // The form is opened and its choices are made beforehand, so the callback holds the refresh
  // click alone.
  bench_support::measure_against_statement(state, s.params, st.sql, st.params,
                                           [&f] { f.cmdRefreshGrid_Meta_Click(); });
  // An empty grid would refresh quickly and report a flattering ratio, so a run that lists nothing
  // is turned into an error.
  if (f.rptMeta.Records().Count() == 0) state.SkipWithError("nothing listed");
  state.counters["rows"] = f.rptMeta.Records().Count();
}

void BM_MonthlyBillingGoals(benchmark::State& state) {
  // The statement argument is evaluated before the body of measure() starts, so this call makes
  // sure the database and the sign-in exist by then.
  setup();
  // 4 and 410 are the item keys that folder() looks for in the two combos. They must select the
  // same analysis as the statement beside them, otherwise the ratio compares different work.
  measure(state, 4, 410, goals::monthly_goals(true, "", 2024));
}
// A fixed iteration count replaces the library's own search for one, which keeps the run time of
// these heavy refreshes bounded.
BENCHMARK(BM_MonthlyBillingGoals)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MarkupPerInvoiceItem(benchmark::State& state) {
  setup();
  // Covers the same first and last day that folder() sets on the form.
  const goals::Selection year{"",
                              vb::DateTime::from_parts(2024, 1, 1),
                              vb::DateTime::from_parts(2024, 12, 31),
                              false,
                              0,
                              {},
                              {},
                              {}};
  // Lists single invoice items, so this case puts the most rows of this file through the grid.
  measure(state, 3, 370, goals::markup_by_item(goals::Source::Invoices, year));
}
BENCHMARK(BM_MarkupPerInvoiceItem)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every seller's customers against their goals: 5,000 rows with sales, visits and last
// budget, and the rows completed on the client.
void BM_CustomerGoals(benchmark::State& state) {
  setup();
  goals::CustomerGoals c;
  // Repeats the 2024 period of folder(); the customer analysis carries its selection inside a
  // larger argument object.
  c.selection = {"",
                 vb::DateTime::from_parts(2024, 1, 1),
                 vb::DateTime::from_parts(2024, 12, 31),
                 false,
                 0,
                 {},
                 {},
                 {}};
  std::array<std::string, 10> names;
  // Goal numbers start at 1 and array slots at 0, so "META 1" goes to names[0] and "META 10" to
  // names[9].
  for (int n = 1; n <= 10; ++n) names[n - 1] = "META " + std::to_string(n);
  measure(state, 1, 100, goals::customer_goals(c, names));
}
BENCHMARK(BM_CustomerGoals)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
