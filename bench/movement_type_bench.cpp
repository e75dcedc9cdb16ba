// The movement type register with a type of 200 fiscal exceptions. Loading (the store's two
// statements: the row with its names and the two default-type settings, then the exceptions
// with their histories and branches) against three bare SELECTs: goal within 1.5x. Saving
// (row, audit event with both snapshots, settings, the exceptions rewritten, CFOPs, in one
// transaction) against one transaction doing only the DELETE and one multi-row INSERT of the
// exceptions: goal within 2x. Ranking the exceptions for 300 document items (one indexed read
// of the type's exceptions, then the shared rule in memory) against one indexed query per item
// that filters and ranks on the server: goal within 1.5x.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "registers/movement_type/fiscal_exceptions.h"
#include "registers/movement_type/moviment_type_store.h"

namespace {

constexpr const char* kKey = "010001";
constexpr int kExceptions = 200;
constexpr int kItems = 300;

const char* const kStates[] = {"S", "D", "F", "SP", "RJ", "MG", "PR", "SC", "RS", "BA"};

struct Fixture {
  ui_test::TestHost host;
  std::vector<registers::FiscalException> exceptions;
  std::vector<registers::ExceptionItem> items;

  Fixture() {
    bench_support::use_database(bench_support::new_database());
    bench_support::sign_in();
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_CADASTRO_TIPO_MOVIMENTO', 'HIEDP',"
        " 'frmTipoMovimento');"
        "INSERT INTO Historicos_Fiscais (hifs_code, hifs_nome)"
        " SELECT lpad(n::text, 3, '0'), 'Historico ' || n FROM generate_series(1, 20) n;"
        "INSERT INTO Tax (taxd_pkey, taxd_name, taxd_fonte_perc) VALUES ('IR', 'IRRF', 1.5);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_gera_nota,"
        " moty_cfop_code, moty_fonte_1_taxd_fkey, moty_owne_cuse_fkey, moty_upda_cuse_fkey)"
        " VALUES ('010001', '0001', 'VENDA', 'S', 1, '5.102', 'IR', '0000000001',"
        " '0000000001');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc)"
        " SELECT '01' || lpad(n::text, 4, '0'), lpad(n::text, 4, '0'), 'Tipo ' || n"
        " FROM generate_series(2, 500) n;");
    for (int i = 0; i < kExceptions; ++i) {
      registers::FiscalException e;
      e.hifs_id = 1 + i % 20;
      e.uf = kStates[i % 10];
      e.sn = i % 3 == 0 ? "S" : "I";
      e.cf = i % 5 == 0 ? "N" : "I";
      e.pf = "I";
      e.ncm = i % 4 == 0 ? "8471" + std::to_string(3000 + i) : "";
      e.origem = i % 7 == 0 ? "0" : "";
      exceptions.push_back(e);
    }
    rewrite(c);
    // The other types' exceptions, so that the index has something to skip.
    c.execute(
        "INSERT INTO Moviment_Type_Exception (mtex_moty_fkey, mtex_hifs_id, mtex_uf, mtex_sn,"
        " mtex_cf, mtex_pf) SELECT '01' || lpad((2 + n % 499)::text, 4, '0'), 1 + n % 20, 'S',"
        " 'I', 'I', 'I' FROM generate_series(1, 20000) n");
    c.execute("ANALYZE Moviment_Type_Exception");
    for (int i = 0; i < kItems; ++i) {
      registers::ExceptionItem item;
      item.origin_state = "SP";
      item.destination_state = kStates[3 + i % 7];
      item.recipient_simples = i % 2 == 0;
      item.ncm = "8471" + std::to_string(3000 + (i * 4) % kExceptions);
      item.origem = std::to_string(i % 3);
      item.branch = "001";
      items.push_back(item);
    }
  }

