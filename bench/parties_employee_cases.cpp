// The employee card of one employee with a 200 kB photo and five histories of 100 rows each.
// Loading (the row with its cost centre and photo, then the five histories) and saving (the
// row with the photo, then each history deleted and inserted again, in one transaction; with 5
// and with 100 rows a history) by the store, against the same statements prepared through
// libpq with every value read or bound. Goals: within 1.5x of the bare statements and p95
// under 50 ms. The card's own load (the store's, then the controls, the picture file and the
// five grids) is measured beside it.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui_test/test_host.h"
#include "registers/employee/employee_store.h"
#include "registers/screens/employee/frmEmployee.h"

namespace {

// The key the fixture's employee must get when saved with code "1": "01001" and the number padded
// to seven digits. The filler employees are numbered from 2, which leaves this key free for the
// store. The position has the same text as its key, in another table.
constexpr const char* kKey = "010010000001";
// The load cases compare the histories they read with this count, so it must stay the number of
// rows the fixture stores.
constexpr int kRows = 100;

// Table name and column prefix. The index is shared with kHistoryColumns, kHistoryOrder and the
// switch in history_values, so a table is added or moved in all four together. For index 0 the
// prefix gives emsl_pkey and emsl_empl_fkey.
const char* const kHistoryTables[][2] = {
    {"Employee_Salarios", "emsl"},     {"Employee_Beneficiarios", "embn"},
    {"Employee_Afastamentos", "emaf"}, {"Employee_Contr_Sindical", "emcs"},
    {"Employee_Ferias", "emfr"},
};
// Used for the bare SELECT and the bare INSERT alike. history_values must return as many values,
// in this order, or the inserts would have more columns than placeholders or the reverse.
const char* const kHistoryColumns[] = {
    "emsl_data, emsl_valor, emsl_periodo",
    "embn_nome, embn_nascimento, embn_parentesco",
    "emaf_data_saida, emaf_data_retorno, emaf_motivo",
    "emcs_num_guia, emcs_data, emcs_valor, emcs_nome_sindicato",
    "emfr_inicio, emfr_fim, emfr_referente_inicio, emfr_referente_fim",
};
// The dates repeat after 28 rows, so the key follows them to settle the order of rows with equal
// dates.
const char* const kHistoryOrder[] = {"emsl_data, emsl_pkey", "embn_pkey",
                                     "emaf_data_saida, emaf_pkey", "emcs_data, emcs_pkey",
                                     "emfr_inicio, emfr_pkey"};
// The values of one history row as text, per table, for the bare inserts.
std::vector<std::string> history_values(int table, int row) {
  // The remainder keeps the day between 1 and 28: row 27 gives day 28 and row 28 gives day 1
  // again. The fixture builds its dates by the same rule, so both sides write equal rows.
  const std::string day = "2020-01-" + std::to_string(1 + row % 28) + " 00:00:00";
  switch (table) {
    case 0:
      return {day, std::to_string(1000 + row) + ".25", "Ao mês"};
    case 1:
      return {"Beneficiário " + std::to_string(row), day, "Filho"};
    case 2:
      return {day, day, "Licença"};
    case 3:
      return {"G" + std::to_string(row), day, "10.5", "Sindicato"};
    default:
      return {day, day, day, day};
  }
}

// A 24-bit bitmap of about 200 kB: 256 x 266 pixels.
vb::Bytes bitmap() {
  // The data is 256 x 266 x 3 = 204,288 bytes and the whole picture 204,342. A row takes 768
  // bytes, a multiple of four, so the format asks for no padding at the row ends.
  const std::uint32_t width = 256, height = 266, data = width * height * 3, size = 54 + data;
  vb::Bytes b(size, 0);
  // Writes the low byte first, as the bitmap format needs: 54 in four bytes becomes 54, 0, 0, 0.
  // Header fields that are not put keep the zero the buffer starts with.
  auto put = [&b](std::size_t at, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  b[0] = 'B';
  b[1] = 'M';
  put(2, size, 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, width, 4);
  put(22, height, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, data, 4);
  for (std::uint32_t i = 54; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7);
  return b;
}

// Built once and shared by the cases here. The host is the first member, so it exists before the
// constructor's body runs and outlives the members after it.
struct Fixture {
  ui_test::TestHost host;
  db::ConnectionParams params;
  std::unique_ptr<bench_support::BareConnection> bare_;
  // Borrowed from bare_, so it may be used only while bare_ lives.
  PGconn* raw = nullptr;
  registers::EmployeeRecord record;
  // Names already prepared on raw. They last as long as the connection does.
  std::vector<std::string> prepared;

  Fixture() {
    // The new database is made current before the sign-in and before the session's connection is
    // asked for, so the rows below go into it.
    params = bench_support::new_database();
    bench_support::use_database(params);
    bench_support::sign_in();
    Session().SiteCode = "001";
    db::Connection& c = Session().Connection();
    c.execute_script(
        "INSERT INTO Position (posi_pkey, posi_desc) VALUES ('010010000001', 'Vendedor');"
        "INSERT INTO Department (dept_pkey, dept_desc) VALUES ('01001007', 'Vendas');"
        "INSERT INTO Employee (empl_pkey, empl_code, empl_ente, empl_desc)"
        " SELECT '01001' || lpad(n::text, 7, '0'), lpad(n::text, 7, '0'), '01', 'Funcionário ' || n"
        " FROM generate_series(2, 2000) n;");
    registers::EmployeeStore store;
    record.code = "1";
    for (const char* col : registers::kEmployeeTextColumns)
      record.texts[col] = "texto de " + std::string(col);
    record.keys["empl_dept_fkey"] = "01001007";
    record.keys["empl_posi_fkey"] = "010010000001";
    record.keys["empl_stat"] = "SP";
    for (const char* col : registers::kEmployeeDateColumns)
      record.dates[col] = vb::DateTime::from_parts(2020, 5, 4);
    for (const char* col : registers::kEmployeeTimeColumns) record.times[col] = 0.3333333;
    record.base_sala = *vb::Currency::parse("1234.5");
    record.photo = bitmap();
    // with_rows copies this flag along with the photo, so the timed saves ask for the photo to be
    // stored too, as the bare UPDATE does.
    record.photo_change = registers::PhotoChange::Store;
    // The same values as history_values gives for the same row number: row 28 is day 1 with
    // 1028.25. The two must change together for the saves to stay comparable.
    for (int i = 0; i < kRows; ++i) {
      const auto d = vb::DateTime::from_parts(2020, 1, 1 + i % 28);
      const auto money = *vb::Currency::parse(std::to_string(1000 + i) + ".25");
      record.histories.salarios.push_back({d, money, "Ao mês"});
      record.histories.beneficiarios.push_back({"Beneficiário " + std::to_string(i), d, "Filho"});
      record.histories.afastamentos.push_back({d, d, "Licença"});
      record.histories.sindicato.push_back(
          {"G" + std::to_string(i), d, *vb::Currency::parse("10.5"), "Sindicato"});
      record.histories.ferias.push_back({d, d, d, d});
    }
    store.save("", record);
    // Run after the last insert, so that the planner's statistics describe the filled tables for
    // both connections.
    c.execute_script("ANALYZE;");
    bare_ = std::make_unique<bench_support::BareConnection>(params);
    raw = bare_->get();
  }
  // The benchmark library may call a case several times while the connection lives on, and
  // PostgreSQL refuses a second statement of the same name. A known name returns at once without
  // looking at the SQL, so one name must stand for one text.
  void prepare(const std::string& name, const std::string& sql) {
    if (std::find(prepared.begin(), prepared.end(), name) != prepared.end()) return;
    PGresult* r = PQprepare(raw, name.c_str(), sql.c_str(), 0, nullptr);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) {
      std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
      std::abort();
    }
    PQclear(r);
    prepared.push_back(name);
  }
  // Runs a prepared statement with text parameters (binary where asked) and reads every value.
  void run(const std::string& name, const std::vector<std::string>& values,
           const std::vector<int>& formats = {}) {
    // The pointers lead into the caller's strings, which stay alive through the call. Lengths
    // count only for binary parameters; text ones end at their zero byte.
    std::vector<const char*> p;
    std::vector<int> lengths;
    for (const std::string& v : values) {
      p.push_back(v.c_str());
      lengths.push_back(static_cast<int>(v.size()));
    }
    PGresult* r = PQexecPrepared(raw, name.c_str(), static_cast<int>(p.size()), p.data(),
                                 lengths.data(), formats.empty() ? nullptr : formats.data(), 0);
    const ExecStatusType s = PQresultStatus(r);
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK) {
      std::fprintf(stderr, "%s\n", PQresultErrorMessage(r));
      std::abort();
    }
    // The values are handed to the library so the reads cannot be optimized away. A statement that
    // returns no rows passes straight through.
    for (int row = 0; row < PQntuples(r); ++row)
      for (int col = 0; col < PQnfields(r); ++col)
        benchmark::DoNotOptimize(PQgetvalue(r, row, col));
    PQclear(r);
  }
  void exec(const char* sql) { PQclear(PQexec(raw, sql)); }
};

