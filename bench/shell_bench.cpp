// The main window's menu build against the SELECTs it rests on, in one run: Make_Menu of a
// 612-row menu and 10 toolbars of 10 buttons for a user holding every right himself and for
// one holding them through three groups, and the same three statements prepared through bare
// libpq with every field read. The goal: a build under 100 ms. The pairs run both sides call
// by call; their "ratio" counter is the figure to read on a shared machine.
//
// The transfer of a table package of 100,000 rows from one database to another (export, then
// import into an empty table) against a plain COPY of the same rows through libpq (COPY TO
// from the source, COPY FROM into the emptied destination), in the same run: rows per second
// of each and their ratio. The goal: the package within 3 times the COPY.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <libpq-fe.h>
#include <stdlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/testing/test_cluster.h"
#include "platform/ui_test/test_host.h"
#include "shell/screens/menu/mdiMain.h"
#include "shell/transfer/Cls_Transfer.h"

namespace {

// Compares two pieces of the shell with bare libpq: building the main window's menu against the
// SELECTs behind it, and moving a table as a package against a COPY. The menu cases share one
// fixture with a database, a hosted main window and a raw connection holding the prepared
// statements; choosing a user means setting the session's user key before the build. The transfer
// case has a fixture of its own with two databases, each reached through both an engine connection
// and a raw one. Both paired cases run their two sides within the same iteration and keep their
// own clocks, so their counters don't depend on the framework's time.
constexpr const char* kAllRights = "UALL";
constexpr const char* kThreeGroups = "UGRP";

// The statements the build runs, as it runs them.
constexpr const char* kMenuSql =
    "SELECT msch_pkey, btrim(msch_classificacao) AS cls, msch_id_aleatorio, msch_menu_name,"
    " msch_call_by_name, msch_description, msch_icon_name, msch_show_description,"
    " msch_start_group_before FROM VOQ_Menu_Schema WHERE msch_classificacao IS NOT NULL"
    " ORDER BY btrim(msch_classificacao)::text COLLATE \"C\", msch_pkey::text COLLATE \"C\"";
// The "C" collation compares bytes, so a bar sorts directly before its own buttons whatever the
// database's locale: 0001, 0001.01 up to 0001.10, then 0002.
constexpr const char* kToolbarSql =
    "SELECT voqt_pkey, btrim(voqt_classificacao) AS cls, voqt_toolbar_name, voqt_icon_size,"
    " voqt_description, voqt_call_by_name, voqt_icon_name FROM VOQ_Toolbars"
    " WHERE voqt_classificacao IS NOT NULL"
    " ORDER BY btrim(voqt_classificacao)::text COLLATE \"C\", voqt_pkey::text COLLATE \"C\"";
// The user's own rights and those of his groups come back as separate rows, not merged. The first
// user gets 612 rows and the second 1224, as each entry is granted by two of his three groups:
// entry 1111 has HIEDP from G1 (1111 % 3) and IE from G2.
constexpr const char* kRightsSql =
    "SELECT voqr_msch_fkey, voqr_tag FROM VOQ_Rights WHERE (voqr_cuse_fkey = $1 OR"
    " voqr_cgrp_fkey IN (SELECT cusg_cgrp_fkey FROM VOQ_Users_Groups WHERE cusg_cuse_fkey = $1))";

// 12 top menus of 5 sub-menus of 9 commands; 10 toolbars whose 10 buttons share the keys of
// menu commands. One user holds every right himself, the other through three groups.
constexpr const char* kData = R"sql(
DELETE FROM VOQ_Rights; DELETE FROM VOQ_Menu_Schema; DELETE FROM VOQ_Toolbars;
INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_id_aleatorio, msch_menu_name,
  msch_call_by_name, msch_description)
SELECT 'T' || t, lpad(t::text, 4, '0'), t, 'Menu ' || t, '', 'Menu ' || t
  FROM generate_series(1, 12) t;
INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_id_aleatorio, msch_menu_name,
  msch_call_by_name, msch_description)
