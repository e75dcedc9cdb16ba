// The internal service orders and the service order agenda, each against the same work through
// statements prepared in libpq in the same run:
// - the console's list of 10,000 orders (no filter) against its join: goal 1.5x, p95 under 1 s;
// - saving an order with 100 time entries (update, entries deleted and written again) against
//   the bare statements, rolled back each time: goal 2x;
// - the agenda's grid and calendar over 2,000 events of 10 technicians against the grid's
//   SELECT: goal 1.5x.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "services/internal/osi_store.h"
#include "services/screens/console/frmOS_Agenda.h"
#include "services/screens/internal/frmOS_Interna_Maint.h"

namespace {

// Builds one database on first use and measures the console list, the order save and the two
// agenda fills against plain libpq statements in it. The constructor fills the tables, saves one
// order with 100 entries and prepares the bare statements; the benchmarks reach all of it through
// fixture(). The application side works on the session's connection and the bare side on its own,
// so a transaction on one must end before the other touches the same rows. The save is rolled back
// on both sides, which leaves the data unchanged for the next iteration.
struct Fixture {
  Fixture() : params(init()), bare(params) {
    // The row counts and keys here are what the benchmarks check for. Order n points to equipment
    // n % 50 + 1, so order 10000 takes '010001' and the inner join to the equipment drops no
    // order. Every third order has no sector, which gives the LEFT JOIN real nulls. Event n ends
    // an hour after it starts, so all 2,000 pass the agenda's test that the end is later than the
    // start. ANALYZE gives the planner statistics for the filled tables.
    Session().Connection().execute_script(
        "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_ente, ouqu_code, ouqu_desc, ouqu_memo)"
        " SELECT '01' || lpad(n::text, 4, '0'), '01', lpad(n::text, 4, '0'), 'Máquina ' || n,"
        " 'Linha ' || (n % 5) FROM generate_series(1, 50) n;"
        "INSERT INTO Setores (sres_pkey, sres_ente, sres_code, sres_desc) VALUES ('01001', '01',"
        " '001', 'Usinagem');"
        "INSERT INTO Tipo_de_OS_Interna (tosi_pkey, tosi_ente, tosi_code, tosi_desc) VALUES"
        " ('01001', '01', '001', 'Elétrica');"
        "INSERT INTO OS_Interna (osin_pkey, osin_docu_numb, osin_regi_date,"
        " osin_data_hora_abertura, osin_ouqu_fkey, osin_sres_fkey, osin_tosi_fkey, osin_natureza)"
        " SELECT 'K' || n, lpad(n::text, 10, '0'), '2026-01-01'::timestamp + (n || ' minutes')"
        "::interval, '2026-01-01', '01' || lpad((n % 50 + 1)::text, 4, '0'), CASE WHEN n % 3 = 0"
        " THEN NULL ELSE '01001' END, '01001', 'C' FROM generate_series(1, 10000) n;"
        "INSERT INTO Techinical_Production (tcpr_pkey, tcpr_alia) SELECT '01001' ||"
        " lpad(n::text, 7, '0'), 'OPERADOR ' || n FROM generate_series(1, 10) n;"
        "INSERT INTO Employee (empl_pkey, empl_desc, empl_inativo) SELECT '01001' ||"
        " lpad(n::text, 7, '0'), 'Técnico ' || n, 0 FROM generate_series(1, 10) n;"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES ('01000001',"
        " '000001', 'Cliente', 'CLIENTE');"
        "INSERT INTO OS_Status (osst_pkey, osst_desc) VALUES ('AB', 'Aberta');"
        "INSERT INTO OS (oser_pkey, oser_docu_numb, oser_cust_fkey, oser_osst_fkey, oser_abertura)"
        " SELECT 'O' || n, lpad(n::text, 10, '0'), '01000001', 'AB', '2026-01-01' FROM"
        " generate_series(1, 200) n;"
        "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_oser_fkey, crmf_para_empl_fkey,"
        " crmf_data_inicio, crmf_data_termino, crmf_owner_cuse_fkey, crmf_concluido) SELECT 'E' ||"
        " n, 'O' || (n % 200 + 1), '01001' || lpad((n % 10 + 1)::text, 7, '0'), '2026-01-05'"
        "::timestamp + (n || ' hours')::interval, '2026-01-05'::timestamp + (n || ' hours')"
        "::interval + interval '1 hour', '0000000001', 0 FROM generate_series(1, 2000) n;"
        "ANALYZE");
    // Lies above the seeded numbers, which end at 0000010000, so it repeats none of them.
    order.number = "0000099999";
    order.equipment = "010001";
    order.nature = "C";
    order.description = "Troca de rolamento";
    order.opening = vb::DateTime::from_parts(2026, 1, 2, 8, 0);
    // All 100 entries name the first seeded technician: '01001' followed by '0000001'.
    for (int i = 0; i < 100; ++i)
      order.entries.push_back(
          {"010010000001", vb::DateTime::from_parts(2026, 1, 2), vb::Currency::from_units(1)});
    db::Connection& c = Session().Connection();
    // Must come before the save benchmark: both of its sides work under order.key and expect the
    // order and its entries to be in the tables already.
    services::internal::save(c, order, "0000000001");
    // Only the key is a parameter; the new values are written into the text, so the bare side
    // spends nothing on converting them.
    bare.prepare("update",
                 "UPDATE OS_Interna SET osin_tosi_fkey = NULL, osin_sres_fkey = NULL,"
                 " osin_ouqu_fkey = '010001', osin_regi_date = NULL, osin_data_hora_abertura ="
                 " '2026-01-02 08:00', osin_data_hora_fechamento = NULL, osin_parada_inicio = NULL,"
                 " osin_parada_termino = NULL, osin_descricao_problema = 'Troca',"
                 " osin_acao_tomada = '', osin_tempo_total_os = 0, osin_tempo_total_parada = 0,"
                 " osin_cuse_upda_fkey = '0000000001', osin_natureza = 'C' WHERE osin_pkey = $1");
    bare.prepare("delete", "DELETE FROM OS_Interna_Apontamentos WHERE osap_osin_fkey = $1");
    // Adds one entry per execution, with its key made by the database; the benchmark runs it 100
    // times to match the saved order.
    bare.prepare("insert",
                 "INSERT INTO OS_Interna_Apontamentos (osap_pkey, osap_osin_fkey, osap_tcpr_fkey,"
                 " osap_data, osap_tempo) VALUES (NEWID(), $1, '010010000001', '2026-01-02', 1)");
  }
  // Static because it runs while params is being initialised, before the rest of the object
  // exists. The database has to be created before the session can use it, and signing in comes
  // last.
  static db::ConnectionParams init() {
    db::ConnectionParams p = bench_support::new_database();
    bench_support::use_database(p);
    bench_support::sign_in();
    return p;
  }
  // Must stay declared before bare: members are initialised in declaration order, and bare
  // connects with these parameters.
  db::ConnectionParams params;
  bench_support::BareConnection bare;
  services::internal::InternalOrder order;
};

// The static is built on the first call, so the database is created and filled once, whichever
// benchmark runs first.
Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_ConsoleList(benchmark::State& state) {
  Fixture& f = fixture();
  // Declared before the form so that it is destroyed after it.
  ui_test::TestHost host;
  services::internal::frmOS_Interna_Maint form;
  form.Show();
  // Clears the start of the issue date range; a date left there could keep seeded orders out of
  // the list.
  form.dtpData_Emissao_Inicio.SetValue(std::nullopt);
  bench_support::measure_against_statement(
      state, f.params,
      "SELECT o.osin_pkey, o.osin_docu_numb, o.osin_regi_date, o.osin_data_hora_abertura,"
      " o.osin_data_hora_fechamento, e.ouqu_desc, e.ouqu_memo, s.sres_desc, t.tosi_desc FROM"
      " OS_Interna o LEFT JOIN Setores s ON s.sres_pkey = o.osin_sres_fkey LEFT JOIN"
      " Tipo_de_OS_Interna t ON t.tosi_pkey = o.osin_tosi_fkey INNER JOIN Our_Equipments e ON"
      " e.ouqu_pkey = o.osin_ouqu_fkey ORDER BY o.osin_regi_date",
      {}, [&] {
        form.Carregar_Grid("osin_regi_date");
        // A lower bound and not an equality, because the fixture saves an order of its own besides
        // the 10,000.
        if (form.lvwOSI.ItemCount() < 10000) state.SkipWithError("rows missing");
      });
}
BENCHMARK(BM_ConsoleList)->Unit(benchmark::kMillisecond);

// Both sides rewrite the same stored order. Since each rolls back, every pass again finds the 100
// entries to delete, and the row lock is gone before the other connection updates that row.
void BM_SaveWith100Entries(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  const std::string key = f.order.key;
  bench_support::measure_against_bare(
      state,
      [&] {
        c.begin_transaction();
        // Saves a copy, so that whatever save does to its argument leaves the fixture's order as
        // it was for the next pass.
        services::internal::InternalOrder o = f.order;
        if (services::internal::save(c, o, "0000000001") != services::internal::SaveOutcome::Saved)
          state.SkipWithError("not saved");
        c.rollback();
      },
      [&] {
        // The bare side times itself and returns milliseconds, from BEGIN up to and including
        // ROLLBACK.
        const auto t0 = std::chrono::steady_clock::now();
        f.bare.command("BEGIN");
        PQclear(f.bare.exec("update", {key.c_str()}, PGRES_COMMAND_OK));
        PQclear(f.bare.exec("delete", {key.c_str()}, PGRES_COMMAND_OK));
        for (int i = 0; i < 100; ++i)
          PQclear(f.bare.exec("insert", {key.c_str()}, PGRES_COMMAND_OK));
        f.bare.command("ROLLBACK");
        return bench_support::ms_since(t0);
      });
}
BENCHMARK(BM_SaveWith100Entries)->Unit(benchmark::kMillisecond);

// Yields one row per seeded event. For n = 1 that is event E1 on order O2 for technician 2, from
// 01:00 to 02:00 on 5 January. The product needs a LEFT JOIN because the seeded orders name none;
// an inner join would drop them.
constexpr const char* kAgendaGrid =
    "SELECT f.crmf_pkey, f.crmf_oser_fkey, f.crmf_para_empl_fkey, e.empl_desc, o.oser_docu_numb,"
    " c.cust_alia, f.crmf_data_inicio, f.crmf_data_termino, f.crmf_particular, f.crmf_concluido,"
    " s.osst_desc, p.prod_desc FROM CRM_Follow_Up f INNER JOIN OS o ON o.oser_pkey ="
    " f.crmf_oser_fkey INNER JOIN Employee e ON e.empl_pkey = f.crmf_para_empl_fkey INNER JOIN"
    " Customer c ON c.cust_pkey = o.oser_cust_fkey LEFT JOIN Product p ON p.prod_pkey ="
    " o.oser_prod_fkey INNER JOIN OS_Status s ON s.osst_pkey = o.oser_osst_fkey WHERE"
    " f.crmf_para_empl_fkey IS NOT NULL AND f.crmf_data_termino > f.crmf_data_inicio ORDER BY"
    " o.oser_docu_numb, f.crmf_data_inicio, e.empl_desc";

// Shows the form once and shares it between both agenda benchmarks, so opening it is not measured.
// Callers take fixture() first, which signs the session in to the filled database before the form
// is shown. The three settings widen the filter until all 2,000 events qualify, which both row
// checks depend on.
services::frmOS_Agenda& agenda() {
  static ui_test::TestHost host;
  static services::frmOS_Agenda* form = [] {
    auto& f = Forms().get<services::frmOS_Agenda>();
    f.Show();
    f.chkFuturos.SetValue(0);
    f.drgAbertura.SetStartDate(std::nullopt);
    f.optEvento_Todos.SetValue(true);
    return &f;
  }();
  return *form;
}

void BM_AgendaGrid(benchmark::State& state) {
  Fixture& f = fixture();
  services::frmOS_Agenda& form = agenda();
  bench_support::measure_against_statement(state, f.params, kAgendaGrid, {}, [&] {
    form.Preenche_Grid();
    // Exact, since no benchmark here adds events: a lost row and a doubled one both stop the run.
    if (form.rptCRM.Records().Count() != 2000) state.SkipWithError("rows missing");
  });
}
BENCHMARK(BM_AgendaGrid)->Unit(benchmark::kMillisecond);

// Uses the grid's SELECT as its baseline too, so the ratio also covers turning rows into calendar
// events.
void BM_AgendaCalendar(benchmark::State& state) {
  Fixture& f = fixture();
  services::frmOS_Agenda& form = agenda();
  bench_support::measure_against_statement(state, f.params, kAgendaGrid, {}, [&] {
    form.Preenche_Calendario();
    if (form.cldCalendar.Events().size() != 2000) state.SkipWithError("events missing");
  });
}
BENCHMARK(BM_AgendaCalendar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
