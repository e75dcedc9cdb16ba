// The customer register with 200,000 customers, each with a contact and a CRM event, and with
// invoices, titles and orders naming a quarter of them. Three goals:
// - the next automatic code (the core's numbering inside a transaction) within 2x of a bare
//   MAX over the code's numbering index, prepared once, also in a transaction (the two in turn,
//   medians of the pairs);
// - loading the card (VoqLoad: the row, the site's country, the business groups, then every
//   control filled) within 1.5x ("ratio" of BM_Load_Card) of the bare reads it needs: the row
//   by primary key with its user's name, the site's country, the customer type, the distinct
//   business groups and the customer's contracts and vehicles;
// - deleting a customer with its dependants (Cls_Customer::Delete: savepoint, companions,
//   contacts, CRM events, the row, the foreign keys' checks) within 1.5x of the same deletes run
//   bare in one transaction.
// Every baseline is bare libpq, its statements prepared once.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <chrono>
#include <iterator>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "products/store/party_product_store.h"
#include "registers/customer/Cls_Customer.h"
#include "registers/screens/customer/frmCustomer.h"

namespace {

constexpr int kCustomers = 200000;

const char* const kBareDeletes[] = {
    "DELETE FROM Customer_Account_Payment_Type WHERE cupt_cust_fkey = $1",
    "DELETE FROM Contact WHERE cont_tabl = 'Customer' AND cont_fkey = $1",
    "DELETE FROM Customer_Credit_Control WHERE ccrc_cust_fkey = $1",
    "DELETE FROM Customer_Credit_Limit WHERE cucl_cust_fkey = $1",
    "DELETE FROM Customer_Equipment WHERE cueq_cust_fkey = $1",
    "DELETE FROM Customer_Moviment_Type WHERE cutm_cust_fkey = $1",
    "DELETE FROM Customer_Price WHERE cupr_cust_fkey = $1",
    "DELETE FROM Customer_Product WHERE cusp_cust_fkey = $1",
    "DELETE FROM CRM_Follow_Up_Alert WHERE crma_crmf_fkey IN"
    " (SELECT crmf_pkey FROM CRM_Follow_Up WHERE crmf_cust_fkey = $1)",
    "DELETE FROM CRM_Follow_Up_Participantes WHERE crmp_crmf_fkey IN"
    " (SELECT crmf_pkey FROM CRM_Follow_Up WHERE crmf_cust_fkey = $1)",
    "DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id IN"
    " (SELECT crmf_id FROM CRM_Follow_Up WHERE crmf_cust_fkey = $1)",
    "DELETE FROM CRM_Follow_Up WHERE crmf_cust_fkey = $1",
    "DELETE FROM Customer WHERE cust_pkey = $1",
};

std::string delete_name(int n) { return "delete" + std::to_string(n); }

struct Fixture {
  ui_test::TestHost host;
  std::unique_ptr<registers::frmCustomer> card;
  int next_victim = 0;
  db::ConnectionParams params;
  // The baselines: bare libpq, statements prepared once.
  std::unique_ptr<bench_support::BareConnection> bare;