SELECT 'S' || t || '_' || s, lpad(t::text, 4, '0') || lpad((s * 10)::text, 5, '0'),
       100 + t * 10 + s, 'Submenu ' || s, '', 'Submenu ' || s
  FROM generate_series(1, 12) t, generate_series(1, 5) s;
INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_id_aleatorio, msch_menu_name,
  msch_call_by_name, msch_description, msch_start_group_before)
SELECT 'I' || t || '_' || s || '_' || i,
       lpad(t::text, 4, '0') || lpad((s * 10)::text, 5, '0') || lpad((i * 10)::text, 5, '0'),
       1000 + t * 100 + s * 10 + i, 'Item ' || i, 'CALL_Cadastro_Clientes', 'Cadastro ' || i,
       i = 5
  FROM generate_series(1, 12) t, generate_series(1, 5) s, generate_series(1, 9) i;
INSERT INTO VOQ_Toolbars (voqt_pkey, voqt_classificacao, voqt_toolbar_name, voqt_icon_size,
  voqt_description, voqt_call_by_name, voqt_icon_name)
SELECT 'B' || b, lpad(b::text, 4, '0'), 'Barra ' || b, 32, '', '', '' FROM generate_series(1, 10) b;
INSERT INTO VOQ_Toolbars (voqt_pkey, voqt_classificacao, voqt_toolbar_name, voqt_icon_size,
  voqt_description, voqt_call_by_name, voqt_icon_name)
SELECT 'I' || b || '_1_' || j, lpad(b::text, 4, '0') || '.' || lpad(j::text, 2, '0'),
       'Botão ' || j, NULL, 'Botão ' || j, 'CALL_Sair', ''
  FROM generate_series(1, 10) b, generate_series(1, 9) j;
INSERT INTO VOQ_Toolbars (voqt_pkey, voqt_classificacao, voqt_toolbar_name, voqt_icon_size,
  voqt_description, voqt_call_by_name, voqt_icon_name)
SELECT 'I' || b || '_2_1', lpad(b::text, 4, '0') || '.10', 'Botão 10', NULL, 'Botão 10',
       'CALL_Sair', '' FROM generate_series(1, 10) b;
INSERT INTO VOQ_User (cuse_pkey, cuse_alia) VALUES ('UALL', 'TODOS'), ('UGRP', 'GRUPOS');
INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('G0', 'A'), ('G1', 'B'), ('G2', 'C');
INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey)
  VALUES ('G0', 'UGRP'), ('G1', 'UGRP'), ('G2', 'UGRP');
INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag)
SELECT 'UALL', msch_pkey, 'HIEDP' FROM VOQ_Menu_Schema;
INSERT INTO VOQ_Rights (voqr_cgrp_fkey, voqr_msch_fkey, voqr_tag)
SELECT 'G' || (msch_id_aleatorio % 3), msch_pkey, 'HIEDP' FROM VOQ_Menu_Schema;
INSERT INTO VOQ_Rights (voqr_cgrp_fkey, voqr_msch_fkey, voqr_tag)
SELECT 'G' || ((msch_id_aleatorio + 1) % 3), msch_pkey, 'IE' FROM VOQ_Menu_Schema;
ANALYZE;
)sql";

// Owns all that the menu cases share. The raw connection is closed by hand, while the host and the
// window are pointers so that they can be created late and released in a chosen order.
struct Fixture {
  std::filesystem::path config;
  PGconn* raw = nullptr;
  std::unique_ptr<ui_test::TestHost> host;
  std::unique_ptr<mdiMain> main;

