// The counter sale's goals, each against a bare libpq baseline in the same run:
// - adding an item to a sale of up to 20 (reading the product, pricing it, its ICMS-ST from a
//   one-item invoice, the row and the totals) within 1.3x of the bare one-item
//   CalculateBuffer; p95 under 150 ms; the statements of each side are counted;
// - the totals of a 200-row grid: p95 under 20 ms;
// - saving a new 100-item order (under the branch's lock, with the release of its items for
//   invoicing in the same transaction) within 2x of the same INSERTs and reservations
//   prepared once through libpq in one transaction; p95 under 1 s;
// - the stock check of a 100-item order, one statement: p95 reported;
// - the maintenance list of a branch with 5,000 orders of the day (its statement and the grid)
//   within 1.5x of the same SELECT through libpq; p95 under 1 s;
// - the delivery dashboard over 5,000 open orders (one statement, the answers by LATERAL): p95
//   under 300 ms;
// - the price list's search over 50,000 products (its statement and the grid) within 1.5x of
//   the same SELECT through libpq; p95 under 1 s;
// - a serial number scanned into the item entry (the branch's warehouse, the lot with its
//   product, the product with its prices and the customer's contract price, the entry priced)
//   within 1.3x of the same look-ups prepared through libpq; p95 under 100 ms.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "sales/counter_sale/counter_sale_store.h"
#include "sales/screens/counter_sale/frmPedVenda_Balcao.h"

namespace {

using bench_support::ms_since;
using Form = sales::counter_sale::frmPedVenda_Balcao;

constexpr int kProducts = 300;
constexpr const char* kWarehouse = "AAAAAAAA-0000-0000-0000-000000000001";

db::ConnectionParams g_params;
bool g_ready = false;

void fixture() {
  if (!g_ready) {
    g_params = bench_support::new_database();
    bench_support::use_database(g_params);
    bench_support::sign_in();
    Session().BranchCode = "001";
    Session().EmployeeKey = "01001001";
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('{0}', 'Principal');"
        "INSERT INTO Site (site_pkey, site_site, site_code, site_alia, site_stat, site_city,"
        " site_almx_padrao) VALUES ('001', '001', '001', 'MATRIZ', 'SP', 'Campinas', '{0}');"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default)"
        " VALUES ('1', 'SERIE UM', 0, 1);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
        " moty_pv, moty_orc_pv, moty_movi_esto, moty_stock_negative, moty_balcao) VALUES"
        " ('01VEND', 'VEND', 'VENDA BALCAO', 'S', 1, 1, 1, 1, 0, 1);"
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_status, cust_stat, cust_coun,"
        " cust_deli_adrr, cust_deli_numb, cust_deli_city, cust_deli_stat, cust_deli_coun)"
        " VALUES ('01000000', 'CONSUMIDOR', '2', 'SP', 'BRASIL', 'Rua A', '1', 'Campinas', 'SP',"
        " 'BRASIL');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001001', 'VENDEDOR UM');"
        "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F1', 'FABRICANTE');"
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('ERP_FL_PREFIXO_DOC_PV', 'PVB'),"
        " ('ERP_FL_SERIE_DEFAULT', '1');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,"
        " prod_sell_price, prod_fact_fkey, prod_fal3_fkey, prod_type, prod_defa_tax1,"
        " prod_defa_tax1_base, prod_trib_situ) SELECT 'P' || n, 'P' || n, 'Produto ' || n, 'UN',"
        " 0, 10 + n, 'F1', '01010101', '1', 18, 100, '10' FROM generate_series(1, {1}) n;"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty,"
        " stoc_lock_qty) SELECT 'P' || n, '{0}', '0', 1000000000, 0 FROM generate_series(1, {1})"
        " n;"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb, vivi_regi_date,"
        " vivi_cust_fkey, vivi_sell_fkey, vivi_valu) SELECT 'L' || n, '01', '002',"
        " lpad(n::text, 10, '0'), date_trunc('day', now()) + (n % 600) * interval '1 minute',"
        " '01000000', '01001001', n FROM generate_series(1, 5000) n;"
        "ANALYZE;",
        kWarehouse, kProducts));
    g_ready = true;
  }
  bench_support::use_database(g_params);
}

