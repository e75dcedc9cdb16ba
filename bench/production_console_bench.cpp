// The production order console's goals, each the ratio of a view's load on the console (the
// statement, the grid bound and dressed, the layout restored, the totals) to the same
// statement prepared through libpq and read whole, in one run:
// - the programmings view over 5,000 programmings: goal 1.5x, p95 under 2 s;
// - the analytic view over 20,000 component lines: goal 1.5x, p95 under 2 s;
// - the appointments view over 20,000 appointments: goal 1.5x, p95 under 1 s;
// - the cost recalculation of 100 finished programmings (3 components each, every kardex
//   replayed), against the same statements prepared through libpq in one transaction with
//   one replay per product and warehouse: goal 2x.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "production/console/console_store.h"
#include "production/orders/Cls_OP.h"
#include "production/screens/console/frmOP_Maintenance.h"
#include "production/screens/production_install.h"
#include "stock/posting/Cls_Stock.h"

namespace {

// Times the loading of three console views and a cost recalculation against the same SQL sent over
// a separate libpq connection. The static Fixture seeds the database, then posts real stock
// movements so that the recalculation has a kardex to replay. The form returned by console() is
// also built once and shared, and every case calls fixture() before it, since the form works on
// the database and test host set up there. The view cases pass through measure(), while the
// recalculation prepares its own statements and hands both sides to measure_against_bare. Both
// sides of the recalculation roll back, so each iteration starts from the same costs.
struct Fixture {
  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    production::install_production_services();
    // The condition j < 3 OR n <= 1000 gives a third programming to the first 1,000 orders only: 2
    // * 2,000 + 1,000 = 5,000. Component numbers wrap at 500, so order O1 uses C3 to C12. Every
    // programming starts with one history row for C1 that has no kardex key; post_recalculated
    // replaces those of the programmings it finishes.
    Session().Connection().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('MP', 'Matéria-prima'),"
        " ('WIP', 'Processo'), ('PA', 'Acabados');"
        "INSERT INTO Factory (fact_pkey, fact_desc) VALUES ('F', 'Própria');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey,"
        " prod_peso_liquido) SELECT 'C' || n, 'C' || n, 'Componente ' || n, 'F', 1 FROM"
        " generate_series(1, 500) n;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_fact_fkey,"
        " prod_peso_liquido) VALUES ('P', 'P', 'Produto', 'F', 2);"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
        " SELECT 'C' || n, 'MP', 1000, 10 FROM generate_series(1, 500) n;"
        "INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia) VALUES ('T', 'Operador');"
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_desc, ouqu_custo_hora) VALUES ('E', 'Prensa',"
        " 80);"
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc) VALUES ('A', 'Corte');"
        // 2,000 orders of 10 lines, 2 or 3 programmings each (5,000), 4 appointments per
        // programming (20,000).
        "INSERT INTO Production_Order (pror_pkey, pror_docu_numb, pror_prod_fkey, pror_qty,"
        " pror_regi_date, pror_mp_almx_fkey, pror_wip_almx_fkey, pror_pa_almx_fkey) SELECT"
        " 'O' || n, lpad(n::text, 10, '0'), 'P', 10, '2024-03-01'::timestamp + n * interval '1"
        " minute', 'MP', 'WIP', 'PA' FROM generate_series(1, 2000) n;"
        "INSERT INTO Production_Order_Moviment_Itens (poit_pkey, poit_pror_fkey, poit_prod_fkey,"
        " poit_qty_estrutura, poit_qty_requisitado) SELECT 'O' || n || '-' || j, 'O' || n, 'C' ||"
        " ((n + j) % 500 + 1), 1, 10 FROM generate_series(1, 2000) n, generate_series(1, 10) j;"
        "INSERT INTO Production_Order_Moviment (prom_pkey, prom_pror_fkey, prom_qty,"
        " prom_qty_sequencia, prom_qty_produzido, prom_regi_date) SELECT 'M' || n || '-' || j, 'O'"
        " || n, 4, j::text, 2, '2024-03-02' FROM generate_series(1, 2000) n, generate_series(1,"
        " 3) j WHERE j < 3 OR n <= 1000;"
        "INSERT INTO Production_Order_Moviment_History (prhy_prom_fkey, prhy_prod_fkey,"
        " prhy_saldo_utilizado, prhy_custo) SELECT prom_pkey, 'C1', 2, 3 FROM"
        " Production_Order_Moviment;"
        "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_tcpr_fkey,"
        " prmd_ouqu_fkey, prmd_oper_fkey, prmd_prod_fkey, prmd_apon_date, prmd_qtde,"
        " prmd_tempo_producao, prmd_tempo_retrabalho, prmd_tempo_setup,"
        " prmd_tempo_producao_padrao) SELECT prom_pkey || '-' || k, prom_pkey, 'T', 'E', 'A', 'P',"
        " '2024-03-03'::timestamp + k * interval '1 hour', 2, 30, 0, 5, 12 FROM"
        " Production_Order_Moviment, generate_series(1, 4) k;"
        "ANALYZE");
    // Comes after the script because it updates the programmings and moves the products and
    // warehouses created there.
    post_recalculated();
  }
  // The first programmings of the first 100 orders finished over ten days: each consumed 2 of
  // three of ten components bought into the work-in-process warehouse, and entered its 2 units
  // into the finished-goods warehouse, all through the stock engine.
  void post_recalculated() {
    db::Connection& c = Session().Connection();
    // The seeded history rows of these 100 programmings go first, since they name no kardex entry
    // and the bare recalculation binds that key as a bigint for each row. The end date is taken
    // from the order number inside the key: for M37-1 the substring is 37, 37 % 10 is 7, and the
    // date is 12 March. The movements posted below use the same rule, so each one falls on its
    // programming's end date.
    c.execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('COMPRA', 'Compra', 'E', 1, 0), ('ENT', 'Produção', 'E',"
        " 1, 0), ('SAI', 'Consumo', 'S', 1, 1);"
        "DELETE FROM Production_Order_Moviment_History WHERE prhy_prom_fkey IN (SELECT 'M' || n"
        " || '-1' FROM generate_series(1, 100) n);"
        "UPDATE Production_Order_Moviment SET prom_end__date = '2024-03-05'::date + (substr("
        "prom_pkey, 2, length(prom_pkey) - 3)::int % 10) WHERE prom_pkey IN (SELECT 'M' || n ||"
        " '-1' FROM generate_series(1, 100) n)");
    std::vector<stock::StockMovement> moves;
    // Queues one movement. Nothing is posted until the whole list goes to the stock engine in a
    // single call.
    const auto move = [&](const char* type, const std::string& product, const char* warehouse,
                          double qty, double cost, vb::DateTime when, const std::string& prom) {
      stock::StockMovement m;
      m.dData_Movimento = when;
      m.sMovimentType = type;
      m.sProd_Pkey = product;
      m.sAlmx_Pkey = warehouse;
      m.dQtdeRef = qty;
      m.dCusto = vb::Currency::from_double(cost);
      m.sProm_Pkey = prom;
      moves.push_back(m);
    };
    // Component Ck is bought at 3 + k, so C1 costs 4 and C10 costs 13. The purchase is dated
    // before all consumption, and its 10,000 units far exceed the 60 that each component loses: 30
    // programmings taking 2 each.
    for (int k = 1; k <= 10; ++k)
      move("COMPRA", "C" + std::to_string(k), "WIP", 10000, 3 + k,
           vb::DateTime::from_parts(2024, 3, 1, 8), "");
    // Looping by day first queues the movements in order of date, though the orders of one day are
    // ten numbers apart. Day 7, for instance, takes M7-1, M17-1 and so on up to M97-1.
    for (int day = 0; day < 10; ++day)
      for (int n = 1; n <= 100; ++n) {
        if (n % 10 != day) continue;
        const std::string prom = "M" + std::to_string(n) + "-1";
        // The minute wraps at 60, so M67-1 is stamped 9:07 just like M7-1.
        const vb::DateTime when = vb::DateTime::from_parts(2024, 3, 5 + day, 9, n % 60);
        // Takes three neighbouring components, wrapping from C10 to C1: order 37 uses C8, C9 and
        // C10, and order 38 uses C9, C10 and C1. They go out at cost 0.
        for (int j = 0; j < 3; ++j)
          move("SAI", "C" + std::to_string((n + j) % 10 + 1), "WIP", 2, 0, when, prom);
        move("ENT", "P", "PA", 2, 10, when, prom);
      }
    // Without these movements the recalculation would have nothing to work on, so a refused
    // posting ends the program.
    if (!stock::Cls_Stock().Make_Moviments_New(moves)) std::abort();
    // Has to follow the posting, because sKardPkey is the key of the kardex entry each movement
    // produced. The history row stores it as its write-off, which is how a recalculated cost finds
    // its way back to the kardex. The cost of 0 is left for the recalculation to fill.
    for (const stock::StockMovement& m : moves) {
      if (m.sMovimentType != "SAI") continue;
      c.execute(
          "INSERT INTO Production_Order_Moviment_History (prhy_prom_fkey, prhy_prod_fkey,"
          " prhy_saldo_utilizado, prhy_custo, prhy_baixa_kard_fkey) VALUES ($1, $2, 2, 0,"
          " $3::bigint)",
          {db::Value(m.sProm_Pkey), db::Value(m.sProd_Pkey), db::Value(m.sKardPkey)});
    }
    // The kardex and the new history rows came after the script's ANALYZE, so the statistics are
    // gathered again.
    c.execute("ANALYZE");
    for (int n = 1; n <= 100; ++n) recalculated.push_back("M" + std::to_string(n) + "-1");
  }
  // Keys of the finished programmings, M1-1 to M100-1, which both sides of the recalculation walk
  // in this order.
  std::vector<std::string> recalculated;
  // Used to open the libpq connections on the same database as the session.
  db::ConnectionParams params;
  ui_test::TestHost host;
};
Fixture& fixture() {
  static Fixture f;
  return f;
}

