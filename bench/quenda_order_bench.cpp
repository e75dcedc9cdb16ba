// The Quenda firm's entry form, headless, each figure against the same work done bare in the
// same run:
// - field exit (the item line's taxes, Calculate_Item_Taxes): within 1.3x (counter ratio) of the
//   invoice model alone computing the one-item document, p95 under 150 ms;
// - saving a new order of 200 lines (the firm's checks, the object's save, the issuer
//   installments): within 2x (counter ratio) of the order's header and lines inserted in one
//   transaction through statements prepared in libpq, with the four product reads of each line;
// - a product picked by its code: within 1.5x (counter ratio) of the product's reads prepared
//   in libpq plus the one-item tax model the pick runs, p95 under 300 ms;
// - a customer picked: within 1.5x (counter ratio) of the customer's reads (record, type, CRM
//   profile, payment condition, seller) prepared in libpq, p95 under 500 ms.
// - confirming the delivery dates of an order of 100 items in the notified position (the
//   items' dates, their lead times and the notice to purchasing): within 2x (counter ratio) of
//   the 100 items' UPDATEs prepared in libpq in one transaction, p95 under 500 ms.
// Counter statements: the statements the form sent per action.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "custom/quenda_forms/quenda_delivery_dates_store.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui_test/test_host.h"
#include "security/tests/listed_pending_items.h"

namespace {

using bench_support::ms_since;

// Products are P1 to P500. The save case uses P1 to P200 and the delivery case P1 to P100, so this
// may not fall below 200.
constexpr int kProducts = 500;
// The fixture's script repeats this number as a literal in the CRM rows' generate_series; change
// both together, or some customers are left without a profile.
constexpr int kCustomers = 1000;
constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";

db::ConnectionParams g_params;
bool g_ready = false;
// At namespace scope because the dialog factory, installed once, refers to it for the rest of the
// process; the save case quotes its first entry when an order is not saved.
std::vector<std::string> g_pending;  // what a save left pending: never released here

// Builds the database once, then selects it on every call. Each benchmark calls this first,
// because the forms and the bare connections depend on the session and on g_params.
void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    bench_support::order_entry_registers(kCustomers, kProducts, kWarehouse);
    // Every customer gets the same payment condition and seller, which lets the bare reads use
    // fixed keys for both. Settings already present are overwritten, so the values hold whatever
    // was there before. The 20000 X products make the product searches run over a table far larger
    // than the 500 products in use.
    Session().Connection().execute_script(
        "INSERT INTO Customer_CRM_Dicionario (ccrmd_id, ccrmd_cust_fkey, ccrmd_crmdc_id)"
        " SELECT n, '01' || lpad(n::text, 6, '0'), 1 FROM generate_series(1, 1000) n;"
        "UPDATE Customer SET cust_tall_fkey = '01030', cust_sell_fkey = '01001001';"
        "INSERT INTO Cash_Flow (cafl_pkey, cafl_desc, cafl_natu) VALUES ('01001100',"
        " 'RECEITAS', 'I');"
        "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc, sopo_default)"
        " VALUES ('SOP0000002', '002', 'ENCOMENDA', 1);"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('VIVI_AUTO_PAGAMENTO', '1'),"
        " ('VIVI_AUTO_VENDEDOR_1', '1'), ('QUENDA_LIMITE_COMPARTILHAMENTO', '30')"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu;"
        "INSERT INTO Product (prod_pkey, prod_desc) SELECT 'X' || n, 'Outro'"
        " FROM generate_series(1, 20000) n;"
        "ANALYZE;");
    security::set_pending_dialog_factory(
        [] { return std::make_unique<security_test::ListedItems>(g_pending); });
    // Set last, so a setup that throws is attempted again by the next call, with a new database.
    g_ready = true;
  }
  bench_support::use_database(g_params);
  Session().Database = "QUENDA_CAMBUI";
}