Form& counter(ui_test::TestHost&) {
  Form& f = Forms().renew<Form>();
  f.Show();
  f.Novo_Documento(1);
  return f;
}

void add(Form& f, int n) {
  f.perDET_Produto.SetCode("P" + std::to_string(n));
  f.perDET_Produto.RaiseLookup(ui::kLookupCode);
  f.txtDET_Qtde.SetText("1");
  f.cmdDET_Adicionar_Click();
}

// The invoice model's one-item calculation, as the item's ICMS-ST asks for it.
double bare_item_tax(int n) {
  const auto t0 = std::chrono::steady_clock::now();
  fiscal::Cls_NotaFiscal doc;
  doc.Moty_Pkey("01VEND");
  doc.Estado_Destino("SP");
  doc.Pais_Destino("BRASIL");
  auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
  item->Prod_Pkey("P" + std::to_string(n));
  item->ICMS_Aliquota(vb::Currency::from_units(18));
  item->ICMS_BaseCalculo_Aliquota(vb::Currency::from_units(100));
  item->Quantidade(vb::Currency::from_units(1));
  item->Unitario(10.0 + n);
  item->Situacao_Tributaria_B("10");
  doc.Add_Item(item);
  doc.CalculateBuffer(true, false, "01000000", {}, true, "001");
  benchmark::DoNotOptimize(doc.Item(1)->ICMS_Valor_Subst_Tributaria());
  return ms_since(t0);
}

void BM_Counter_ItemAdd(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Form& f = counter(host);
  int n = 0;
  std::int64_t ours_statements = 0, bare_statements = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        // Counter sales of 20 items, one after the other.
        n = n % kProducts + 1;
        if (n % 20 == 1) f.lvwProdutos.ClearItems();
        const std::int64_t before = Session().Connection().statements_run();
        add(f, n);
        ours_statements += Session().Connection().statements_run() - before;
      },
      [&] {
        const std::int64_t before = Session().Connection().statements_run();
        const double ms = bare_item_tax(n);
        bare_statements += Session().Connection().statements_run() - before;
        return ms;
      });
  state.counters["statements"] =
      static_cast<double>(ours_statements) / static_cast<double>(state.iterations());
  state.counters["bare_statements"] =
      static_cast<double>(bare_statements) / static_cast<double>(state.iterations());
  f.Unload();
}
BENCHMARK(BM_Counter_ItemAdd)->Unit(benchmark::kMillisecond);

void BM_Counter_Totals200(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Form& f = counter(host);
  for (int n = 1; n <= 200; ++n) add(f, n);
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.Calcular_Totais();
    p95.stop();
  }
  p95.report(state);
  f.Unload();
}
BENCHMARK(BM_Counter_Totals200)->Unit(benchmark::kMillisecond);

void BM_Counter_StockCheck100(benchmark::State& state) {
  fixture();
  std::vector<sales::counter_sale::StockNeed> needs;
  for (int n = 1; n <= 100; ++n) needs.push_back({"P" + std::to_string(n), 1});
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    benchmark::DoNotOptimize(sales::counter_sale::stock_shortages(needs, kWarehouse, ""));
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_Counter_StockCheck100)->Unit(benchmark::kMillisecond);