  Fixture() {
    // The per-user settings the build reads and writes go to a folder of the run's own.
    config = std::filesystem::temp_directory_path() / fmt::format("voq_shell_bench_{}", getpid());
    std::filesystem::create_directories(config);
    // Has to be set before the window is created, or the run would read and write the settings of
    // whoever starts it.
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    auto& cluster = voq::test::TestCluster::current();
    const db::ConnectionParams params = cluster.params(cluster.create_database());
    // A temporary connection fills the database and is gone at the end of the line; the session
    // then gets a connection of its own to the same data.
    db::Connection(params).execute_script(kData);
    Session().set_connection(std::make_unique<db::Connection>(params));
    raw = PQconnectdb(
        fmt::format("host={} dbname={} user={}", params.server, params.database, params.user)
            .c_str());
    if (PQstatus(raw) != CONNECTION_OK) std::abort();
    // Prepared once, so the timed calls send only a name and the parameter. The last numeric
    // argument is the number of parameters, and the null type list lets the server infer their
    // types.
    PQclear(PQprepare(raw, "menu", kMenuSql, 0, nullptr));
    PQclear(PQprepare(raw, "toolbars", kToolbarSql, 0, nullptr));
    PQclear(PQprepare(raw, "rights", kRightsSql, 1, nullptr));
    // The window is built last, when the host, the settings folder and the session's connection
    // are all in place.
    host = std::make_unique<ui_test::TestHost>();
    main = std::make_unique<mdiMain>();
  }
  ~Fixture() {
    // The window goes before the host it lives in, the reverse of their creation. The error code
    // passed to remove_all keeps a folder that can't be deleted from throwing out of the
    // destructor.
    main.reset();
    host.reset();
    PQfinish(raw);
    std::error_code ec;
    std::filesystem::remove_all(config, ec);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// Takes ownership of the result and clears it. Copying each field into a string makes the baseline
// pay for reading the values as well as fetching them, and the total length gives the caller
// something to keep from being optimised away. A null field reads as an empty string and adds 0.
std::size_t read_all(PGresult* r) {
  std::size_t n = 0;
  for (int row = 0; row < PQntuples(r); ++row) {
    for (int col = 0; col < PQnfields(r); ++col) n += std::string(PQgetvalue(r, row, col)).size();
  }
  PQclear(r);
  return n;
}

std::size_t bare_selects(PGconn* raw, const char* user) {
  // The array only has to outlive the call, which returns with the complete result. The final 0 of
  // each call asks for values in text form.
  const char* values[] = {user};
  return read_all(PQexecPrepared(raw, "menu", 0, nullptr, nullptr, nullptr, 0)) +
         read_all(PQexecPrepared(raw, "toolbars", 0, nullptr, nullptr, nullptr, 0)) +
         read_all(PQexecPrepared(raw, "rights", 1, values, nullptr, nullptr, 0));
}

void build_menu(Fixture& f, const char* user) {
  // Make_Menu takes no user, so the key has to be in the session before the call, and it stays
  // there for whatever runs next.
  Session().UserKey = user;
  f.main->Make_Menu();
  benchmark::DoNotOptimize(f.main->CommandBars.Count());
}

void BM_MakeMenu(benchmark::State& state, const char* user) {
  auto& f = fixture();
  for (auto _ : state) build_menu(f, user);
}

void BM_BareSelects(benchmark::State& state, const char* user) {
  auto& f = fixture();
  for (auto _ : state) benchmark::DoNotOptimize(bare_selects(f.raw, user));
}

// Both sides call by call, each timed on its own, the order swapped every call.
void BM_Pair(benchmark::State& state, const char* user) {
  using Clock = std::chrono::steady_clock;
  auto& f = fixture();
  // The empty braces set both totals to zero; a duration left without an initialiser would start
  // with an arbitrary value.
  Clock::duration bare_time{}, build_time{};
  bool build_first = false;
  for (auto _ : state) {
    for (int side = 0; side < 2; ++side) {
      // True on the first side when build_first is set and on the second side when it isn't, so
      // each iteration runs both exactly once. With build_first false, side 0 runs the SELECTs and
      // side 1 the build.
      const bool build = (side == 0) == build_first;
      const auto start = Clock::now();
      if (build) {
        build_menu(f, user);
      } else {
        benchmark::DoNotOptimize(bare_selects(f.raw, user));
      }
      (build ? build_time : bare_time) += Clock::now() - start;
    }
    // Swapping the order spreads any advantage of going second, such as warm caches, over both
    // sides.
    build_first = !build_first;
  }
  const double n = static_cast<double>(state.iterations());
  const auto ms = [n](Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count() / n;
  };
  state.counters["bare_ms"] = ms(bare_time);
  state.counters["build_ms"] = ms(build_time);
  // The iteration count cancels out here, so the ratio is simply that of the two accumulated
  // times.
  state.counters["ratio"] = ms(build_time) / ms(bare_time);
}

constexpr int kTransferRows = 100000;
constexpr const char* kTransferTable =
    "CREATE TABLE Transf_Bench (tben_pkey citext PRIMARY KEY, tben_desc citext,"
    " tben_valu numeric(19,4), tben_qtde integer, tben_date timestamp, tben_flag smallint,"
    " tben_transf timestamp)";

// Holds two databases with the same empty table, of which only the source is filled. The engine
// connections serve the package and the raw ones the COPY, so neither way has to open a connection
// while it is timed.
struct TransferFixture {
  std::string work;
  std::unique_ptr<db::Connection> source, destination;
  PGconn* raw_source = nullptr;
  PGconn* raw_destination = nullptr;

  // The caller owns the connection and must finish it. A failed attempt still gives back an
  // object, so its status is what tells whether it can be used.
  static PGconn* raw(const db::ConnectionParams& p) {
    PGconn* c =
        PQconnectdb(fmt::format("host={} dbname={} user={}", p.server, p.database, p.user).c_str());
    if (PQstatus(c) != CONNECTION_OK) std::abort();
    return c;
  }

  TransferFixture() {
    auto& cluster = voq::test::TestCluster::current();
    const db::ConnectionParams from = cluster.params(cluster.create_database());
    const db::ConnectionParams to = cluster.params(cluster.create_database());
    source = std::make_unique<db::Connection>(from);
    destination = std::make_unique<db::Connection>(to);
    source->execute(kTransferTable);
    destination->execute(kTransferTable);
    // Row 1 is K00000001 with the value 1.2345, quantity 1 and flag 1. The description carries an
    // apostrophe, doubled only for SQL, and accented letters, so both ways have to carry more than
    // plain ASCII. The last column, named below as the transfer field, starts as null.
    source->execute(fmt::format(
        "INSERT INTO Transf_Bench SELECT 'K' || lpad(g::text, 8, '0'), 'Produto nº ' || g ||"
        " ' d''Ávila', g * 1.2345, g % 1000, TIMESTAMP '2024-01-01' + g * interval '1 minute',"
        " g % 2, NULL FROM generate_series(1, {}) g",
        kTransferRows));
    // Registers the table for transfer under S1, the key later given to Export. Only the source
    // gets this row.
    source->execute(
        "INSERT INTO VOQ_Transfer_Tables (tran_tdbs_fkey, tran_order, tran_table_name,"
        " tran_field_transfer, tran_days_repeat, tran_field_pkey, tran_field_pkey_type,"
        " tran_execute_update) VALUES ('S1', 1, 'Transf_Bench', 'tben_transf', 0, 'tben_pkey',"
        " 'T', 1)");
    source->execute("ANALYZE");
    // The process number keeps runs going on at the same time out of each other's folder.
    work = (std::filesystem::temp_directory_path() / fmt::format("voq_transfer_bench_{}", getpid()))
               .string();
    raw_source = raw(from);
    raw_destination = raw(to);
  }
  ~TransferFixture() {
    PQfinish(raw_source);
    PQfinish(raw_destination);
    std::error_code ec;
    std::filesystem::remove_all(work, ec);
  }

  // Both ways insert the same primary keys, so the table must be empty before each of them or the
  // second would meet duplicates.
  void empty_destination() { destination->execute("TRUNCATE Transf_Bench"); }

  // The package's way: export, then import; returns the rows that arrived.
  void package(double& export_s, double& import_s) {
    using Clock = std::chrono::steady_clock;
    Cls_Transfer transfer;
    // Folder and key are set before anything is exported, and the same object later reads the
    // package back with them. The two durations are handed back through the reference parameters.
    transfer.Path(work);
    transfer.Key("chave do bench");
    std::string name;
    double length = 0;
    auto start = Clock::now();
    transfer.Export(*source, "S1", name, length, nullptr, nullptr, 0);
    // Counted in the export's time, as a step that belongs to completing it.
    transfer.Accept(transfer.exported_tables());
    export_s = std::chrono::duration<double>(Clock::now() - start).count();
    int errors = 0;
    start = Clock::now();
    // Export has filled `name` with the package's file name, which is joined to the folder here. A
    // failed import or even one reported error ends the run, so no time is recorded for a partial
    // transfer.
    if (!transfer.Import(*destination, work + "/" + name, nullptr, nullptr, errors) || errors)
      std::abort();
    import_s = std::chrono::duration<double>(Clock::now() - start).count();
  }

  // COPY out of the source and into the destination, through libpq.
  void copy() {
    // Leaves the source connection in copy-out state, and the next line puts the destination in
    // copy-in state; the rows can then flow from one to the other without the whole table being
    // held in memory.
    PQclear(PQexec(raw_source, "COPY Transf_Bench TO STDOUT"));
    PQclear(PQexec(raw_destination, "COPY Transf_Bench FROM STDIN"));
    char* buffer = nullptr;
    int n = 0;
    // With 0 as its last argument the call waits for a complete row and returns its length. It
    // gives -1 at the end of the data and -2 on an error, and both end the loop. Each buffer is
    // allocated by libpq and has to be released with PQfreemem.
    while ((n = PQgetCopyData(raw_source, &buffer, 0)) > 0) {
      PQputCopyData(raw_destination, buffer, n);
      PQfreemem(buffer);
    }
    PQclear(PQgetResult(raw_source));
    // A null message ends the COPY normally, while a text would make the server reject it. Only
    // the result fetched afterwards tells whether the rows were accepted.
    PQputCopyEnd(raw_destination, nullptr);
    PGresult* r = PQgetResult(raw_destination);
    if (PQresultStatus(r) != PGRES_COMMAND_OK) std::abort();
    PQclear(r);
  }

  long destination_rows() {
    return destination->open("SELECT count(*) FROM Transf_Bench").Fields(0).Value().to_long();
  }
};

// Both ways in each iteration, the destination emptied before each (not timed).
void BM_TransferPackageAgainstCopy(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ui_test::TestHost host;
  // Static, so repeated runs of the case reuse the two filled databases instead of creating new
  // ones.
  static TransferFixture f;
  double export_s = 0, import_s = 0, copy_s = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.empty_destination();
    state.ResumeTiming();
    double e = 0, i = 0;
    f.package(e, i);
    export_s += e;
    import_s += i;
    state.PauseTiming();
    // Checks that the whole table has arrived before it is emptied for the COPY; a package that
    // dropped rows would look faster than it is.
    if (f.destination_rows() != kTransferRows) std::abort();
    f.empty_destination();
    state.ResumeTiming();
    const auto start = Clock::now();
    f.copy();
    copy_s += std::chrono::duration<double>(Clock::now() - start).count();
  }
  const double rows = static_cast<double>(kTransferRows) * static_cast<double>(state.iterations());
  state.counters["export_rows_per_s"] = rows / export_s;
  state.counters["import_rows_per_s"] = rows / import_s;
  // Export and import follow one another, so their times add up. With 1 s for each and 1 s for the
  // COPY, an iteration gives 50,000 rows per second and a ratio of 2, inside the goal of 3.
  state.counters["package_rows_per_s"] = rows / (export_s + import_s);
  state.counters["copy_rows_per_s"] = rows / copy_s;
  state.counters["ratio"] = (export_s + import_s) / copy_s;
}

BENCHMARK(BM_TransferPackageAgainstCopy)->Unit(benchmark::kMillisecond)->Iterations(3);
// The second argument only names the variant in the output; the third is the user key handed to
// the function.
BENCHMARK_CAPTURE(BM_Pair, all_rights, kAllRights)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Pair, three_groups, kThreeGroups)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSelects, all_rights, kAllRights)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeMenu, all_rights, kAllRights)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BareSelects, three_groups, kThreeGroups)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeMenu, three_groups, kThreeGroups)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
