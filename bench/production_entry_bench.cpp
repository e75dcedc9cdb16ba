// The production order form's goals, each a ratio of two cases of one run:
// - the component grid of an order of 200 lines (stock in the raw-material warehouse, reserved,
//   quarantine and what programmed production still needs, per line), filled on the form,
//   against one aggregated query of the same figures prepared through libpq: goal 2x, p95 under
//   500 ms;
// - a quantity edit of one line of that order (the line replaced through the production order
//   core in one transaction) with the grid's reload, against the same statements (the line's
//   reservation, consumption rows and separation log cleared, the line deleted and inserted)
//   and the aggregated query prepared through libpq in one transaction: goal 2x, p95 under
//   300 ms;
// - the cancelling of a shipping-list programming, whose reservation audit is scoped to its
//   order, among 2,000 other orders with reserved lines, against the two updates of the
//   cancellation and one upsert per line of the order prepared through libpq: the figure shows
//   that the audit does not walk the other orders;
// - the batch opening of 50 orders of a product of two components (one transaction), against
//   each order's row, its two lines and their reservations inserted through libpq: goal 2x.
// The writing cases run inside a transaction that is rolled back, so each iteration sees the
// same rows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "production/orders/order_batch.h"
#include "production/orders/order_form_store.h"
#include "production/screens/orders/frmOP.h"
#include "production/screens/production_install.h"

namespace {

constexpr int kLines = 200;

// The component figures of one order in one grouped statement: what the grid shows per line.
constexpr const char* kAggregated =
    "SELECT i.poit_pkey, i.poit_prod_fkey, p.prod_bar__code, p.prod_desc, p.prod_unit,"
    " p.prod_type, i.poit_tipo_produto, i.poit_qty_estrutura, i.poit_qty_requisitado,"
    " i.poit_qty_separado, i.poit_custo_unitario, i.poit_custo_unitario_previsto,"
    " COALESCE(s.free, 0), COALESCE(s.locked, 0), COALESCE(q.qty, 0), COALESCE(r.qty, 0)"
    " FROM Production_Order_Moviment_Itens i JOIN Product p ON p.prod_pkey = i.poit_prod_fkey"
    " LEFT JOIN (SELECT stoc_prod_fkey, SUM(stoc_actu_qty) AS free, SUM(stoc_lock_qty) AS locked"
    "  FROM Stock WHERE stoc_almx_fkey = 'MP' GROUP BY stoc_prod_fkey) s ON s.stoc_prod_fkey ="
    "  i.poit_prod_fkey"
    " LEFT JOIN (SELECT st.stoc_prod_fkey, SUM(st.stoc_actu_qty + st.stoc_lock_qty) AS qty FROM"
    "  Stock st JOIN Almoxarifados a ON a.almx_pkey = st.stoc_almx_fkey WHERE a.almx_quarentena"
    "  GROUP BY st.stoc_prod_fkey) q ON q.stoc_prod_fkey = i.poit_prod_fkey"
    " LEFT JOIN (SELECT l.poit_prod_fkey, SUM((m.prom_qty - m.prom_qty_produzido) *"
    "  l.poit_qty_estrutura) AS qty FROM Production_Order_Moviment_Itens l JOIN"
    "  Production_Order_Moviment m ON m.prom_pror_fkey = l.poit_pror_fkey GROUP BY"
    "  l.poit_prod_fkey) r ON r.poit_prod_fkey = i.poit_prod_fkey"
    " WHERE i.poit_pror_fkey = $1 ORDER BY p.prod_desc";

struct Fixture {
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    production::install_production_services();
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_wip, almx_quarentena) VALUES"
        " ('MP', 'Matéria-prima', false, false), ('WIP', 'Processo', true, false),"
        " ('PA', 'Acabados', false, false), ('QUA', 'Quarentena', false, true);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative, moty_producao) VALUES ('ENT', 'Entrada', 'E', 1, 0, 1),"
        " ('SAI', 'Saída', 'S', 1, 1, 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_buy__pric)"
        " SELECT 'C' || n, 'C' || n, 'Componente ' || n, n FROM generate_series(1, 200) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P', 'P', 'Produto');"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'C' || n, w, 1000, 10 FROM generate_series(1, 200) n, unnest(ARRAY['MP', 'QUA'])"
        " w;"
        // The order of 200 lines with a shipping-list programming, and 2,000 other orders with
        // a programming and two reserved lines each.
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
        " pror_entrada_moty_fkey, pror_saida_moty_fkey, pror_mp_almx_fkey, pror_wip_almx_fkey,"
        " pror_pa_almx_fkey) SELECT 'O' || n, lpad(n::text, 10, '0'), 'P', 10, 'ENT', 'SAI',"
        " 'MP', 'WIP', 'PA' FROM generate_series(0, 2000) n;"
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_estrutura, poit_qty_requisitado) SELECT 'L' || n, 'O0', 'C' || n, 1, 10 FROM"
        " generate_series(1, 200) n;"
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_estrutura, poit_qty_requisitado) SELECT 'O' || n || '-' || j, 'O' || n, 'C' ||"
        " ((n + j) % 200 + 1), 1, 10 FROM generate_series(1, 2000) n, generate_series(1, 2) j;"
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty, prom_tipo,"
        " prom_qty_produzido) SELECT 'M' || n, 'O' || n, 5, CASE WHEN n = 0 THEN 3 ELSE 1 END, 0"
        " FROM generate_series(0, 2000) n;"
        "INSERT INTO Production_Order_Moviment_History (prhy_prom_fkey, prhy_prod_fkey,"
        " prhy_poit_fkey, prhy_saldo_alocado) SELECT 'M0', poit_prod_fkey, poit_pkey, 5 FROM"
        " Production_Order_Moviment_Itens WHERE poit_pror_fkey = 'O0';"
        "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_qty, stol_poit_fkey) SELECT"
        " NEWID(), s.stoc_pkey, 5, i.poit_pkey FROM Production_Order_Moviment_Itens i JOIN Stock s"
        " ON s.stoc_prod_fkey = i.poit_prod_fkey AND s.stoc_almx_fkey = 'MP';"
        // B is made of C1 and C2: the product of the batch case.
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_prmo_fkey) VALUES ('B',"
        " 'B', 'Conjunto', 'FT-B');"
        "INSERT INTO Product_Mount (prmo_pkey) VALUES ('FT-B');"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_order) VALUES ('FT-B-1', 'FT-B', 'C1', 2, 1), ('FT-B-2', 'FT-B', 'C2', 3, 2);"
        "ANALYZE");
  }
  db::ConnectionParams params;
  ui_test::TestHost host;
};
Fixture& fixture() {
  static Fixture f;
  return f;
}