// A new order for customer `code`, its header complete.
std::unique_ptr<custom::frmPedVenda_Quenda> order_form(const std::string& code = "000001") {
  // The document type is set before VoqNew, and the fields are filled after it on the new order.
  // The caller owns the form and needs a live TestHost around it.
  auto f = std::make_unique<custom::frmPedVenda_Quenda>();
  f->SetTipoDocumento(2);
  f->VoqNew();
  // The first entry of each list is enough here; the cases need a complete header, not particular
  // values.
  f->cboTipoMovimento.SetListIndex(0);
  f->cboAlmoxarifado.SetListIndex(0);
  f->cboModalidade_Frete.SetListIndex(0);
  f->perCustomer.SetCode(code);
  // SetCode only places the code; the lookup is what finds the record. Code 000001 stands for key
  // 01000001, which the bare statements use for the same customer.
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  f->perSeller_1.SetCode("001");
  // Raised after the customer's lookup, so this seller is the last one set, whatever the customer
  // brought in.
  f->perSeller_1.RaiseLookup(ui::kLookupCode);
  f->perFluxoCaixa.SetCode("100");
  f->perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  return f;
}

// The one-item document of the invoice model, as the line's taxes compute it.
double model_alone(const std::string& product, double unit) {
  // The clock starts before the document is built, so building the header and the item counts as
  // part of the model's cost. The function returns that time in milliseconds for the callers to
  // add to their bare side.
  const auto t0 = std::chrono::steady_clock::now();
  fiscal::Cls_NotaFiscal doc;
  doc.Pais_Destino("BRASIL");
  doc.Estado_Destino("RJ");
  doc.Moty_Pkey("01VEND");
  // The item is created from the document's own item data and completed before Add_Item; the
  // calculation comes after, when header and item are both in place.
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey(product);
  // Quantity 3, ICMS 18 on a base of 100 and IPI 5 mirror the arguments of the field exit case;
  // with a unit price of 90 both sides compute an item of 270. Change them together, or the ratio
  // compares different work.
  item->Quantidade(vb::Currency::from_units(3));
  item->Unitario(unit);
  item->ICMS_Aliquota(vb::Currency::from_units(18));
  item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_units(100));
  item->IPI_Aliquota(vb::Currency::from_units(5));
  doc.Add_Item(item);
  doc.CalculateBuffer(true, false, "01000001", {}, true, "001");
  // Reading a result through DoNotOptimize keeps the calculation from being dropped as unused.
  // Items are numbered from 1.
  benchmark::DoNotOptimize(doc.Item(1)->ICMS_Valor_Subst_Tributaria());
  return ms_since(t0);
}

void BM_Quenda_FieldExit(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  // One form serves all iterations, so its construction and header lookups stay out of the
  // measured time.
  auto f = order_form();
  bench_support::Percentile p95;
  double form_ms = 0, model_ms = 0;
  int n = 0;
  for (auto _ : state) {
    // The remainder is taken first, so n = 0 gives P1 and n = 499 gives P500 before wrapping. With
    // 300 iterations no product comes twice, and nothing kept per product from an earlier round
    // can flatter the figure.
    const std::string product = "P" + std::to_string(1 + n++ % kProducts);
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    const sales::ItemTaxes t = f->Calculate_Item_Taxes(1, 3, 90, 0, 100, 5, 18, 100, product);
    form_ms += ms_since(t0);
    p95.stop();
    benchmark::DoNotOptimize(t);
    // Runs outside the percentile but in the same iteration and on the same product, so both
    // totals cover the same items under the same machine load.
    model_ms += model_alone(product, 90);
  }
  state.counters["ratio"] = model_ms > 0 ? form_ms / model_ms : 0;
  p95.report(state);
}
BENCHMARK(BM_Quenda_FieldExit)->Iterations(300)->Unit(benchmark::kMillisecond);