// The view's statement against the same statement prepared through libpq, run as the console
// runs its views (no compilation to machine code, memory for the sort).
void measure(benchmark::State& state, const std::string& sql, const std::vector<db::Value>& values,
             const std::function<void()>& ours) {
  // A connection of its own, so its settings and prepared statement do not touch the session's.
  // Connecting and preparing happen before the measuring starts.
  bench_support::BareConnection bare(fixture().params);
  bare.command("SET jit = off");
  bare.command("SET work_mem = '64MB'");
  bare.prepare("view", sql);
  std::vector<std::string> texts;
  for (const db::Value& v : values) texts.push_back(v.text_or_empty());
  // Filled in a second loop, once texts has reached its final size: growing that vector moves its
  // strings and could leave earlier c_str pointers dangling. Both vectors must outlive the
  // measurement, as the lambda below reads them in every round.
  std::vector<const char*> bound;
  for (const std::string& t : texts) bound.push_back(t.c_str());
  bench_support::measure_against_bare(state, ours, [&] {
    // The bare side takes its own time and returns it in milliseconds, with reading the whole
    // result included.
    const auto t0 = std::chrono::steady_clock::now();
    bare.exec_and_read("view", bound);
    return bench_support::ms_since(t0);
  });
}

// Creates and loads the form on first use and keeps it for the life of the process, so the view
// cases time the loading of a view and not of the form. The pointer is never deleted, which means
// no form destructor runs at exit, after other statics may be gone.
production::frmOP_Maintenance& console() {
  static production::frmOP_Maintenance* f = [] {
    auto* c = new production::frmOP_Maintenance;
    c->Load();
    // Set before any case asks the form for its filter, so all three views start from the same
    // choice.
    c->cboPosicao.SetListIndex(0);
    return c;
  }();
  return *f;
}