Fixture& fixture() {
  // Built at the first call, which the cases make before their timed loops. Rows saved by one case
  // are seen by the next: a save with 5 rows leaves 5, so the load cases, which expect kRows, must
  // stay registered before the saves.
  static Fixture f;
  return f;
}

// Times each iteration and reports the 95th percentile in milliseconds.
using bench_support::Percentile;

void BM_EmployeeLoad(benchmark::State& state) {
  fixture();
  registers::EmployeeStore store;
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    auto r = store.load(kKey);
    p95.stop();
    // Checked after the clock for the percentile has stopped. SkipWithError does not leave the
    // loop by itself, hence the break.
    if (!r || r->histories.ferias.size() != kRows || !r->photo) {
      state.SkipWithError("employee not loaded whole");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_EmployeeLoad)->Unit(benchmark::kMillisecond);

void BM_EmployeeLoad_StatementsLibpq(benchmark::State& state) {
  Fixture& f = fixture();
  // The fixture's keys name no empl_acco_fkey; the LEFT JOIN keeps the employee's row even without
  // an account.
  f.prepare("emp_row",
            "SELECT e.*, a.acco_code, a.acco_classificacao, a.acco_desc FROM Employee e"
            " LEFT JOIN Account a ON a.acco_pkey = e.empl_acco_fkey WHERE e.empl_pkey = $1");
  for (int t = 0; t < 5; ++t) {
    f.prepare("emp_hist" + std::to_string(t), std::string("SELECT ") + kHistoryColumns[t] +
                                                  " FROM " + kHistoryTables[t][0] + " WHERE " +
                                                  kHistoryTables[t][1] +
                                                  "_empl_fkey = $1 ORDER BY " + kHistoryOrder[t]);
  }
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.run("emp_row", {kKey});
    for (int t = 0; t < 5; ++t) f.run("emp_hist" + std::to_string(t), {kKey});
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_EmployeeLoad_StatementsLibpq)->Unit(benchmark::kMillisecond);

void BM_EmployeeCardLoad(benchmark::State& state) {
  fixture();
  registers::frmEmployee card;
  // Shown once outside the loop, so creating and showing the form is not measured, only loading
  // into it again.
  card.Show();
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    // VoqLoad takes no argument: the key must be set on the card before it is called.
    card.sCurrentKey = kKey;
    const bool loaded = card.VoqLoad();
    p95.stop();
    if (!loaded || card.rptFerias.Records().Count() != kRows) {
      state.SkipWithError("card not loaded whole");
      break;
    }
  }
  p95.report(state);
  card.Unload();
}
BENCHMARK(BM_EmployeeCardLoad)->Unit(benchmark::kMillisecond);