// Each round saves an order through the form and then writes a comparable one through libpq. Both
// stay in the database, so the tables grow by two orders per round.
void BM_Quenda_Save200(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  bench_support::BareConnection bare(g_params);
  bare.prepare("header",
               "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb,"
               " vivi_cust_fkey, vivi_moty_fkey, vivi_sell_fkey, vivi_tall_fkey, vivi_valu,"
               " vivi_regi_date) VALUES ($1, '01', '001', $2, '01000001', '01VEND', '01001001',"
               " '01030', 2000, now())");
  // One statement stands for each of the four reads a line needs; the loop below runs it four
  // times.
  bare.prepare("product",
               "SELECT prod_desc, prod_unit, prod_service, prod_fal3_fkey, prod_buy__pric"
               " FROM Product WHERE prod_pkey = $1");
  // Quantity 2, price 10 and the warehouse match the lines given to the form.
  bare.prepare("line",
               "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_orde,"
               " seli_qty, seli_unit_pric, seli_perc_ipi, seli_perc_icms, seli_almx_fkey)"
               " VALUES ($1, $2, $3, $4, 2, 10, 5, 18, $5)");
  double form_ms = 0, bare_ms = 0;
  long statements = 0;
  int round = 0;
  for (auto _ : state) {
    // A fresh form per round makes every save an insert of a new order rather than a change to the
    // one just saved.
    auto f = order_form();
    for (int n = 1; n <= 200; ++n) {
      sales::ItemLine l;
      // The product's key and code are the same text in the seeded data. Amounts follow from 2 x
      // 10 = 20, with no taxes added to the total.
      l.product_key = l.code = "P" + std::to_string(n);
      l.description = "Produto";
      l.qty = 2;
      l.unit_price = l.list_price = 10;
      l.total = l.total_taxes = 20;
      l.warehouse_key = kWarehouse;
      f->Add_Item_Row(l);
    }
    f->Set_Default_Tipo_Pedido("");  // as the add button does
    // Rows and totals are completed before the clock starts, so only the save click is timed and
    // counted.
    f->CalculaTotais(true);
    const long before = Session().Connection().statements_run();
    auto t0 = std::chrono::steady_clock::now();
    f->cmdSave_Click();
    form_ms += ms_since(t0);
    statements += Session().Connection().statements_run() - before;
    // An empty key means the form refused or failed to save. The loop ends here, before the bare
    // order is written, and the error carries the first pending item if there is one.
    if (f->CurrentKey().empty()) {
      state.SkipWithError(
          ("the order was not saved: " + (g_pending.empty() ? std::string() : g_pending.front()))
              .c_str());
      break;
    }

    // Incremented first, so the first order is BARE-1 with number B000000001. The counter keeps
    // keys distinct, as the orders of earlier rounds remain.
    ++round;
    const std::string key = fmt::format("BARE-{}", round);
    const std::string number = fmt::format("B{:09}", round);
    t0 = std::chrono::steady_clock::now();
    // The bare order sends one header, 200 x 4 = 800 reads and 200 inserts, 1001 statements
    // between BEGIN and COMMIT.
    bare.command("BEGIN");
    PQclear(bare.exec("header", {key.c_str(), number.c_str()}, PGRES_COMMAND_OK));
    for (int n = 1; n <= 200; ++n) {
      const std::string product = "P" + std::to_string(n);
      for (int read = 0; read < 4; ++read) bare.exec_and_read("product", {product.c_str()});
      // Named strings, because exec receives bare pointers that must stay valid during the call.
      const std::string line = key + "-" + std::to_string(n);
      const std::string order = std::to_string(n);
      PQclear(bare.exec("line",
                        {line.c_str(), key.c_str(), product.c_str(), order.c_str(), kWarehouse},
                        PGRES_COMMAND_OK));
    }
    bare.command("COMMIT");
    bare_ms += ms_since(t0);
  }
  // The totals are divided by the rounds, giving figures per saved order.
  const double runs = static_cast<double>(state.iterations());
  state.counters["save_ms"] = form_ms / runs;
  state.counters["bare_ms"] = bare_ms / runs;
  state.counters["ratio"] = bare_ms > 0 ? form_ms / bare_ms : 0;
  state.counters["statements"] = static_cast<double>(statements) / runs;
}
BENCHMARK(BM_Quenda_Save200)->Iterations(5)->Unit(benchmark::kMillisecond);