// The rows of an order save written bare, each statement prepared once, in one transaction.
struct SaveBaseline {
  bench_support::BareConnection bare{g_params};
  SaveBaseline() {
    bare.prepare("key", "SELECT NEWID()");
    bare.prepare("lock", "SELECT pg_advisory_xact_lock(hashtext('Sell_Order/bar'))");
    bare.prepare("used",
                 "SELECT 1 FROM Sell_Order WHERE vivi_docu_numb = $1 AND vivi_site = 'BAR'");
    bare.prepare("header",
                 "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb,"
                 " vivi_cust_fkey, vivi_moty_fkey, vivi_seri, vivi_sell_fkey, vivi_valu,"
                 " vivi_regi_date) VALUES ($1, '01', 'BAR', $2, '01000000', '01VEND', '1',"
                 " '01001001', 1000, now())");
    bare.prepare("line",
                 "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey,"
                 " seli_orde, seli_qty, seli_qty_total, seli_unit_pric, seli_orig_pric,"
                 " seli_almx_fkey, seli_prod_desc, seli_prod_bar__code) VALUES ($1, $2, $3, $4,"
                 " 1, 1, 10, 10, $5, 'Produto', $3)");
    bare.prepare("stock",
                 "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty - 1, stoc_lock_qty ="
                 " stoc_lock_qty + 1 WHERE stoc_prod_fkey = $1 AND stoc_almx_fkey = $2 AND"
                 " stoc_seri_numb = '0' RETURNING stoc_pkey");
    bare.prepare("lock_row",
                 "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_seli_fkey, stol_qty) VALUES ($1,"
                 " $2, 1)");
    bare.prepare(
        "inst",
        "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_sequ, seto_perc,"
        " seto_valu, seto_days, seto_date) VALUES (NEWID(), $1, 1, 100, 1000, 0, now())");
    bare.prepare("release",
                 "UPDATE Sell_Order_Iten SET seli_qty_faturar = seli_qty, seli_qty_conferido ="
                 " seli_qty WHERE seli_vivi_fkey = $1");
  }
  std::string key() {
    PGresult* r = bare.exec("key", {}, PGRES_TUPLES_OK);
    std::string k = PQgetvalue(r, 0, 0);
    PQclear(r);
    return k;
  }
  double save(int lines, int number) {
    const auto t0 = std::chrono::steady_clock::now();
    bare.command("BEGIN");
    PQclear(bare.exec("lock", {}, PGRES_TUPLES_OK));
    const std::string k = key(), n = std::to_string(number);
    PQclear(bare.exec("used", {n.c_str()}, PGRES_TUPLES_OK));
    PQclear(bare.exec("header", {k.c_str(), n.c_str()}, PGRES_COMMAND_OK));
    for (int i = 1; i <= lines; ++i) {
      const std::string line = key(), product = "P" + std::to_string(i), orde = std::to_string(i);
      PQclear(bare.exec("line",
                        {line.c_str(), k.c_str(), product.c_str(), orde.c_str(), kWarehouse},
                        PGRES_COMMAND_OK));
      PGresult* s = bare.exec("stock", {product.c_str(), kWarehouse}, PGRES_TUPLES_OK);
      const std::string stock = PQntuples(s) > 0 ? PQgetvalue(s, 0, 0) : "";
      PQclear(s);
      PQclear(bare.exec("lock_row", {stock.c_str(), line.c_str()}, PGRES_COMMAND_OK));
    }
    PQclear(bare.exec("inst", {k.c_str()}, PGRES_COMMAND_OK));
    PQclear(bare.exec("release", {k.c_str()}, PGRES_COMMAND_OK));
    bare.command("COMMIT");
    return ms_since(t0);
  }
};