// The fixture's employee with `rows` rows in each history.
registers::EmployeeRecord with_rows(int rows) {
  // Works on a copy, so the fixture's record stays whole. With 5 the first five rows remain; more
  // than kRows would add default-built rows.
  registers::EmployeeRecord r = fixture().record;
  r.histories.salarios.resize(rows);
  r.histories.beneficiarios.resize(rows);
  r.histories.afastamentos.resize(rows);
  r.histories.sindicato.resize(rows);
  r.histories.ferias.resize(rows);
  return r;
}

void BM_EmployeeSave(benchmark::State& state) {
  fixture();
  const registers::EmployeeRecord record = with_rows(static_cast<int>(state.range(0)));
  registers::EmployeeStore store;
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    const std::string key = store.save(kKey, record);
    p95.stop();
    if (key != kKey) {
      state.SkipWithError("employee not saved");
      break;
    }
  }
  p95.report(state);
}
BENCHMARK(BM_EmployeeSave)->Arg(5)->Arg(kRows)->Unit(benchmark::kMillisecond);

// The store's UPDATE, as it writes it: the same columns in the same order, every value bound.
std::string bare_update(std::vector<std::string>& values, std::vector<int>& formats) {
  // Both vectors must come in empty, because the placeholder numbers are taken from the size of
  // values, and they must grow together, one format for each value.
  const registers::EmployeeRecord& r = fixture().record;
  std::vector<std::string> sets;
  // The value is pushed before the number is read, so the first column becomes $1.
  auto bind = [&](const std::string& col, std::string v, int format = 0) {
    values.push_back(std::move(v));
    formats.push_back(format);
    sets.push_back(col + " = $" + std::to_string(values.size()));
  };
  bind("empl_inativo", "0");
  // Computed by the server and bound to nothing, so it takes no number and the next column is $2.
  sets.push_back("empl_upda_date = GETDATE()");
  bind("empl_cuse_fkey", "0000000001");
  for (const char* col : registers::kEmployeeTextColumns) bind(col, r.text(col));
  for (const char* col : registers::kEmployeeKeyColumns) bind(col, r.key(col));
  for (const char* col : registers::kEmployeeDateColumns) bind(col, "2020-05-04 00:00:00");
  for (const char* col : registers::kEmployeeTimeColumns) bind(col, "0.3333333");
  bind("empl_base_sala", "1234.5");
  bind("empl_depe_qty", "0");
  for (const char* col : {"empl_pict", "empl_jo11", "empl_jo12", "empl_jo21", "empl_jo22",
                          "empl_jo31", "empl_jo32", "empl_jo41", "empl_expo_date"})
    sets.push_back(std::string(col) + " = NULL");
  // Sent as binary with its length. As text it would end at the first zero byte, and the bitmap's
  // header already holds some.
  bind("empl_foto", std::string(r.photo->begin(), r.photo->end()), 1);
  std::string sql = "UPDATE Employee SET ";
  for (std::size_t i = 0; i < sets.size(); ++i) sql += (i ? ", " : "") + sets[i];
  // The key goes last, so its number is the final size of values.
  values.push_back(kKey);
  formats.push_back(0);
  return sql + " WHERE empl_pkey = $" + std::to_string(values.size());
}