// The form keeps customer 000001 throughout, so only the product changes from one pick to the
// next.
void BM_Quenda_ProductPick(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto f = order_form();
  bench_support::BareConnection bare(g_params);
  // Searches by bar code, as the typed code is P1, P2 and so on; the ordering makes the choice
  // definite if a code is shared.
  bare.prepare("pick",
               "SELECT prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_min__qty,"
               " prod_sell_price, prod_service FROM Product WHERE prod_bar__code = $1"
               " ORDER BY prod_pkey LIMIT 1");
  bare.prepare("contract",
               "SELECT cupr_pric FROM Customer_Price WHERE cupr_prod_fkey = $1 AND"
               " cupr_cust_fkey = $2");
  bare.prepare("customer",
               "SELECT c.cust_consumidor_final, c.cust_stat, c.cust_lista_padrao,"
               " t.cuty_lista_padrao FROM Customer c LEFT JOIN Customer_Type t ON t.cuty_pkey ="
               " c.cust_cuty_fkey WHERE c.cust_pkey = $1");
  bare.prepare("family", "SELECT prod_fal3_fkey FROM Product WHERE prod_pkey = $1");
  bench_support::Percentile p95;
  double form_ms = 0, bare_ms = 0;
  long statements = 0;
  int n = 0;
  for (auto _ : state) {
    const std::string product = "P" + std::to_string(1 + n++ % kProducts);
    // Placed before the counter and the clock, leaving the lookup alone as the measured action.
    f->perProduto.SetCode(product);
    const long before = Session().Connection().statements_run();
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    f->perProduto.RaiseLookup(ui::kLookupCode);
    form_ms += ms_since(t0);
    p95.stop();
    statements += Session().Connection().statements_run() - before;
    // An empty description shows that the lookup found nothing, which would otherwise pass as a
    // very quick pick.
    if (f->perProduto.Description().empty()) state.SkipWithError("product not found");
    t0 = std::chrono::steady_clock::now();
    bare.exec_and_read("pick", {product.c_str()});
    // The fixed key is the customer that order_form() picks by default.
    bare.exec_and_read("contract", {product.c_str(), "01000001"});
    bare.exec_and_read("customer", {"01000001"});
    bare.exec_and_read("family", {product.c_str()});
    bare_ms += ms_since(t0) + model_alone(product, 10);
  }
  state.counters["ratio"] = bare_ms > 0 ? form_ms / bare_ms : 0;
  state.counters["statements"] = static_cast<double>(statements) / state.iterations();
  p95.report(state);
}
BENCHMARK(BM_Quenda_ProductPick)->Iterations(200)->Unit(benchmark::kMillisecond);