void BM_Counter_Save100(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  SaveBaseline baseline;
  bench_support::Percentile p95;
  double ours_ms = 0, bare_ms = 0;
  int number = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Form& f = counter(host);
    for (int n = 1; n <= 100; ++n) add(f, n);
    state.ResumeTiming();
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    if (!f.VoqSave(false, "")) state.SkipWithError("refused");
    ours_ms += ms_since(t0);
    p95.stop();
    bare_ms += baseline.save(100, ++number);
    state.PauseTiming();
    f.Unload();
    state.ResumeTiming();
  }
  state.counters["ratio"] = bare_ms > 0 ? ours_ms / bare_ms : 0;
  p95.report(state);
}
BENCHMARK(BM_Counter_Save100)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Counter_List5000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Form& f = Forms().renew<Form>();
  f.Show();
  // The list's filter: the branch holding the 5,000 orders, today, pending or not.
  f.cboMAN_Filial.AddItem("2 - LOJA");
  f.cboMAN_Filial.SetItemKey(f.cboMAN_Filial.NewIndex(), "002");
  f.cboMAN_Filial.SetListIndex(f.cboMAN_Filial.NewIndex());
  f.chkExibir_Nao_Faturados.SetValue(0);
  const vb::DateTime today = vb::Date();
  bench_support::measure_against_statement(
      state, g_params, sales::counter_sale::listed_documents_sql(1, false),
      {db::Value("002"), db::Value(vb::Format(today, "yyyy-MM-dd")), db::Value(0)},
      [&] { f.RefreshGrid_Pedidos(""); });
  if (f.rptPedidos.Records().Count() != 5000) state.SkipWithError("the list is not whole");
  f.Unload();
}
BENCHMARK(BM_Counter_List5000)->Unit(benchmark::kMillisecond);

// The same list where payment types are restricted: each order's total net of its rebates.
void BM_Counter_List5000Net(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Session().Connection().execute(
      "INSERT INTO Account_Payment_Type_Restr (acptr_acpa_fkey) VALUES ('BENCH')");
  Form& f = Forms().renew<Form>();
  f.Show();
  f.cboMAN_Filial.AddItem("2 - LOJA");
  f.cboMAN_Filial.SetItemKey(f.cboMAN_Filial.NewIndex(), "002");
  f.cboMAN_Filial.SetListIndex(f.cboMAN_Filial.NewIndex());
  f.chkExibir_Nao_Faturados.SetValue(0);
  const vb::DateTime today = vb::Date();
  bench_support::measure_against_statement(
      state, g_params, sales::counter_sale::listed_documents_sql(1, false, true),
      {db::Value("002"), db::Value(vb::Format(today, "yyyy-MM-dd")), db::Value(0)},
      [&] { f.RefreshGrid_Pedidos(""); });
  if (f.rptPedidos.Records().Count() != 5000) state.SkipWithError("the list is not whole");
  f.Unload();
  Session().Connection().execute(
      "DELETE FROM Account_Payment_Type_Restr WHERE acptr_acpa_fkey = 'BENCH'");
}
BENCHMARK(BM_Counter_List5000Net)->Unit(benchmark::kMillisecond);