void BM_EmployeeSave_StatementsLibpq(benchmark::State& state) {
  Fixture& f = fixture();
  const int rows = static_cast<int>(state.range(0));
  std::vector<std::string> update_values;
  std::vector<int> update_formats;
  // The argument is evaluated before prepare can return early, so the values and formats are
  // filled even when the statement is already known.
  f.prepare("emp_update", bare_update(update_values, update_formats));
  std::vector<std::vector<std::string>> insert_values(5);
  for (int t = 0; t < 5; ++t) {
    const std::string prefix = kHistoryTables[t][1];
    f.prepare("emp_delete" + std::to_string(t), "DELETE FROM " + std::string(kHistoryTables[t][0]) +
                                                    " WHERE " + prefix + "_empl_fkey = $1");
    std::string sql = "INSERT INTO " + std::string(kHistoryTables[t][0]) + " (" + prefix +
                      "_pkey, " + prefix + "_empl_fkey, " + kHistoryColumns[t] + ") VALUES ";
    // The employee's key is $1 for the whole statement and the row values count on from $2. Two
    // salary rows give (NEWID(), $1, $2, $3, $4), (NEWID(), $1, $5, $6, $7).
    insert_values[t].push_back(kKey);
    for (int row = 0; row < rows; ++row) {
      sql += std::string(row ? ", " : "") + "(NEWID(), $1";
      for (std::string& v : history_values(t, row)) {
        insert_values[t].push_back(std::move(v));
        sql += ", $" + std::to_string(insert_values[t].size());
      }
      sql += ")";
    }
    // The row count is part of the name because the SQL differs with it: emp_insert0_5 and
    // emp_insert0_100 live on the same connection.
    f.prepare("emp_insert" + std::to_string(t) + "_" + std::to_string(rows), sql);
  }
  Percentile p95;
  for (auto _ : state) {
    p95.start();
    f.exec("BEGIN");
    f.run("emp_update", update_values, update_formats);
    for (int t = 0; t < 5; ++t) {
      // Deleting first keeps the number of rows the same from one iteration to the next.
      f.run("emp_delete" + std::to_string(t), {kKey});
      f.run("emp_insert" + std::to_string(t) + "_" + std::to_string(rows), insert_values[t]);
    }
    f.exec("COMMIT");
    p95.stop();
  }
  p95.report(state);
}
BENCHMARK(BM_EmployeeSave_StatementsLibpq)->Arg(5)->Arg(kRows)->Unit(benchmark::kMillisecond);

}  // namespace