void BM_Programmings(benchmark::State& state) {
  // Must run before console(), whose form needs the session and the host this sets up.
  fixture();
  production::frmOP_Maintenance& c = console();
  // The bare statement is built from the form's own filter, so its SQL and parameters follow
  // whatever the form has selected.
  const production::console::Clause clause =
      c.Montar_Filtro(production::console::View::Programmings);
  measure(state, production::console::programming_sql(clause), clause.params(),
          [&] { c.Carregar_Programacoes(); });
  // Read after the measurement, from the last load. It shows in the results whether the view
  // really held the full set of programmings.
  state.counters["rows"] = c.rptOP_Prog.Records().Count();
}
BENCHMARK(BM_Programmings)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Analytic(benchmark::State& state) {
  fixture();
  production::frmOP_Maintenance& c = console();
  const production::console::Clause clause = c.Montar_Filtro(production::console::View::Analytic);
  // The two sides differ in what surrounds the statement: the bare one reads the rows, while the
  // form also fills its report.
  measure(state, production::console::analytic_sql(clause), clause.params(),
          [&] { c.Carregar_Analitico(); });
  state.counters["rows"] = c.rptOP_Anal.Records().Count();
}
BENCHMARK(BM_Analytic)->Unit(benchmark::kMillisecond)->Iterations(8);

