// The next NF-e number of a series over 1,000,000 stored documents (40 series), against the
// bare indexed read of the series' highest number (goal: within 2x). Both run in a transaction
// rolled back afterwards, as the number is taken inside the saving transaction, so every
// iteration sees the same data.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "fiscal/saved_document/nota_fiscal_numbering.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"

namespace {

struct NumberingFixture {
  db::ConnectionParams params;

  NumberingFixture() {
    auto& cluster = voq::test::TestCluster::current();
    params = cluster.params(cluster.create_database());
    use();
    Session().Connection().execute_script(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb, fiou_stat)"
        " SELECT 'D' || n, (n % 40)::text, lpad((n / 40 + 1)::text, 10, '0'), '4'"
        " FROM generate_series(1, 1000000) n;"
        "ANALYZE Fiscal_Document_Out;");
    // The series' counter exists once a first number was taken, as on a working database.
    db::Connection& conn = Session().Connection();
    conn.begin_transaction();
    fiscal::take_document_number(conn, fiscal::DocumentSequence::NfeNumber, "7");
    conn.commit();
  }
  void use() {
    if (Session().has_connection() && Session().Connection().params().database == params.database)
      return;
    Session().set_connection(std::make_unique<db::Connection>(params));
  }
};

NumberingFixture& numbering_fixture() {
  static std::unique_ptr<NumberingFixture> f;
  if (!f) f = std::make_unique<NumberingFixture>();
  f->use();
  return *f;
}

void BM_NfeNumberIndexedMax(benchmark::State& state) {
  numbering_fixture();
  db::Connection& conn = Session().Connection();
  for (auto _ : state) {
    conn.begin_transaction();
    db::Recordset rs = conn.open(
        "SELECT max(voq_digit_number(btrim(fiou_docu_numb::text))) FROM Fiscal_Document_Out "
        "WHERE fiou_seri = $1",
        {db::Value("7")});
    benchmark::DoNotOptimize(rs.Fields(0).Value());
    conn.rollback();
  }
}
BENCHMARK(BM_NfeNumberIndexedMax)->Unit(benchmark::kMicrosecond);

void BM_NfeNumberTaken(benchmark::State& state) {
  numbering_fixture();
  db::Connection& conn = Session().Connection();
  for (auto _ : state) {
    conn.begin_transaction();
    benchmark::DoNotOptimize(
        fiscal::take_document_number(conn, fiscal::DocumentSequence::NfeNumber, "7"));
    conn.rollback();
  }
}
BENCHMARK(BM_NfeNumberTaken)->Unit(benchmark::kMicrosecond);

}  // namespace
