// A lot posting with the clean-up of lots nothing names, on a database of 1,000 lots and on
// one of 100,000: the cost must not grow with the number of lots (goal: within 1.2x). Each
// posting runs in a transaction rolled back afterwards, so every iteration sees the same data.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"
#include "stock/lots/lot_movements.h"

namespace {

struct LotFixture {
  db::ConnectionParams params;
  std::string kardex_key;

  explicit LotFixture(int lots) {
    auto& cluster = voq::test::TestCluster::current();
    params = cluster.params(cluster.create_database());
    use();
    db::Connection& conn = Session().Connection();
    conn.execute_script(fmt::format(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_tipo) VALUES ('IN', 'E');"
        "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey,"
        " kard_almx_fkey, kard_qtde) SELECT now(), 'P' || (n % 500), 'E', 'IN', 'W1', 1"
        " FROM generate_series(1, {0}) n;"
        "INSERT INTO Lote (lote_prod_fkey, lote_numero, lote_saldo)"
        " SELECT 'P' || (n % 500), 'L' || n, 1 FROM generate_series(1, {0}) n;"
        "INSERT INTO Kardex_Lote (klot_prod_fkey, klot_lote_numero_fkey, klot_tipo, klot_qtde,"
        " klot_kard_fkey, klot_data) SELECT 'P' || (n % 500), 'L' || n, 'E', 1, n, now()"
        " FROM generate_series(1, {0}) n;"
        "INSERT INTO Lote_Almoxarifado (loax_almx_fkey, loax_prod_fkey, loax_numero, loax_saldo)"
        " SELECT 'W1', 'P' || (n % 500), 'L' || n, 1 FROM generate_series(1, {0}) n;"
        "ANALYZE;",
        lots));
    db::Recordset rs = conn.open(
        "INSERT INTO Kardex (kard_data, kard_prod_fkey, kard_tipo, kard_moty_fkey,"
        " kard_almx_fkey, kard_qtde) VALUES (now(), 'PB', 'E', 'IN', 'W1', 3)"
        " RETURNING kard_pkey");
    kardex_key = rs.Fields(0).Value().text_or_empty();
  }
  void use() {
    if (Session().has_connection() && Session().Connection().params().database == params.database)
      return;
    Session().set_connection(std::make_unique<db::Connection>(params));
    Session().UserKey = "0000000001";
  }
};

LotFixture& lot_fixture(int lots) {
  static std::map<int, std::unique_ptr<LotFixture>> fixtures;
  auto& f = fixtures[lots];
  if (!f) f = std::make_unique<LotFixture>(lots);
  f->use();
  return *f;
}

void BM_LotPostingWithCleanUp(benchmark::State& state) {
  LotFixture& f = lot_fixture(static_cast<int>(state.range(0)));
  db::Connection& conn = Session().Connection();
  stock::Stock_Lots lots;
  for (auto _ : state) {
    conn.begin_transaction();
    stock::LotMovement m;
    m.sProd_Pkey = "PB";
    m.sLote = "BENCH";
    m.dQtde = 3;
    m.sKard_Pkey = f.kardex_key;
    m.bLimpar_Lotes_Fantasmas = true;
    if (!lots.Make_Moviment_Lote(m)) state.SkipWithError("not posted");
    conn.rollback();
  }
}
BENCHMARK(BM_LotPostingWithCleanUp)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