  Fixture() {
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    Session().SiteCode = "001";
    products::install_party_product_links();
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_CADASTRO_CLIENTES', 'HIEDP',"
        " 'frmCustomer');"
        "DELETE FROM Customer;"
        "INSERT INTO Customer (cust_pkey, cust_ente, cust_code, cust_desc, cust_alia,"
        " cust_docu_01, cust_stat, cust_city, cust_coun, cust_is___ente, cust_cuse_fkey,"
        " cust_grupo_empresarial)"
        " SELECT '01' || lpad(n::text, 6, '0'), '01', lpad(n::text, 6, '0'),"
        " 'CLIENTE ' || n, 'C' || n, lpad(n::text, 14, '0'), 'SP', 'SÃO PAULO', 'BRASIL',"
        " n % 2, '0000000001', 'GRUPO ' || (n % 40)"
        " FROM generate_series(1, 200000) n;"
        "INSERT INTO Contact SELECT 'CO' || n, 'Customer', '01' || lpad(n::text, 6, '0'),"
        " 'Contato ' || n FROM generate_series(1, 200000) n;"
        "INSERT INTO CRM_Follow_Up SELECT 'EV' || n, 'ID' || n, '01' || lpad(n::text, 6, '0'),"
        " 'Visita' FROM generate_series(1, 200000) n;"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_fkey, fiou_date)"
        " SELECT 'NF' || n, '01' || lpad((4 * n)::text, 6, '0'), now()"
        " FROM generate_series(1, 50000) n;"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey)"
        " SELECT 'TI' || n, '01' || lpad((4 * n)::text, 6, '0') FROM generate_series(1, 50000) n;"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_cust_fkey)"
        " SELECT 'PV' || n, '01' || lpad((4 * n)::text, 6, '0') FROM generate_series(1, 50000) n;"
        "ANALYZE;");
    card = std::make_unique<registers::frmCustomer>();
    card->Show();
    bare = std::make_unique<bench_support::BareConnection>(params);
    bare->prepare("max", "SELECT max(voq_digit_number(btrim(cust_code::text))) FROM Customer");
    bare->prepare("row",
                  "SELECT c.*, u.cuse_desc FROM Customer c LEFT JOIN VOQ_User u"
                  " ON u.cuse_pkey = c.cust_cuse_fkey WHERE c.cust_pkey = $1");
    bare->prepare("site", "SELECT site_coun FROM Site WHERE site_code = $1");
    bare->prepare("type", "SELECT * FROM Customer_Type WHERE cuty_pkey = $1");
    // The customer's contracts and vehicles, which the card lists on its pages.
    bare->prepare("contracts",
                  "SELECT cuct_vigencia_inicio, cuct_descricao, cuct_pkey FROM Customer_Contract"
                  " WHERE cuct_cust_fkey = $1 ORDER BY cuct_descricao, cuct_pkey");
    bare->prepare("vehicles",
                  "SELECT veitr_placa, vemrc_nome, veitr_modelo, veitr_renavan, veitr_tacografo,"
                  " clivc_veitr_id FROM Cliente_Veiculos INNER JOIN Veiculos_Terceiros ON"
                  " clivc_veitr_id = veitr_id INNER JOIN Veiculos_Marca ON veitr_vemrc_id ="
                  " vemrc_id WHERE clivc_cust_fkey = $1 ORDER BY veitr_placa, clivc_veitr_id");
    // The business groups as the card reads them: from one group to the next along the
    // group index.
    bare->prepare("groups",
                  "WITH RECURSIVE groups (g) AS ("
                  " (SELECT btrim(cust_grupo_empresarial::text) FROM Customer"
                  " WHERE btrim(cust_grupo_empresarial::text) IS NOT NULL ORDER BY 1 LIMIT 1)"
                  " UNION ALL SELECT (SELECT btrim(cust_grupo_empresarial::text) FROM Customer"
                  " WHERE btrim(cust_grupo_empresarial::text) > groups.g ORDER BY 1 LIMIT 1)"
                  " FROM groups WHERE groups.g IS NOT NULL)"
                  " SELECT g FROM groups WHERE g IS NOT NULL UNION SELECT '' WHERE EXISTS (SELECT"
                  " 1 FROM Customer WHERE btrim(cust_grupo_empresarial::text) IS NULL) ORDER BY 1");
    int n = 0;
    for (const char* sql : kBareDeletes) bare->prepare(delete_name(n++).c_str(), sql);
  }

  // A customer outside the numbered range with one row in every table its deletion clears.
  std::string victim() {
    const std::string key = "02" + std::to_string(100000 + next_victim++);
    db::Connection& c = Session().Connection();
    const db::Value k(key);
    c.execute("INSERT INTO Customer (cust_pkey, cust_code) VALUES ($1::text, 'X')", {k});
    for (const char* sql : {
             "INSERT INTO Customer_Account_Payment_Type VALUES ('PT' || $1::text, $1::text, '001')",
             "INSERT INTO Contact VALUES ('CO' || $1::text, 'Customer', $1::text, 'Ana')",
             "INSERT INTO Customer_Credit_Control VALUES ('CC' || $1::text, $1::text, 1, 30, 0)",
             "INSERT INTO Customer_Credit_Limit VALUES ('CL' || $1::text, $1::text, now(), 100,"
             " NULL, NULL)",
             "INSERT INTO Customer_Moviment_Type VALUES ('MT' || $1::text, $1::text, '001')",
             "INSERT INTO CRM_Follow_Up VALUES ('EV' || $1::text, 'ID' || $1::text, $1::text,"
             " 'Visita')",
             "INSERT INTO CRM_Follow_Up_Alert VALUES ('AL' || $1::text, 'EV' || $1::text)",
         })
      c.execute(sql, {k});
    return key;
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The next code through the core's numbering and the bare MAX, each in a transaction of its
// own, in turn: "ratio" of the medians (goal 2).
void BM_NextCode(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  bench_support::measure_pair_medians(
      state, 1, "bare_max",
      [&](int) {
        f.bare->command("BEGIN");
        f.bare->exec_and_read("max", {});
        f.bare->command("ROLLBACK");
      },
      "numbering",
      [&](int) {
        c.begin_transaction();
        const auto next = core::next_number(
            c, {.table = "Customer", .column = "cust_code", .kind = core::NumberColumn::DigitText});
        benchmark::DoNotOptimize(next);
        c.rollback();
        if (next != kCustomers + 1) state.SkipWithError("wrong next code");
      });
}
BENCHMARK(BM_NextCode)->Unit(benchmark::kMicrosecond);

std::string key_of(long i) {
  std::string code = std::to_string(1 + (i * 7919) % kCustomers);
  return "01" + std::string(6 - code.size(), '0') + code;
}

// The card's reads through libpq: the row with its user's name (every value read), the site's
// country, the customer type, the business groups and the customer's contracts and vehicles;
// the milliseconds they took.
double bare_reads(Fixture& f, const std::string& key) {
  const auto t0 = std::chrono::steady_clock::now();
  PGresult* row = f.bare->exec("row", {key.c_str()}, PGRES_TUPLES_OK);
  for (int c = 0; c < PQnfields(row); ++c) benchmark::DoNotOptimize(PQgetvalue(row, 0, c));
  const std::string type = PQgetvalue(row, 0, PQfnumber(row, "cust_cuty_fkey"));
  PQclear(row);
  f.bare->exec_and_read("site", {"001"});
  f.bare->exec_and_read("type", {type.c_str()});
  f.bare->exec_and_read("groups", {});
  f.bare->exec_and_read("contracts", {key.c_str()});
  f.bare->exec_and_read("vehicles", {key.c_str()});
  return bench_support::ms_since(t0);
}

void BM_Load_BareReads(benchmark::State& state) {
  Fixture& f = fixture();
  long i = 0;
  for (auto _ : state) bare_reads(f, key_of(i++));
}
BENCHMARK(BM_Load_BareReads)->Unit(benchmark::kMillisecond);

// The card's load and its bare reads in turn, each on another customer: "ratio" (goal 1.5).
void BM_Load_Card(benchmark::State& state) {
  Fixture& f = fixture();
  long i = 0;
  bench_support::measure_against_bare(
      state,
      [&] {
        if (!f.card->VoqLoad(key_of(i++))) state.SkipWithError("load failed");
      },
      [&] { return bare_reads(f, key_of(i++)); });
}
BENCHMARK(BM_Load_Card)->Unit(benchmark::kMillisecond);

void BM_Delete_Bare(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    const std::string key = f.victim();
    state.ResumeTiming();
    f.bare->command("BEGIN");
    for (int n = 0; n < static_cast<int>(std::size(kBareDeletes)); ++n)
      PQclear(f.bare->exec(delete_name(n).c_str(), {key.c_str()}, PGRES_COMMAND_OK));
    f.bare->command("COMMIT");
  }
}
BENCHMARK(BM_Delete_Bare)->Unit(benchmark::kMicrosecond);

void BM_Delete_Customer(benchmark::State& state) {
  Fixture& f = fixture();
  Cls_Customer customer;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string key = f.victim();
    state.ResumeTiming();
    std::string error;
    if (!customer.Delete(key, error)) state.SkipWithError(error.c_str());
  }
}
BENCHMARK(BM_Delete_Customer)->Unit(benchmark::kMicrosecond);

// A refused delete: the customer named on an invoice, undone whole.
void BM_Delete_Refused(benchmark::State& state) {
  fixture();
  Cls_Customer customer;
  for (auto _ : state) {
    std::string error;
    if (customer.Delete("01000004", error)) state.SkipWithError("deleted a customer in use");
  }
}
BENCHMARK(BM_Delete_Refused)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