// A saved order of 200 items with three instalments opened again at the counter (header,
// items, instalments, professionals, totals), against one joined SELECT per table read bare.
void BM_Counter_Load200(benchmark::State& state) {
  fixture();
  static bool filled = false;
  if (!filled) {
    Session().Connection().execute_script(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_ente, vivi_site, vivi_docu_numb,"
        " vivi_regi_date, vivi_cust_fkey, vivi_sell_fkey, vivi_moty_fkey, vivi_seri, vivi_valu)"
        " VALUES ('LOAD200', '01', '001', 'PVB0000200', now(), '01000000', '01001001', '01VEND',"
        " '1', 2000);"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey,"
        " seli_prod_bar__code, seli_prod_desc, seli_orde, seli_qty, seli_unit_pric,"
        " seli_orig_pric) SELECT 'LI' || n, 'LOAD200', 'P' || n, 'P' || n, 'Produto ' || n, n,"
        " 1, 10, 10 FROM generate_series(1, 200) n;"
        "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_sequ, seto_perc,"
        " seto_days) SELECT 'LT' || n, 'LOAD200', n, 33.3333, 30 * n FROM generate_series(1, 3)"
        " n;"
        "ANALYZE;");
    filled = true;
  }
  bench_support::BareConnection bare(g_params);
  bare.prepare("header", "SELECT * FROM Sell_Order WHERE vivi_pkey = $1");
  bare.prepare("items",
               "SELECT seli_pkey, seli_prod_fkey, seli_prod_bar__code, seli_prod_desc,"
               " p.prod_unit, f.fact_desc, seli_qty, seli_unit_pric, seli_orig_pric,"
               " seli_perc_icms, seli_perc_icms_base, seli_perc_ipi, seli_icms_valor_st,"
               " seli_icms_valor_base_st, seli_perc_iva, seli_pric_list, seli_qty_faturado,"
               " seli_deli_date FROM Sell_Order_Iten LEFT JOIN Product p ON p.prod_pkey ="
               " seli_prod_fkey LEFT JOIN Factory f ON f.fact_pkey = p.prod_fact_fkey WHERE"
               " seli_vivi_fkey = $1 ORDER BY seli_orde, seli_pkey");
  bare.prepare("plan",
               "SELECT seto_days, seto_perc, seto_acpa_fkey, acpa_nome FROM Sell_Order_ToReceive"
               " LEFT JOIN Account_Payment_Type ON acpa_pkey = seto_acpa_fkey WHERE"
               " seto_vivi_fkey = $1 ORDER BY seto_sequ");
  bare.prepare("people",
               "SELECT dist_pkey, dist_alia, sepa_comissao, tall_pkey, tall_desc, sepa_valor FROM"
               " Sell_Order_Participantes INNER JOIN Distributor ON sepa_dist_fkey = dist_pkey"
               " LEFT JOIN Installmenting ON sepa_tall_fkey = tall_pkey WHERE sepa_vivi_fkey ="
               " $1");
  ui_test::TestHost host;
  Form& f = Forms().renew<Form>();
  f.Show();
  f.Definir_Modo_Operacao(1);
  bench_support::Percentile p95;
  double ours_ms = 0, bare_ms = 0;
  std::int64_t statements = 0;
  for (auto _ : state) {
    f.Limpar_Campos();
    p95.start();
    const auto t0 = std::chrono::steady_clock::now();
    const std::int64_t before = Session().Connection().statements_run();
    f.VoqLoad("LOAD200");
    statements = Session().Connection().statements_run() - before;
    ours_ms += ms_since(t0);
    p95.stop();
    const auto t1 = std::chrono::steady_clock::now();
    for (const char* statement : {"header", "items", "plan", "people"})
      bare.exec_and_read(statement, {"LOAD200"});
    bare_ms += ms_since(t1);
  }
  if (f.lvwProdutos.ItemCount() != 200) state.SkipWithError("the order is not whole");
  state.counters["ratio"] = bare_ms > 0 ? ours_ms / bare_ms : 0;
  state.counters["statements"] = static_cast<double>(statements);
  p95.report(state);
  f.Unload();
}
BENCHMARK(BM_Counter_Load200)->Unit(benchmark::kMillisecond)->Iterations(20);

// The delivery dashboard over the 5,000 open orders of the day: p95 reported.
void BM_Counter_Dashboard5000(benchmark::State& state) {
  fixture();
  ui_test::TestHost host;
  Form& f = Forms().renew<Form>();
  f.Show();
  bench_support::Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.Atualizar_Gerenciamento();
    p95.stop();
  }
  state.counters["rows"] = f.rptGerenciamento.ItemCount();
  p95.report(state);
  f.Unload();
}
BENCHMARK(BM_Counter_Dashboard5000)->Unit(benchmark::kMillisecond);