// The form holding order O0, its grid filled once.
production::frmOP& form() {
  static production::frmOP* f = [] {
    auto* op = new production::frmOP;
    op->Load();
    op->CurrentKey("O0");
    op->VoqLoad(true);
    return op;
  }();
  return *f;
}

void BM_ComponentGrid(benchmark::State& state) {
  Fixture& f = fixture();
  production::frmOP& op = form();
  bench_support::measure_against_statement(state, f.params, kAggregated, {db::Value("O0")},
                                           [&] { op.Carregar_Componentes(true); });
  state.counters["rows"] = static_cast<double>(op.grdItens.Rows() - 1);
}
BENCHMARK(BM_ComponentGrid)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_QuantityEdit(benchmark::State& state) {
  Fixture& f = fixture();
  production::frmOP& op = form();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection b(f.params);
  b.prepare("unlock", "UPDATE Stock_Lock SET stol_qty = 0 WHERE stol_poit_fkey = $1");
  b.prepare("unlog",
            "DELETE FROM Production_Order_Moviment_Separation_Log WHERE prsl_poit_fkey = $1");
  b.prepare("unhistory", "DELETE FROM Production_Order_Moviment_History WHERE prhy_poit_fkey = $1");
  b.prepare("remove", "DELETE FROM Production_Order_Moviment_Itens WHERE poit_pkey = $1");
  b.prepare("add",
            "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey,"
            " poit_prod_fkey, poit_qty_estrutura, poit_qty_requisitado, poit_almx_fkey,"
            " poit_custo_unitario, poit_custo_unitario_previsto) SELECT NEWID(), 'O0', $1, 2,"
            " 20, 'MP', prod_buy__pric, prod_buy__pric FROM Product WHERE prod_pkey = $1");
  b.prepare("grid", kAggregated);
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        production::order_form::replace_line_quantity(c, "O0", "L100", "C100", 2, 20, "WIP", 2,
                                                      "MP");
        op.Carregar_Componentes(true);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        for (const char* name : {"unlock", "unlog", "unhistory", "remove"})
          PQclear(b.exec(name, {"L100"}, PGRES_COMMAND_OK));
        PQclear(b.exec("add", {"C100"}, PGRES_COMMAND_OK));
        b.exec_and_read("grid", {"O0"});
        b.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_QuantityEdit)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ShippingListCancel(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  bench_support::BareConnection b(f.params);
  b.prepare("deviation",
            "UPDATE Production_Order_Moviment_History SET prhy_saldo_desvio = prhy_saldo_alocado *"
            " -1 WHERE prhy_prom_fkey = $1");
  b.prepare("cancel",
            "UPDATE Production_Order_Moviment SET prom_romaneio_cancelado = 1, prom_end__date ="
            " now(), prom_perc_produto_acabado = 0 WHERE prom_pkey = $1");
  b.prepare("reserve",
            "UPDATE Stock_Lock SET stol_qty = 10 WHERE stol_poit_fkey IN (SELECT poit_pkey FROM"
            " Production_Order_Moviment_Itens WHERE poit_pror_fkey = $1)");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        production::order_form::cancel_shipping_list(c, "M0");
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        PQclear(b.exec("deviation", {"M0"}, PGRES_COMMAND_OK));
        PQclear(b.exec("cancel", {"M0"}, PGRES_COMMAND_OK));
        PQclear(b.exec("reserve", {"O0"}, PGRES_COMMAND_OK));
        b.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_ShippingListCancel)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Batch50(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  std::vector<production::order_batch::BatchRow> rows(50, {"B", "", "", "", 4});
  const production::order_batch::BatchCommon common{"ENT", "SAI", "MP", "PA", "WIP", ""};
  bench_support::BareConnection b(f.params);
  b.prepare("order",
            "INSERT INTO Production_Order (pror_pkey, pror_docu_numb_auto, pror_docu_numb,"
            " pror_prod_fkey, pror_regi_date, pror_cuse_fkey, pror_qty, pror_entrada_moty_fkey,"
            " pror_saida_moty_fkey, pror_mp_almx_fkey, pror_wip_almx_fkey, pror_pa_almx_fkey,"
            " pror_classificacao) VALUES ($1, 1, $1, 'B', now(), '0000000001', 4, 'ENT', 'SAI',"
            " 'MP', 'WIP', 'PA', $1)");
  b.prepare(
      "line",
      "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
      " poit_qty_estrutura, poit_qty_requisitado, poit_almx_fkey) VALUES ($1 || $2, $1, $2,"
      " 2, 8, 'MP')");
  b.prepare("lock",
            "INSERT INTO Stock_Lock (stol_pkey, stol_stoc_fkey, stol_qty, stol_poit_fkey) SELECT"
            " NEWID(), stoc_pkey, 8, $1 || $2 FROM Stock WHERE stoc_prod_fkey = $2 AND"
            " stoc_almx_fkey = 'MP'");
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        production::order_batch::create_orders(c, rows, common);
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        b.command("BEGIN");
        for (int n = 0; n < 50; ++n) {
          const std::string key = "LOTE" + std::to_string(n);
          PQclear(b.exec("order", {key.c_str()}, PGRES_COMMAND_OK));
          for (const char* component : {"C1", "C2"}) {
            PQclear(b.exec("line", {key.c_str(), component}, PGRES_COMMAND_OK));
            PQclear(b.exec("lock", {key.c_str(), component}, PGRES_COMMAND_OK));
          }
        }
        b.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_Batch50)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
