// The next NF-e number of a series over 1,000,000 stored documents (40 series), against the
// bare indexed read of the series' highest number (goal: within 2x). Both run in a transaction
// rolled back afterwards, as the number is taken inside the saving transaction, so every
// iteration sees the same data.
//
// Flat as the documents grow: the next NF-e number of a series and the next "##" item key
// taken over 1,000 documents and items and over 1,000,000, each on its own database vacuumed
// and analysed as a working one would be, the two sizes in turn call by call and compared by
// their medians (counter ratio, the large over the small; goal within 1.2x).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "core/numbering/numbering.h"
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
        "WHERE lower(fiou_seri::text) = lower($1::text)",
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

// A database of `documents` documents of 40 series and as many "##" items, on a connection of
// its own.
std::unique_ptr<db::Connection> sized_database(int documents) {
  auto& cluster = voq::test::TestCluster::current();
  auto conn = std::make_unique<db::Connection>(cluster.params(cluster.create_database()));
  conn->execute_script(fmt::format(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_seri, fiou_docu_numb, fiou_stat)"
      " SELECT 'D' || n, (n % 40)::text, lpad((n / 40 + 1)::text, 10, '0'), '4'"
      " FROM generate_series(1, {0}) n;"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey) SELECT '##' ||"
      " lpad(n::text, 32, '0'), 'D' || n FROM generate_series(1, {0}) n;",
      documents));
  conn->execute("VACUUM ANALYZE Fiscal_Document_Out");
  conn->execute("VACUUM ANALYZE Fiscal_Document_Out_Item");
  conn->begin_transaction();
  fiscal::take_document_number(*conn, fiscal::DocumentSequence::NfeNumber, "7");
  conn->commit();
  return conn;
}

template <class Take>
void small_against_large(benchmark::State& state, Take take) {
  static std::unique_ptr<db::Connection> small = sized_database(1000);
  static std::unique_ptr<db::Connection> large = sized_database(1000000);
  const auto in_transaction = [&take](db::Connection& c) {
    c.begin_transaction();
    benchmark::DoNotOptimize(take(c));
    c.rollback();
  };
  for (int i = 0; i < 200; ++i) {  // both warm before the pairs
    in_transaction(*small);
    in_transaction(*large);
  }
  bench_support::measure_pair_medians(
      state, 1, "small", [&](int) { in_transaction(*small); }, "large",
      [&](int) { in_transaction(*large); });
}

void BM_NfeNumberSmallAgainstLarge(benchmark::State& state) {
  small_against_large(state, [](db::Connection& c) {
    return fiscal::take_document_number(c, fiscal::DocumentSequence::NfeNumber, "7");
  });
}
BENCHMARK(BM_NfeNumberSmallAgainstLarge)->Iterations(2000);

void BM_ItemKeySmallAgainstLarge(benchmark::State& state) {
  small_against_large(state, [](db::Connection& c) {
    return core::next_number(c, {.table = "Fiscal_Document_Out_Item",
                                 .column = "fiot_pkey",
                                 .kind = core::NumberColumn::DigitText,
                                 .key_prefix = "##"});
  });
}
BENCHMARK(BM_ItemKeySmallAgainstLarge)->Iterations(2000);

}  // namespace