  // The exceptions through one DELETE and one multi-row INSERT.
  std::string insert_sql(std::vector<db::Value>& params) const {
    std::string sql =
        "INSERT INTO Moviment_Type_Exception (mtex_moty_fkey, mtex_hifs_id, mtex_uf, mtex_sn,"
        " mtex_cf, mtex_pf, mtex_ncm, mtex_filial, mtex_origem) VALUES ";
    params.push_back(db::Value(kKey));
    for (std::size_t i = 0; i < exceptions.size(); ++i) {
      const auto& e = exceptions[i];
      const std::size_t base = params.size();
      for (db::Value v :
           {db::Value(e.hifs_id), db::Value(e.uf), db::Value(e.sn), db::Value(e.cf),
            db::Value(e.pf), db::Value(e.ncm), db::Value::null(), db::Value(e.origem)})
        params.push_back(std::move(v));
      sql += (i ? ", ($1" : "($1");
      for (std::size_t p = base + 1; p <= params.size(); ++p) sql += ", $" + std::to_string(p);
      sql += ")";
    }
    return sql;
  }
  void rewrite(db::Connection& c) const {
    std::vector<db::Value> params;
    const std::string sql = insert_sql(params);
    c.execute("DELETE FROM Moviment_Type_Exception WHERE mtex_moty_fkey = $1", {db::Value(kKey)});
    c.execute(sql, params);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_Load_BareSelects(benchmark::State& state) {
  fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    db::Recordset row =
        c.open("SELECT * FROM Moviment_Type WHERE moty_pkey = $1", {db::Value(kKey)});
    for (int i = 0; i < row.field_count(); ++i) benchmark::DoNotOptimize(row.Fields(i).Value());
    db::Recordset ex = c.open(
        "SELECT e.*, h.hifs_code, h.hifs_nome, h.hifs_desc FROM Moviment_Type_Exception e"
        " JOIN Historicos_Fiscais h ON h.hifs_id = e.mtex_hifs_id WHERE e.mtex_moty_fkey = $1"
        " ORDER BY h.hifs_code",
        {db::Value(kKey)});
    long n = 0;
    for (; !ex.EOF_(); ex.MoveNext(), ++n)
      for (int i = 0; i < ex.field_count(); ++i) benchmark::DoNotOptimize(ex.Fields(i).Value());
    db::Recordset s = c.open(
        "SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey IN ('VIVI_MOTY_DEFAULT',"
        " 'SEBU_MOTY_DEFAULT')");
    benchmark::DoNotOptimize(s.EOF_());
    state.counters["exceptions"] = static_cast<double>(n);
  }
}
BENCHMARK(BM_Load_BareSelects)->Unit(benchmark::kMicrosecond);

void BM_Load_Store(benchmark::State& state) {
  fixture();
  registers::MovimentTypeStore store;
  for (auto _ : state) {
    auto type = store.load(kKey);
    for (int i = 0; i < type->row.field_count(); ++i)
      benchmark::DoNotOptimize(type->row.Fields(i).Value());
    state.counters["exceptions"] = static_cast<double>(type->exceptions.size());
  }
}
BENCHMARK(BM_Load_Store)->Unit(benchmark::kMicrosecond);

void BM_Save_BareDeleteAndInsert(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    c.begin_transaction();
    f.rewrite(c);
    c.commit();
  }
}
BENCHMARK(BM_Save_BareDeleteAndInsert)->Unit(benchmark::kMicrosecond);

void BM_Save_Store(benchmark::State& state) {
  Fixture& f = fixture();
  registers::MovimentTypeStore store;
  registers::MovimentTypeSave type;
  type.key = kKey;
  type.code = "0001";
  type.exceptions = f.exceptions;
  type.cfops = {"5.102", "6.102", "7.102"};
  type.cfop_desc = "VENDA";
  // The columns the form writes, about a hundred of them.
  db::Recordset cols = Session().Connection().open(
      "SELECT column_name FROM information_schema.columns WHERE table_name = 'moviment_type'"
      " AND data_type = 'smallint' ORDER BY ordinal_position");
  for (; !cols.EOF_(); cols.MoveNext())
    type.columns.emplace_back(cols.Fields(0).Value().text_or_empty(), db::Value(0));
  type.columns.emplace_back("moty_desc", db::Value("VENDA"));
  type.columns.emplace_back("moty_cfop_code", db::Value("5.102"));
  for (auto _ : state) {
    if (!store.save(type)) state.SkipWithError("save failed");
  }
  state.counters["columns"] = static_cast<double>(type.columns.size());
}
BENCHMARK(BM_Save_Store)->Unit(benchmark::kMicrosecond);

void BM_Rank_IndexedQueryEachItem(benchmark::State& state) {
  Fixture& f = fixture();
  db::Connection& c = Session().Connection();
  for (auto _ : state) {
    long found = 0;
    for (const auto& item : f.items) {
      db::Recordset rs = c.open(
          "SELECT mtex_hifs_id FROM Moviment_Type_Exception WHERE mtex_moty_fkey = $1"
          " AND (mtex_uf = 'S' OR (mtex_uf = 'D' AND $2 = $3) OR (mtex_uf = 'F' AND $2 <> $3)"
          "  OR mtex_uf = $3)"
          " AND (mtex_sn = 'I' OR mtex_sn = CASE WHEN $4 THEN 'S' ELSE 'N' END)"
          " AND (mtex_cf = 'I' OR mtex_cf = CASE WHEN $5 THEN 'S' ELSE 'N' END)"
          " AND (mtex_pf = 'I' OR mtex_pf = CASE WHEN $6 THEN 'S' ELSE 'N' END)"
          " AND (COALESCE(mtex_ncm, '') = '' OR mtex_ncm = $7)"
          " AND (COALESCE(mtex_origem, '') = '' OR mtex_origem = $8)"
          " AND (COALESCE(mtex_filial, '') = '' OR mtex_filial = $9)"
          " ORDER BY length(mtex_uf) DESC, length(COALESCE(mtex_ncm, '')) DESC,"
          " length(COALESCE(mtex_origem, '')) DESC LIMIT 1",
          {db::Value(kKey), db::Value(item.origin_state), db::Value(item.destination_state),
           db::Value(item.recipient_simples), db::Value(item.non_contributor),
           db::Value(item.manufactured), db::Value(item.ncm), db::Value(item.origem),
           db::Value(item.branch)});
      if (!rs.EOF_()) ++found;
    }
    state.counters["found"] = static_cast<double>(found);
  }
}
BENCHMARK(BM_Rank_IndexedQueryEachItem)->Unit(benchmark::kMillisecond);

void BM_Rank_Shared(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    const auto candidates = registers::load_exceptions(Session().Connection(), kKey);
    long found = 0;
    for (const auto& item : f.items)
      if (registers::best_exception(candidates, item)) ++found;
    state.counters["found"] = static_cast<double>(found);
  }
}
BENCHMARK(BM_Rank_Shared)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
