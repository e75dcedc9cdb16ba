#include "bench/bench_support.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/session/session_context.h"
#include "platform/testing/test_cluster.h"

namespace bench_support {
namespace {

[[noreturn]] void fail(const char* what, const char* message) {
  std::fprintf(stderr, "%s: %s\n", what, message);
  std::abort();
}

}  // namespace

db::ConnectionParams new_database() {
  auto& cluster = voq::test::TestCluster::current();
  return cluster.params(cluster.create_database());
}

void use_database(const db::ConnectionParams& params) {
  if (Session().has_connection() && Session().Connection().params().database == params.database)
    return;
  Session().set_connection(std::make_unique<db::Connection>(params));
}

void sign_in(UserRow row) {
  Session().CompanyCode = "01";
  Session().UserKey = "0000000001";
  Session().Computer = "BENCH";
  if (row == UserRow::Written) {
    Session().Connection().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000001', 'ANA',"
        " 'Ana') ON CONFLICT DO NOTHING");
  }
}

void order_entry_registers(int customers, int products, const char* warehouse) {
  Session().Connection().execute_script(fmt::format(
      "INSERT INTO Site (site_pkey, site_site, site_code, site_alia, site_stat, site_city)"
      " VALUES ('001', '001', '001', 'MATRIZ', 'SP', 'Campinas');"
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_default)"
      " VALUES ('1', 'SERIE UM', 0, 1);"
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
      " moty_pv, moty_orc_pv, moty_movi_esto) VALUES ('01VEND', 'VEND', 'VENDA', 'S', 1, 1, 1,"
      " 0);"
      "INSERT INTO Customer (cust_pkey, cust_desc, cust_status, cust_stat, cust_coun,"
      " cust_deli_adrr, cust_deli_numb, cust_deli_city, cust_deli_stat, cust_deli_coun)"
      " SELECT '01' || lpad(n::text, 6, '0'), 'Cliente ' || n, '2', 'RJ', 'BRASIL', 'Rua A',"
      " '10', 'Rio', 'RJ', 'BRASIL' FROM generate_series(1, {2}) n;"
      "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('01001001', 'VENDEDOR UM');"
      "INSERT INTO Installmenting (tall_pkey, tall_desc, tall_util_day) VALUES"
      " ('01030', '30/60/90', 1);"
      "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
      " tald_perc) VALUES ('D1', '01030', '1', 30, 50), ('D2', '01030', '2', 60, 50);"
      "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('{0}', 'Principal');"
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fal3_fkey,"
      " prod_service, prod_type, prod_sell_price, prod_defa_tax1, prod_defa_tax2)"
      " SELECT 'P' || n, 'P' || n, 'Produto ' || n, 'UN', '01010101', 0, '1', 10 + n, 18, 5"
      " FROM generate_series(1, {1}) n;",
      warehouse, products, customers));
}

db::ConnectionParams finance_database() {
  db::ConnectionParams params = new_database();
  use_database(params);
  sign_in();
  Session().Database = "EMPRESA";
  return params;
}

const char* const kIssueAndSettlementTypes =
    "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_code, mofi_desc, mofi_valo_nomina,"
    " mofi_valo_liquid, mofi_quit, mofi_emissao) VALUES ('010001', '0001', 'EMISSAO', 1, 1,"
    " false, 1), ('010002', '0002', 'QUITACAO', 0, -1, true, 0);";

BareConnection::BareConnection(const db::ConnectionParams& params) {
  const std::string conninfo =
      fmt::format("host={} dbname={} user={}", params.server, params.database, params.user);
  conn_ = PQconnectdb(conninfo.c_str());
  if (PQstatus(conn_) != CONNECTION_OK) fail("bare connection", PQerrorMessage(conn_));
}

BareConnection::~BareConnection() { PQfinish(conn_); }

void BareConnection::prepare(const char* name, const std::string& sql) {
  PGresult* r = PQprepare(conn_, name, sql.c_str(), 0, nullptr);
  if (PQresultStatus(r) != PGRES_COMMAND_OK) fail(name, PQresultErrorMessage(r));
  PQclear(r);
}

PGresult* BareConnection::exec(const char* name, const std::vector<const char*>& values,
                               ExecStatusType expected) {
  PGresult* r = PQexecPrepared(conn_, name, static_cast<int>(values.size()), values.data(), nullptr,
                               nullptr, 0);
  if (PQresultStatus(r) != expected) fail(name, PQresultErrorMessage(r));
  return r;
}

void BareConnection::exec_and_read(const char* name, const std::vector<const char*>& values) {
  PGresult* r = PQexecPrepared(conn_, name, static_cast<int>(values.size()), values.data(), nullptr,
                               nullptr, 0);
  const ExecStatusType s = PQresultStatus(r);
  if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) fail(name, PQresultErrorMessage(r));
  for (int row = 0; row < PQntuples(r); ++row)
    for (int col = 0; col < PQnfields(r); ++col) benchmark::DoNotOptimize(PQgetvalue(r, row, col));
  PQclear(r);
}

void BareConnection::command(const char* sql) { PQclear(PQexec(conn_, sql)); }

void Percentile::stop() {
  times_.push_back(
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0_).count());
}

void Percentile::report(benchmark::State& state) {
  if (times_.empty()) return;
  std::sort(times_.begin(), times_.end());
  state.counters["p95_ms"] = times_[std::min(times_.size() - 1, times_.size() * 95 / 100)];
}

void measure_against_statement(benchmark::State& state, const db::ConnectionParams& params,
                               const std::string& sql, const std::vector<db::Value>& values,
                               const std::function<void()>& ours) {
  BareConnection bare(params);
  bare.prepare("measured", sql);
  std::vector<std::string> texts;
  for (const db::Value& v : values) texts.push_back(v.text_or_empty());
  std::vector<const char*> bound;
  for (const std::string& t : texts) bound.push_back(t.c_str());
  measure_against_bare(state, ours, [&] {
    const auto t0 = std::chrono::steady_clock::now();
    bare.exec_and_read("measured", bound);
    return ms_since(t0);
  });
}

}  // namespace bench_support