// The price list's search over 50,000 active products: ours (the search and the grid) against
// the bare SELECT of the same rows.
void BM_Counter_PriceSearch50000(benchmark::State& state) {
  fixture();
  static bool filled = false;
  if (!filled) {
    Session().Connection().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,"
        " prod_sell_price, prod_fact_fkey, prod_fal3_fkey, prod_type, prod_sc_produto) SELECT"
        " 'Q' || n, 'Q' || n, 'PARAFUSO ' || (n % 97) || ' AÇO ' || n, 'UN', 0, 1 + n % 50,"
        " 'F1', '01010101', '2', 0 FROM generate_series(1, 50000) n; ANALYZE Product;");
    filled = true;
  }
  ui_test::TestHost host;
  Form& f = Forms().renew<Form>();
  f.Show();
  f.txtLP_Busca.SetText("aco 4");
  const std::string literal = "aco 4";
  bench_support::measure_against_statement(
      state, g_params, sales::counter_sale::price_list_search_sql(),
      {db::Value(literal), db::Value("01999999"), db::Value(kWarehouse), db::Value(0)},
      [&] { f.cmdLP_RefreshGrid_Click(); });
  state.counters["rows"] = f.rptLista_Preco.ItemCount();
  f.Unload();
}
BENCHMARK(BM_Counter_PriceSearch50000)->Unit(benchmark::kMillisecond);

// A serial number read in serial-number mode, against the bare look-ups it needs.
void BM_Counter_SerialScan(benchmark::State& state) {
  fixture();
  static bool filled = false;
  if (!filled) {
    Session().Connection().execute_script(fmt::format(
        "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
        " SELECT '{0}', 'P' || (1 + n % {1}), 'S' || n, 1 FROM generate_series(1, 20000) n;"
        " ANALYZE Lote_Almoxarifado;",
        kWarehouse, kProducts));
    filled = true;
  }
  ui_test::TestHost host;
  Form& f = counter(host);
  f.Definir_Modo_Leitura(2);
  bench_support::BareConnection bare(g_params);
  bare.prepare("site", "SELECT site_almx_padrao FROM site WHERE site_code = $1 LIMIT 1");
  bare.prepare("lot",
               "SELECT loax_prod_fkey, loax_saldo, loax_numero, prod_bar__code, prod_unit,"
               " fact_alia, prod_desc, prod_sell_price FROM Lote_Almoxarifado INNER JOIN Product"
               " ON loax_prod_fkey = prod_pkey LEFT JOIN Factory ON prod_fact_fkey = fact_pkey"
               " WHERE loax_almx_fkey = $1 AND loax_numero = $2 LIMIT 1");
  bare.prepare("product",
               "SELECT prod_pkey, prod_bar__code, prod_desc, prod_service, prod_sell_price,"
               " prod_sell_pric2, prod_sell_pric3, prod_sell_pric4, prod_sell_pric5,"
               " prod_sell_pric6, prod_sell_pric7, prod_sell_pric8, prod_sell_pric9,"
               " prod_sell_pric10, COALESCE((SELECT MAX(cupr_pric) FROM customer_price WHERE"
               " cupr_prod_fkey = prod_pkey AND cupr_cust_fkey = $2), 0), prod_unit,"
               " prod_defa_tax1, prod_defa_tax1_base, prod_defa_tax2, prod_trib_situ_a,"
               " prod_trib_situ, f.fact_desc FROM Product LEFT JOIN Factory f ON f.fact_pkey ="
               " prod_fact_fkey WHERE prod_bar__code = $1 LIMIT 1");
  int n = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        f.perDET_Produto.ClearField();
        f.perDET_Produto.SetCode("S" + std::to_string(1 + n % 20000));
        f.perDET_Produto.RaiseLookup(ui::kLookupCode);
        if (f.perDET_Produto.Key().empty()) state.SkipWithError("the serial number was not read");
      },
      [&] {
        const std::string serial = "S" + std::to_string(1 + n % 20000);
        const std::string product = "P" + std::to_string(1 + (1 + n % 20000) % kProducts);
        ++n;
        const auto t0 = std::chrono::steady_clock::now();
        bare.exec_and_read("site", {"001"});
        bare.exec_and_read("lot", {kWarehouse, serial.c_str()});
        bare.exec_and_read("product", {product.c_str(), "01000000"});
        return ms_since(t0);
      });
  f.Unload();
}
BENCHMARK(BM_Counter_SerialScan)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