void BM_Appointments(benchmark::State& state) {
  fixture();
  production::frmOP_Maintenance& c = console();
  const production::console::Clause orders =
      c.Montar_Filtro(production::console::View::Appointments);
  // This view filters on orders and on appointments, each with a clause of its own. The two are
  // passed in the same order to appointment_sql and to where_params, because the values have to
  // line up with the statement's numbered parameters.
  const production::console::Clause appointments = c.Montar_Filtro_Apontamento();
  measure(state, production::console::appointment_sql(orders, appointments, false),
          production::console::where_params(orders, appointments),
          [&] { c.Carregar_Apontamentos(); });
  state.counters["rows"] = c.rptOP_Apon.Records().Count();
}
BENCHMARK(BM_Appointments)->Unit(benchmark::kMillisecond)->Iterations(8);

// The recalculation as the console runs it for the ticked programmings (finished test, then
// the recalculation in one transaction), rolled back; against the same statements prepared
// through libpq in one transaction, rolled back, with one replay per product and warehouse.
void BM_CostRecalculation(benchmark::State& state) {
  Fixture& fx = fixture();
  db::Connection& c = Session().Connection();
  // A second connection beside the session's. Each side rolls back before it returns, so neither
  // leaves row locks for the other to wait on.
  bench_support::BareConnection bare(fx.params);
  bare.prepare("finished",
               "SELECT COALESCE(prom_qty_produzido, 0) > 0 OR COALESCE(prom_qty_desvio, 0) <> 0"
               " FROM Production_Order_Moviment WHERE prom_pkey = $1");
  bare.prepare("head",
               "SELECT m.prom_qty_produzido, m.prom_end__date, p.pror_wip_almx_fkey,"
               " p.pror_pa_almx_fkey, p.pror_prod_fkey FROM Production_Order_Moviment m JOIN"
               " Production_Order p ON p.pror_pkey = m.prom_pror_fkey WHERE m.prom_pkey = $1");
  bare.prepare("rows",
               "SELECT prhy_pkey, prhy_prod_fkey, prhy_baixa_kard_fkey FROM"
               " Production_Order_Moviment_History WHERE prhy_prom_fkey = $1 ORDER BY prhy_id");
  // Finds the last kardex entry of the product in WIP up to the given moment, with kard_orde
  // settling entries of equal date. The write-off being costed is excluded, so its own figures do
  // not feed its new cost.
  bare.prepare("average",
               "SELECT kard_custo, kard_custo_medio, kard_actu_qtde + kard_lock_qtde FROM Kardex"
               " WHERE kard_prod_fkey = $1::citext AND kard_data <= $2::timestamp AND"
               " kard_almx_fkey = 'WIP' AND kard_pkey::text <> $3 ORDER BY kard_data DESC,"
               " kard_orde DESC LIMIT 1");
  bare.prepare("row_cost",
               "UPDATE Production_Order_Moviment_History SET prhy_custo = $2,"
               " prhy_tipo_valorizacao = 'M' WHERE prhy_pkey = $1");
  bare.prepare("write_off", "UPDATE Kardex SET kard_custo = $2 WHERE kard_pkey = $1::bigint");
  bare.prepare("total",
               "SELECT COALESCE(SUM(prhy_saldo_utilizado * prhy_custo), 0) FROM"
               " Production_Order_Moviment_History WHERE prhy_prom_fkey = $1");
  // Spreads the total cost over the units entered. If a programming used 2 each of components
  // averaging 11, 12 and 13, the total is 72, and an entry of 2 units gets 36. The consumed
  // components were posted under the same programming key, so the product filter keeps them out,
  // and the last condition prevents a division by zero.
  bare.prepare("product_cost",
               "UPDATE Kardex SET kard_custo = $2 / kard_qtde WHERE kard_prom_fkey = $1 AND"
               " kard_prod_fkey = 'P' AND COALESCE(kard_qtde, 0) <> 0");
  bare.prepare("flag",
               "UPDATE Production_Order_Moviment SET prom_baseado_custo_medio = 1 WHERE"
               " prom_pkey = $1");
  bare.prepare("replay", "SELECT voq_recalculate_kardex($1::citext, $2::citext, $3::timestamp)");
  // Copies the field into a string, so the text stays valid after PQclear frees the result.
  const auto value = [](PGresult* r, int row, int col) {
    return std::string(PQgetvalue(r, row, col));
  };
  // Adds up over all iterations the programmings found unfinished and the entries returned by
  // recalculate_costs. One failure anywhere marks the whole case as an error after the loop.
  int failed = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        // A programming for which programming_finished gives no answer counts as a failure too.
        for (const std::string& key : fx.recalculated)
          if (!production::console::programming_finished(key).value_or(false)) ++failed;
        failed +=
            static_cast<int>(production::console::recalculate_costs(fx.recalculated, true).size());
        c.rollback();
      },
      [&] {
        const auto t0 = std::chrono::steady_clock::now();
        bare.command("BEGIN");
        // Maps each product and warehouse to the earliest day on which its costs changed. One
        // replay from that day covers all the later changes, so the replays can wait until every
        // programming is done.
        std::map<std::pair<std::string, std::string>, std::string> replays;
        for (const std::string& key : fx.recalculated) {
          // The answer is discarded: the query is sent because the console's side makes the same
          // test, and its cost has to be in the comparison.
          PQclear(bare.exec("finished", {key.c_str()}, PGRES_TUPLES_OK));
          PGresult* head = bare.exec("head", {key.c_str()}, PGRES_TUPLES_OK);
          // Keeps the date part alone, ten characters as in 2024-03-12, copied before the result
          // is cleared.
          const std::string day = value(head, 0, 1).substr(0, 10);
          // The end of the day, so that every movement of that date, such as those posted at nine,
          // falls within the average's range.
          const std::string end = day + " 23:59:59";
          PQclear(head);
          PGresult* rows = bare.exec("rows", {key.c_str()}, PGRES_TUPLES_OK);
          for (int i = 0; i < PQntuples(rows); ++i) {
            const std::string row = value(rows, i, 0), product = value(rows, i, 1),
                              write_off = value(rows, i, 2);
            PGresult* avg = bare.exec("average", {product.c_str(), end.c_str(), write_off.c_str()},
                                      PGRES_TUPLES_OK);
            // Column 1 is the running average, not the entry's own cost. A product with no earlier
            // entry is costed at 0.
            const std::string cost = PQntuples(avg) ? value(avg, 0, 1) : "0";
            PQclear(avg);
            PQclear(bare.exec("row_cost", {row.c_str(), cost.c_str()}, PGRES_COMMAND_OK));
            PQclear(bare.exec("write_off", {write_off.c_str(), cost.c_str()}, PGRES_COMMAND_OK));
            // try_emplace leaves an existing day alone, so an earlier one has to be put in by
            // hand. Comparing text is enough because the dates are written year first. C1 is first
            // met in M8-1 on 13 March, and M10-1 then moves it back to 5 March.
            auto [it, added] = replays.try_emplace({product, "WIP"}, day);
            if (!added && day < it->second) it->second = day;
          }
          PQclear(rows);
          // Asked for after the loop over the rows, since it sums the costs that loop has just
          // written.
          PGresult* total = bare.exec("total", {key.c_str()}, PGRES_TUPLES_OK);
          const std::string sum = value(total, 0, 0);
          PQclear(total);
          PQclear(bare.exec("product_cost", {key.c_str(), sum.c_str()}, PGRES_COMMAND_OK));
          PQclear(bare.exec("flag", {key.c_str()}, PGRES_COMMAND_OK));
          // The finished product is replayed as well, in its own warehouse, because its entry cost
          // has just changed.
          auto [it, added] = replays.try_emplace({"P", "PA"}, day);
          if (!added && day < it->second) it->second = day;
        }
        // Eleven replays in all, ten components and P, where one per changed row would be 400.
        // They run last so that they work from the new costs.
        for (const auto& [at, day] : replays)
          PQclear(bare.exec("replay", {at.first.c_str(), at.second.c_str(), day.c_str()},
                            PGRES_TUPLES_OK));
        bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
  // Checked after the measurement, so a run with failures is reported as an error and not as a
  // valid time.
  if (failed != 0) state.SkipWithError("a programming was not recalculated");
  state.counters["programmings"] = static_cast<double>(fx.recalculated.size());
}
BENCHMARK(BM_CostRecalculation)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
