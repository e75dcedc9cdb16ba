// The CRM events with 50,000 events and 100,000 reminders over 1,000 employees. Two goals:
// - saving an event with ten participants and its reminders (Cls_CRM::AddEvent then
//   Cls_CRM_Alert::Add_Alert, one transaction) within 2x ("ratio" of BM_Save_Event) of the same
//   statements prepared once through libpq and run in one transaction;
// - the due check of one user's reminders (Cls_CRM_Alert::due_reminders) within 2x of the same
//   query prepared through libpq, p95 under 50 ms.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "crm/alerts/Cls_CRM_Alert.h"
#include "crm/events/Cls_CRM.h"
#include "platform/db/connection.h"

namespace {

constexpr const char* kEmployee = "01001000001";

// The statements a save runs, prepared once, in their order.
const char* const kSaveStatements[] = {
    "SELECT NEWID()",
    "SELECT pg_advisory_xact_lock(hashtext('crm_follow_up'))",
    "SELECT max(voq_digit_number(btrim(crmf_id::text))) FROM CRM_Follow_Up",
    "INSERT INTO CRM_Follow_Up (crmf_data_inicio, crmf_data_termino, crmf_assunto, crmf_local,"
    " crmf_prioridade, crmf_particular, crmf_pessoal, crmf_memo, crmf_crmc_fkey, crmf_concluido,"
    " crmf_para_empl_fkey, crmf_gera_ocupacao, crmf_upda_cuse_fkey, crmf_valor, crmf_pkey,"
    " crmf_id, crmf_owner_cuse_fkey, crmf_cust_fkey, crmf_dist_fkey, crmf_upda_datetime) VALUES"
    " ('2024-05-10 14:00', '2024-05-10 15:00', 'Visita', '', 'N', 0, 0, '', NULL, 0,"
    " '01001000002', 1, '0000000001', 0, $1, (SELECT count(*) + 1000000 FROM CRM_Follow_Up),"
    " '0000000001', NULL, NULL, GETDATE())",
    "INSERT INTO CRM_Follow_Up_Participantes (crmp_pkey, crmp_crmf_fkey, crmp_empl_fkey,"
    " crmp_email) VALUES (NEWID(), $1, $2, '')",
    "DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey = $1",
    "SELECT f.crmf_data_inicio, f.crmf_para_empl_fkey, u.cuse_empl_fkey FROM CRM_Follow_Up f"
    " JOIN VOQ_User u ON u.cuse_pkey = f.crmf_owner_cuse_fkey WHERE f.crmf_pkey = $1",
    "SELECT crmp_empl_fkey FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey = $1",
    "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey, crma_empl_fkey,"
    " crma_alert_data_base, crma_alert_minutes, crma_alert_minutes_actual, crma_send_mail,"
    " crma_mail_sended, crma_exibir_mural) VALUES (NEWID(), $1, $2, '2024-05-10 14:00', -5, -5,"
    " 0, 0, 0)",
};

// One user's due reminders, as the reminders list reads them.
constexpr const char* kDueQuery =
    "SELECT f.crmf_id, f.crmf_data_inicio, COALESCE(c.crmc_desc, '<NÃO CATEGORIZADO>'),"
    " f.crmf_assunto, COALESCE(cu.cust_code, 'N/A'), 'CLIENTE', f.crmf_pkey, a.crma_pkey"
    " FROM VOQ_User u JOIN CRM_Follow_Up_Alert a ON a.crma_empl_fkey = u.cuse_empl_fkey"
    " JOIN CRM_Follow_Up f ON f.crmf_pkey = a.crma_crmf_fkey"
    " LEFT JOIN CRM_Categorias c ON c.crmc_pkey = f.crmf_crmc_fkey"
    " LEFT JOIN Customer cu ON cu.cust_pkey = f.crmf_cust_fkey"
    " WHERE u.cuse_pkey = $1 AND a.crma_alert_data_base IS NOT NULL AND GETDATE() >="
    " a.crma_alert_data_base + make_interval(mins => COALESCE(a.crma_alert_minutes_actual, 0))"
    " ORDER BY f.crmf_data_inicio, f.crmf_id";

struct Fixture {
  db::ConnectionParams params;
  std::unique_ptr<bench_support::BareConnection> bare;
  long saved = 0;

  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    Session().Connection().execute_script(
        "UPDATE VOQ_User SET cuse_empl_fkey = '01001000001' WHERE cuse_pkey = '0000000001';"
        "INSERT INTO Employee (empl_pkey, empl_code, empl_desc) SELECT '01001' ||"
        " lpad(n::text, 6, '0'), lpad(n::text, 6, '0'), 'Funcionário ' || n FROM"
        " generate_series(1, 1000) n;"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) SELECT '01' || lpad(n::text, 6,"
        " '0'), lpad(n::text, 6, '0'), 'Cliente ' || n FROM generate_series(1, 5000) n;"
        "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_id, crmf_cust_fkey, crmf_owner_cuse_fkey,"
        " crmf_data_inicio, crmf_data_termino, crmf_assunto) SELECT 'EV' || n, n::text, '01' ||"
        " lpad((n % 5000 + 1)::text, 6, '0'), '0000000001', now() - (n % 400) * interval '1 hour',"
        " now(), 'Visita ' || n FROM generate_series(1, 50000) n;"
        "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey, crma_empl_fkey,"
        " crma_alert_data_base, crma_alert_minutes, crma_alert_minutes_actual)"
        " SELECT 'AL' || n, 'EV' || (n % 50000 + 1), '01001' || lpad((n % 1000 + 1)::text, 6,"
        " '0'), now() + (n % 48 - 24) * interval '1 hour', 0, 0 FROM generate_series(1, 100000) n;"
        "ANALYZE;");
    bare = std::make_unique<bench_support::BareConnection>(params);
    int n = 0;
    for (const char* sql : kSaveStatements)
      bare->prepare(("save" + std::to_string(n++)).c_str(), sql);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

std::string employee(int i) {
  std::string code = std::to_string(2 + i);
  return "01001" + std::string(6 - code.size(), '0') + code;
}

// The save's statements through libpq in one transaction: the milliseconds they took.
double bare_save(Fixture& f) {
  const auto t0 = std::chrono::steady_clock::now();
  const std::string key = "BARE" + std::to_string(f.saved++);
  f.bare->command("BEGIN");
  f.bare->exec_and_read("save0", {});
  f.bare->exec_and_read("save1", {});
  f.bare->exec_and_read("save2", {});
  f.bare->exec_and_read("save3", {key.c_str()});
  for (int i = 0; i < 10; ++i) {
    const std::string e = employee(i);
    f.bare->exec_and_read("save4", {key.c_str(), e.c_str()});
  }
  f.bare->exec_and_read("save5", {key.c_str()});
  f.bare->exec_and_read("save6", {key.c_str()});
  f.bare->exec_and_read("save7", {key.c_str()});
  for (int i = 0; i < 12; ++i) {
    const std::string e = employee(i);
    f.bare->exec_and_read("save8", {key.c_str(), e.c_str()});
  }
  f.bare->command("COMMIT");
  return bench_support::ms_since(t0);
}

void BM_Save_Event(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_bare(
      state,
      [&] {
        const bool done = Marn_Generic::DoTransaction(
            [&] {
              Cls_CRM b;
              b.Crmf_Assunto = "Visita";
              b.crmf_data_inicio = vb::DateTime::from_parts(2024, 5, 10, 14, 0);
              b.crmf_data_termino = vb::DateTime::from_parts(2024, 5, 10, 15, 0);
              b.Crmf_Para_Empl_Fkey = employee(0);
              b.Crmf_Gera_Ocupacao = true;
              for (int i = 0; i < 10; ++i) b.Add_Participante({"", "", employee(i)});
              const std::string key = b.AddEvent("");
              Cls_CRM_Alert().Add_Alert(key, -5, false);
            },
            "crm_bench");
        if (!done) state.SkipWithError("save failed");
      },
      [&] { return bare_save(f); });
}
BENCHMARK(BM_Save_Event)->Unit(benchmark::kMillisecond);

void BM_Due_Check(benchmark::State& state) {
  Fixture& f = fixture();
  bench_support::measure_against_statement(
      state, f.params, kDueQuery, {db::Value("0000000001")}, [&] {
        const auto rows = Cls_CRM_Alert().due_reminders("0000000001");
        if (rows.empty()) state.SkipWithError("none due");
      });
}
BENCHMARK(BM_Due_Check)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