// Picks a different customer on the same open order each time, so every iteration replaces the
// previous customer's data in the header.
void BM_Quenda_CustomerPick(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  auto f = order_form();
  bench_support::BareConnection bare(g_params);
  bare.prepare("customer",
               "SELECT c.cust_desc, c.cust_coun, c.cust_stat, c.cust_memo, c.cust_consumidor_final,"
               " c.cust_deli_adrr, c.cust_deli_numb, c.cust_deli_comp, c.cust_deli_zip,"
               " c.cust_deli_neib, c.cust_deli_city, c.cust_deli_stat, c.cust_deli_coun,"
               " t.cuty_pkey IS NULL OR t.cuty_obrg_adrr <> 0, c.cust_tall_fkey, c.cust_carr_fkey,"
               " c.cust_sell_fkey, c.cust_sell2_fkey, c.cust_moty_fkey, c.cust_frete_padrao"
               " FROM Customer c LEFT JOIN Customer_Type t ON t.cuty_pkey = c.cust_cuty_fkey"
               " WHERE c.cust_pkey = $1");
  // Only the existence of a profile matters, so one constant row is enough.
  bare.prepare("crm", "SELECT 1 FROM Customer_CRM_Dicionario WHERE ccrmd_cust_fkey = $1 LIMIT 1");
  bare.prepare("condition",
               "SELECT tall_desc FROM Installmenting WHERE tall_pkey = $1 AND"
               " COALESCE(tall_inativo, 0) = 0");
  bare.prepare("days",
               "SELECT tald_days, tald_perc FROM Installmenting_Day WHERE tald_tall_fkey = $1"
               " ORDER BY tald_sequ");
  bare.prepare("seller", "SELECT sell_alia FROM Seller WHERE sell_pkey = $1");
  bench_support::Percentile p95;
  double form_ms = 0, bare_ms = 0;
  long statements = 0;
  int n = 0;
  for (auto _ : state) {
    // Runs from 2 to 1000 and leaves out customer 1, which order_form() has already picked; n = 0
    // gives code 000002 and key 01000002. Each pick is thus a real change of customer.
    const int number = 2 + n++ % (kCustomers - 1);
    const std::string code = fmt::format("{:06}", number);
    const std::string key = "01" + code;
    f->perCustomer.SetCode(code);
    const long before = Session().Connection().statements_run();
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    f->perCustomer.RaiseLookup(ui::kLookupCode);
    form_ms += ms_since(t0);
    p95.stop();
    statements += Session().Connection().statements_run() - before;
    if (f->perCustomer.Description().empty()) state.SkipWithError("customer not found");
    t0 = std::chrono::steady_clock::now();
    bare.exec_and_read("customer", {key.c_str()});
    bare.exec_and_read("crm", {key.c_str()});
    // The condition and the seller are constants because the fixture gave all customers the same
    // ones.
    bare.exec_and_read("condition", {"01030"});
    bare.exec_and_read("days", {"01030"});
    bare.exec_and_read("seller", {"01001001"});
    bare_ms += ms_since(t0);
  }
  state.counters["ratio"] = bare_ms > 0 ? form_ms / bare_ms : 0;
  state.counters["statements"] = static_cast<double>(statements) / state.iterations();
  p95.report(state);
}
BENCHMARK(BM_Quenda_CustomerPick)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_Quenda_DeliveryDates100(benchmark::State& state) {
  fixture();
  db::Connection& conn = Session().Connection();
  // Item dates run from 2026-03-02 to 2026-06-09, one day apart. The step of 2 gives an extension
  // row to products P1, P3 up to P99 only, so the confirmation meets 50 items with one and 50
  // without.
  conn.execute_script(
      "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code) VALUES ('01002', '002')"
      " ON CONFLICT DO NOTHING;"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_cust_fkey,"
      " vivi_sopo_fkey) VALUES ('DD1', 'DD00000001', '001', '01000001', '01002');"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_fkey,"
      " seli_prod_bar__code, seli_prod_desc, seli_deli_date) SELECT 'DD1-' || n, 'DD1', n,"
      " 'P' || n, 'P' || n, 'Produto', '2026-03-01'::date + n FROM generate_series(1, 100) n;"
      "INSERT INTO Product_Extensao (prext_prod_fkey, prext_numeric_03) SELECT 'P' || n,"
      " 200 FROM generate_series(1, 100, 2) n;"
      "UPDATE Product SET prod_regi_date = '2025-01-01' WHERE prod_pkey LIKE 'P%';"
      "INSERT INTO Email_Conta (emcon_id, emcon_from) VALUES (1, 'vendas@quenda.com.br')"
      " ON CONFLICT DO NOTHING;");
  namespace qd = custom::quenda_delivery_dates;
  qd::Confirmation c;
  c.orders = {"DD00000001", "", "001"};
  c.order_number = "DD00000001";
  // The items are read once, before the loop, so every confirmation receives the same list and
  // this read is not timed.
  c.items = qd::items(conn, c.orders, false);
  // A fixed day, just before the earliest item date, keeps the result independent of the clock of
  // the machine.
  c.today = vb::DateTime::from_parts(2026, 3, 1, 0, 0, 0);
  c.purchasing_mailbox = "compras@quenda.com.br";
  bench_support::BareConnection bare(g_params);
  // One date fills three columns, so a single parameter is used three times.
  bare.prepare("dates",
               "UPDATE Sell_Order_Iten SET seli_deli_date = $1, seli_deli_date_original = $1,"
               " seli_entrega_fabrica = $1, seli_joke_numeric_01 = $2 WHERE seli_pkey = $3");
  bench_support::Percentile p95;
  double form_ms = 0, bare_ms = 0;
  long statements = 0;
  for (auto _ : state) {
    const long before = conn.statements_run();
    p95.start();
    auto t0 = std::chrono::steady_clock::now();
    const qd::Notice notice = qd::confirm(conn, c);
    form_ms += ms_since(t0);
    p95.stop();
    statements += conn.statements_run() - before;
    // A zero id means no notice was queued; the run is then marked as an error, since part of the
    // work was not done.
    if (notice.email_id == 0) state.SkipWithError("no notice queued");
    t0 = std::chrono::steady_clock::now();
    bare.command("BEGIN");
    for (int n = 1; n <= 100; ++n) {
      const std::string key = "DD1-" + std::to_string(n);
      PQclear(bare.exec("dates", {"2026-03-20", "0", key.c_str()}, PGRES_COMMAND_OK));
    }
    // The form's side updates these same DD1 rows on another connection. Without this commit their
    // locks would remain, and the next confirmation would wait on them.
    bare.command("COMMIT");
    bare_ms += ms_since(t0);
  }
  state.counters["ratio"] = bare_ms > 0 ? form_ms / bare_ms : 0;
  // Counts only the session's statements; the bare connection's updates are not in the average.
  state.counters["statements"] = static_cast<double>(statements) / state.iterations();
  p95.report(state);
}
BENCHMARK(BM_Quenda_DeliveryDates100)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
