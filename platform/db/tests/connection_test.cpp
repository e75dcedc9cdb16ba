#include "platform/db/connection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/testing/database.h"
#include "platform/testing/pooler.h"
#include "platform/testing/test_cluster.h"

namespace {

using db::Value;

class ConnectionTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    conn().execute("CREATE TABLE t (id int PRIMARY KEY, name citext)");
  }
  long count(db::Connection& c, const std::string& where = "true") {
    return static_cast<long>(
        c.open("SELECT count(*) FROM t WHERE " + where).Fields(0).Value().as_integer());
  }
  long count(const std::string& where = "true") { return count(conn(), where); }
};

TEST(ConnectionOpen, WrongOrUnreachableServerNamesServerAndDatabase) {
  struct Case {
    const char* what;
    db::ConnectionParams params;
  };
  // Every case fails quickly: a missing socket folder, a port nobody listens on, a database
  // that is not there on a server that is.
  auto good = voq::test::TestCluster::current().params("postgres");
  const Case cases[] = {
      {"no socket", {"/tmp/voq-nowhere-at-all", "vendas", "voq", ""}},
      {"closed port", {"127.0.0.1:1", "vendas", "voq", "secret"}},
      {"no database", {good.server, "banco_que_nao_existe", "voq", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto started = std::chrono::steady_clock::now();
    try {
      db::Connection conn(c.params);
      ADD_FAILURE() << "connected";
    } catch (const db::Error& e) {
      EXPECT_TRUE(e.is_connection_failure()) << e.sqlstate();
      EXPECT_NE(e.server_message().find(c.params.server), std::string::npos) << e.what();
      EXPECT_NE(e.server_message().find(c.params.database), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  }
}

TEST_F(ConnectionTest, StatementsReportRecordsAffectedAndTakeParameters) {
  EXPECT_EQ(conn().execute("INSERT INTO t VALUES ($1, $2), ($3, $4)",
                           {Value(1), Value("um"), Value(2), Value("dois")}),
            2);
  EXPECT_EQ(conn().execute("UPDATE t SET name = $1 WHERE id > $2", {Value("x"), Value(0)}), 2);
  EXPECT_EQ(conn().execute("DELETE FROM t WHERE id = $1", {Value(99)}), 0);
  db::Recordset rs = conn().open("SELECT name FROM t WHERE id = $1", {Value(2)});
  EXPECT_EQ(rs.Fields("name").Value().as_text(), "x");
  EXPECT_EQ(rs.records_affected(), 1);
  // A text of several statements runs as one; the rows are those of the last.
  rs = conn().open("UPDATE t SET name = 'y'; SELECT count(*) AS n FROM t WHERE name = 'y'");
  EXPECT_EQ(rs.Fields("n").Value().as_integer(), 2);
}

TEST_F(ConnectionTest, PreparedStatementsSurviveSchemaChangesAndManyTexts) {
  conn().execute("INSERT INTO t VALUES (1, 'um')");
  EXPECT_EQ(conn().open("SELECT * FROM t WHERE id = $1", {Value(1)}).field_count(), 2);
  conn().execute("ALTER TABLE t ADD COLUMN extra int DEFAULT 7");
  db::Recordset rs = conn().open("SELECT * FROM t WHERE id = $1", {Value(1)});
  ASSERT_EQ(rs.field_count(), 3);
  EXPECT_EQ(rs.Fields("extra").Value().as_integer(), 7);
  // More distinct texts than the cache holds: the oldest are dropped, all still run.
  for (int i = 0; i < 600; ++i) {
    auto text = "SELECT $1::int + " + std::to_string(i) + " AS n";
    ASSERT_EQ(conn().open(text, {Value(1)}).Fields(0).Value().as_integer(), i + 1);
  }
  EXPECT_EQ(conn().open("SELECT * FROM t WHERE id = $1", {Value(1)}).field_count(), 3);
}

// Bytes bound to a bytea parameter travel in binary: every byte value, an empty value and a
// text parameter beside them come back as they went.
TEST_F(ConnectionTest, BytesBoundToByteaComeBackByteForByte) {
  conn().execute("CREATE TABLE b (id int PRIMARY KEY, data bytea, note text)");
  db::Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  conn().execute("INSERT INTO b VALUES (1, $1, $2), (2, $3, NULL)",
                 {Value(all), Value("ç\x01"), Value(db::Bytes{})});
  conn().execute("UPDATE b SET data = $2 || data WHERE id = $1", {Value(2), Value(db::Bytes{0})});
  db::Recordset rs = conn().open("SELECT data, note, length(data) FROM b ORDER BY id");
  EXPECT_EQ(rs.Fields(0).Value().as_bytes(), all);
  EXPECT_EQ(rs.Fields(1).Value().as_text(), "ç\x01");
  rs.MoveNext();
  EXPECT_EQ(rs.Fields(0).Value().as_bytes(), db::Bytes{0});
  EXPECT_EQ(rs.Fields(2).Value().as_integer(), 1);
}

// A statement binding a list is planned for the list it gets on every run: a plan made once
// for any list guesses a few elements and joins a long list row by row.
TEST_F(ConnectionTest, AStatementBindingAListIsNeverRunOnAGenericPlan) {
  conn().execute("INSERT INTO t SELECT g, 'n' || g FROM generate_series(1, 50) g");
  const std::string sql = "SELECT count(*) FROM t WHERE id = ANY($1::int[])";
  for (int n = 1; n <= 8; ++n) {
    std::string list = "{";
    for (int i = 1; i <= n * 5; ++i) list += (i > 1 ? "," : "") + std::to_string(i);
    list += "}";
    EXPECT_EQ(conn().open(sql, {Value(list)}).Fields(0).Value().as_integer(), n * 5);
  }
  db::Recordset rs = conn().open(
      "SELECT generic_plans FROM pg_prepared_statements WHERE statement = $1", {Value(sql)});
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Fields(0).Value().as_integer(), 0);
}

// A search asked to be planned per call gets its right rows and the types of its parameters on
// every run and is never run on the plan made once for any range.
TEST_F(ConnectionTest, ASearchPlannedPerCallIsNeverRunOnAGenericPlan) {
  conn().execute("INSERT INTO t SELECT g, 'n' || g FROM generate_series(1, 50) g");
  const std::string sql = "SELECT count(*) FROM t WHERE id >= $1 AND id < $2";
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(conn().open_planned(sql, {Value(n), Value(n * 6)}).Fields(0).Value().as_integer(),
              n * 5);
  }
  db::Recordset rs = conn().open(
      "SELECT generic_plans FROM pg_prepared_statements WHERE statement = $1", {Value(sql)});
  if (!rs.EOF_()) EXPECT_EQ(rs.Fields(0).Value().as_integer(), 0);
}

// The depth counter: only the outermost commit reaches the server.
TEST_F(ConnectionTest, NestedTransactionsCommitOnlyAtTheOutermostLevel) {
  db::Connection other(params());
  conn().begin_transaction();
  conn().begin_transaction();
  EXPECT_EQ(conn().transaction_depth(), 2);
  conn().execute("INSERT INTO t VALUES (1, 'um')");
  conn().commit();
  EXPECT_EQ(conn().transaction_depth(), 1);
  EXPECT_EQ(count(other), 0) << "an inner commit must not commit";
  conn().commit();
  EXPECT_EQ(conn().transaction_depth(), 0);
  EXPECT_EQ(count(other), 1);
  conn().commit();  // nothing open: no effect, no error
  conn().rollback();
  EXPECT_EQ(conn().transaction_depth(), 0);
}

// An inner rollback undoes the whole transaction; the outer routine must not go on saving
// in autocommit, nor see its commit succeed.
TEST_F(ConnectionTest, InnerRollbackMakesTheWholeTransactionRollbackOnly) {
  db::Connection other(params());
  conn().begin_transaction();
  conn().execute("INSERT INTO t VALUES (3, 'tres')");
  conn().begin_transaction();
  conn().execute("INSERT INTO t VALUES (4, 'quatro')");
  conn().rollback();
  EXPECT_EQ(conn().transaction_depth(), 1);
  EXPECT_TRUE(conn().rollback_only());
  try {
    conn().execute("INSERT INTO t VALUES ($1, $2)", {Value(5), Value("cinco")});
    FAIL() << "a statement ran after the inner rollback";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "25P02");
  }
  EXPECT_THROW(conn().open("SELECT 1"), db::Error);
  EXPECT_THROW(conn().with_savepoint([&] { conn().execute("INSERT INTO t VALUES (6, 'x')"); }),
               db::Error);
  // Inner levels opened and closed meanwhile only move the counter.
  conn().begin_transaction();
  conn().commit();
  try {
    conn().commit();
    FAIL() << "the outermost commit reported success";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "25P02");
  }
  EXPECT_EQ(conn().transaction_depth(), 0);
  EXPECT_FALSE(conn().rollback_only());
  EXPECT_EQ(count(other), 0);

  // The next transaction is a fresh one; an outermost rollback of a rollback-only one is quiet.
  conn().begin_transaction();
  conn().begin_transaction();
  conn().rollback();
  EXPECT_NO_THROW(conn().rollback());
  conn().begin_transaction();
  conn().execute("INSERT INTO t VALUES (7, 'sete')");
  conn().commit();
  EXPECT_EQ(count(other), 1);
}

TEST_F(ConnectionTest, StatementsThatBeginOrEndATransactionAreRefused) {
  struct Case {
    const char* sql;
    bool refused_outside, refused_inside;
    // Refused inside a transaction, the text still says the work is to be undone: the
    // transaction becomes rollback-only and nothing of it is saved.
    bool undoes_inside = false;
  };
  const Case cases[] = {
      {"COMMIT", true, true},
      {"  -- fecha\n /* a /* aninhado */ b */ commit work", true, true},
      {"UPDATE t SET name = 'x'; COMMIT; BEGIN", true, true},
      {"SELECT 1;end", true, true},
      {"begin", true, true},
      {"START TRANSACTION ISOLATION LEVEL SERIALIZABLE", true, true},
      {"ROLLBACK", true, true, true},
      {"abort", true, true, true},
      {"PREPARE TRANSACTION 'x'", true, true},
      {"SAVEPOINT a", true, false},
      {"SELECT 'COMMIT'", false, false},
      {"SELECT 1 -- ; COMMIT", false, false},
      {"SELECT $$; COMMIT; $$", false, false},
      {"SELECT $q$ '; COMMIT $q$, E'\\';commit'", false, false},
      {"SELECT \"commit\" FROM (SELECT 1 AS \"commit\") x; SELECT 2", false, false},
      {"DO $$ BEGIN PERFORM 1; END $$", false, false},
      {"CREATE OR REPLACE FUNCTION voq_um() RETURNS int LANGUAGE sql BEGIN ATOMIC SELECT 1; "
       "SELECT CASE WHEN true THEN 1 END; END",
       false, false},
  };
  db::Connection other(params());
  int id = 0;
  for (const Case& c : cases) {
    for (bool inside : {false, true}) {
      SCOPED_TRACE(std::string(c.sql) + (inside ? " (inside)" : " (outside)"));
      bool expected = inside ? c.refused_inside : c.refused_outside;
      if (inside) conn().begin_transaction();
      if (inside) conn().execute("SAVEPOINT a");
      conn().execute("INSERT INTO t VALUES ($1, 'x')", {Value(++id)});
      bool refused = false;
      try {
        conn().execute(c.sql);
      } catch (const db::Error& e) {
        refused = e.sqlstate() == "25000";
        if (!refused) ADD_FAILURE() << e.what();
      }
      EXPECT_EQ(refused, expected);
      // The same text through the parameter route is held to the same rule.
      if (expected) EXPECT_THROW(conn().open(c.sql, {Value(1)}), db::Error);
      // The counter and the server still agree: the row is saved exactly when it should be.
      EXPECT_EQ(count(other, "id = " + std::to_string(id)), inside ? 0 : 1);
      const bool undone = inside && c.undoes_inside;
      EXPECT_EQ(conn().rollback_only(), undone);
      if (undone) {
        EXPECT_THROW(conn().commit(), db::Error);
      } else if (inside) {
        conn().commit();
      }
      EXPECT_EQ(count(other, "id = " + std::to_string(id)), undone ? 0 : 1);
      EXPECT_EQ(conn().transaction_depth(), 0);
    }
  }
}

TEST_F(ConnectionTest, ScriptMayHoldItsOwnTransactionButLeaveNoneOpen) {
  db::Connection other(params());
  conn().execute_script("BEGIN; INSERT INTO t VALUES (1, 'um'); COMMIT;");
  EXPECT_EQ(count(other), 1);
  try {
    conn().execute_script("BEGIN; INSERT INTO t VALUES (2, 'dois');");
    FAIL() << "a script left its transaction open";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "25000");
  }
  // One that fails halfway leaves nothing open either.
  EXPECT_THROW(conn().execute_script("BEGIN; INSERT INTO t VALUES (5, 'x'); SELECT 1 / 0;"),
               db::Error);
  conn().execute("INSERT INTO t VALUES (3, 'tres')");  // autocommit again
  EXPECT_EQ(count(other), 2);
  EXPECT_EQ(count(other, "id = 2"), 0);
  conn().begin_transaction();
  EXPECT_THROW(conn().execute_script("INSERT INTO t VALUES (4, 'x'); COMMIT"), db::Error);
  conn().commit();
  EXPECT_EQ(count(other), 2);
}

TEST_F(ConnectionTest, FailedStatementRaisesWithCodeMessageAndStatement) {
  conn().execute("INSERT INTO t VALUES (1, 'um')");
  const std::string sql = "INSERT INTO t VALUES (1, 'outra vez')";
  try {
    conn().execute(sql);
    FAIL() << "no error";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "23505");
    EXPECT_NE(e.server_message().find("t_pkey"), std::string::npos) << e.server_message();
    EXPECT_EQ(e.statement(), sql);
    EXPECT_FALSE(e.is_retryable());
  }
  EXPECT_THROW(conn().open("SELECT * FROM tabela_que_nao_existe"), db::Error);
  EXPECT_THROW(conn().open("SELEC 1", {Value(1)}), db::Error);
}

// PostgreSQL aborts the transaction at the first failure. Committing it anyway must not look
// like success, and nothing done before the failure may remain.
TEST_F(ConnectionTest, CommitAfterAFailedStatementRaisesAndWritesNothing) {
  conn().begin_transaction();
  conn().execute("INSERT INTO t VALUES (1, 'um')");
  EXPECT_THROW(conn().execute("INSERT INTO t VALUES (1, 'de novo')"), db::Error);
  try {
    conn().commit();
    FAIL() << "commit reported success";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "25P02");
  }
  EXPECT_EQ(conn().transaction_depth(), 0);
  EXPECT_EQ(count(), 0);
}

TEST_F(ConnectionTest, SavepointKeepsTheTransactionAliveAfterAnIgnoredError) {
  conn().execute("INSERT INTO t VALUES (1, 'um')");
  conn().begin_transaction();
  conn().execute("INSERT INTO t VALUES (2, 'dois')");
  auto error = conn().execute_ignoring_error("INSERT INTO t VALUES ($1, $2)",
                                             std::vector<Value>{Value(1), Value("repetido")});
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->sqlstate(), "23505");
  EXPECT_FALSE(conn().execute_ignoring_error("INSERT INTO t VALUES (3, 'tres')").has_value());
  // The work of a failed block is undone, and the exception still reaches the caller.
  EXPECT_THROW(conn().with_savepoint([&] {
    conn().execute("INSERT INTO t VALUES (4, 'quatro')");
    conn().execute("INSERT INTO t VALUES (1, 'de novo')");
  }),
               db::Error);
  conn().execute("INSERT INTO t VALUES (5, 'cinco')");
  conn().commit();
  EXPECT_EQ(count(), 4);
  EXPECT_EQ(count("id = 4"), 0);
  EXPECT_EQ(count("id = 1 AND name = 'um'"), 1);
}

TEST_F(ConnectionTest, TableLockHoldsOtherWritersUntilTheTransactionEnds) {
  EXPECT_THROW(conn().lock_table("t"), db::Error) << "outside a transaction";
  EXPECT_THROW(conn().lock_table("t; DROP TABLE t"), db::Error);
  db::Connection other(params());
  other.execute("SET lock_timeout = '200ms'");
  conn().begin_transaction();
  conn().lock_table("T", db::LockMode::Exclusive);
  EXPECT_EQ(count(other), 0) << "readers are not held";
  try {
    other.execute("INSERT INTO t VALUES (9, 'nove')");
    FAIL() << "the insert went through the lock";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "55P03");
  }
  conn().commit();
  EXPECT_EQ(other.execute("INSERT INTO t VALUES (9, 'nove')"), 1);
}

TEST_F(ConnectionTest, DeadlockAndSerializationFailureAreRecognised) {
  conn().execute("INSERT INTO t VALUES (1, 'um'), (2, 'dois')");
  db::Connection other(params());
  for (db::Connection* c : {&conn(), &other}) c->execute("SET deadlock_timeout = '50ms'");
  conn().begin_transaction();
  other.begin_transaction();
  conn().execute("UPDATE t SET name = 'a' WHERE id = 1");
  other.execute("UPDATE t SET name = 'b' WHERE id = 2");
  auto first = std::async(std::launch::async, [&]() -> std::optional<db::Error> {
    try {
      conn().execute("UPDATE t SET name = 'a' WHERE id = 2");
      return std::nullopt;
    } catch (const db::Error& e) {
      return e;
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::optional<db::Error> second;
  try {
    other.execute("UPDATE t SET name = 'b' WHERE id = 1");
  } catch (const db::Error& e) {
    second = e;
  }
  if (second) other.rollback();  // lets the first one through
  std::optional<db::Error> first_error = first.get();
  if (first_error) conn().rollback();
  ASSERT_NE(first_error.has_value(), second.has_value()) << "exactly one side is chosen";
  const db::Error& victim = first_error ? *first_error : *second;
  EXPECT_TRUE(victim.is_deadlock()) << victim.sqlstate();
  EXPECT_TRUE(victim.is_retryable());
  conn().rollback();
  other.rollback();

  conn().begin_transaction();
  conn().execute("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ");
  EXPECT_EQ(count(), 2);
  other.execute("UPDATE t SET name = 'mudou' WHERE id = 1");
  try {
    conn().execute("UPDATE t SET name = 'eu' WHERE id = 1");
    FAIL() << "no serialization failure";
  } catch (const db::Error& e) {
    EXPECT_TRUE(e.is_serialization_failure()) << e.sqlstate();
    EXPECT_TRUE(e.is_retryable());
  }
  conn().rollback();
}

void end_backend(db::Connection& victim, db::Connection& other) {
  other.open("SELECT pg_terminate_backend($1)", {Value(victim.server_process_id())});
}

// Rows handed one at a time: in the statement's order, each on its own, and a failure (of the
// server or of the caller's work on a row) stops the handing and leaves the connection ready.
TEST_F(ConnectionTest, RowsAreHandedOneAtATimeAndAFailureLeavesTheConnectionReady) {
  conn().execute("INSERT INTO t SELECT n, 'n' || n FROM generate_series(1, 4) n");
  const std::int64_t before = conn().statements_run();
  std::string seen;
  const auto collect = [&seen](const db::Recordset& rs) {
    EXPECT_EQ(rs.RecordCount(), 1);
    seen += std::to_string(rs.value(0).as_integer()) + std::string(rs.text(1)) + " ";
  };
  EXPECT_EQ(
      conn().each_row("SELECT id, name FROM t WHERE id >= $1 ORDER BY id", {Value(2)}, collect), 3);
  EXPECT_EQ(seen, "2n2 3n3 4n4 ");
  EXPECT_EQ(conn().statements_run(), before + 1);
  seen.clear();
  EXPECT_EQ(conn().each_row("SELECT id, name FROM t WHERE id > $1", {Value(9)}, collect), 0);
  EXPECT_EQ(seen, "");

  // The server fails at the third row; the caller fails at the second.
  struct Case {
    const char* what;
    const char* sql;
    int throw_at;
    const char* handed;
  };
  const Case cases[] = {
      {"server", "SELECT 12 / (3 - g), 'n' || g FROM generate_series(1, 4) AS g WHERE g > $1", 0,
       "6n1 12n2 "},
      {"caller", "SELECT id, name FROM t WHERE id > $1 ORDER BY id", 2, "1n1 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    int rows = 0;
    try {
      conn().each_row(c.sql, {Value(0)}, [&](const db::Recordset& rs) {
        if (++rows == c.throw_at) throw std::runtime_error("caller");
        collect(rs);
      });
      ADD_FAILURE() << "no failure";
    } catch (const db::Error& e) {
      EXPECT_EQ(std::string(c.what), "server");
      EXPECT_EQ(e.sqlstate(), "22012");
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(c.what), "caller");
    }
    EXPECT_EQ(seen, c.handed);
    EXPECT_EQ(count(), 4);
  }
}

TEST_F(ConnectionTest, RowsHandedOneAtATimeAfterALostConnectionComeFromANewSession) {
  db::Connection other(params());
  conn().execute("INSERT INTO t VALUES (1, 'um')");
  const int old_pid = conn().server_process_id();
  end_backend(conn(), other);
  std::string seen;
  EXPECT_EQ(conn().each_row("SELECT name FROM t WHERE id = $1", {Value(1)},
                            [&seen](const db::Recordset& rs) { seen += rs.text(0); }),
            1);
  EXPECT_EQ(seen, "um");
  EXPECT_NE(conn().server_process_id(), old_pid);
}

TEST_F(ConnectionTest, StatementsSentTogetherHandTheirRowsInTurnAndStopAtAFailure) {
  conn().execute("INSERT INTO t SELECT n, 'n' || n FROM generate_series(1, 4) n");
  conn().execute("CREATE SEQUENCE together_seq");
  std::string seen;
  const auto collect = [&seen](const char* tag) {
    return [&seen, tag](const db::Recordset& rs) {
      seen += std::string(tag) + std::string(rs.text(0)) + " ";
    };
  };
  const Value two(2), list(std::string("{1,3}"));
  const auto run = [&](std::string_view second) {
    seen.clear();
    const db::Connection::Rows statements[] = {
        {"SELECT name FROM t WHERE id > $1 ORDER BY id", {&two, 1}, collect("a")},
        {second, {}, collect("b")},
        {"SELECT nextval('together_seq')::text", {}, collect("c")},
        {"SELECT name FROM t WHERE id = ANY($1::int[]) ORDER BY id", {&list, 1}, collect("d")},
    };
    return conn().each_row_together(statements);
  };
  const std::int64_t before = conn().statements_run();
  EXPECT_EQ(run("SELECT (10 / g)::text FROM generate_series(1, 2) AS g"), 7);
  EXPECT_EQ(seen, "an3 an4 b10 b5 c1 dn1 dn3 ");
  EXPECT_EQ(conn().statements_run(), before + 4);
  // The caller's own work runs once the statements were sent, before their rows are read.
  seen.clear();
  const db::Connection::Rows one[] = {
      {"SELECT name FROM t WHERE id > $1 ORDER BY id", {&two, 1}, collect("a")}};
  EXPECT_EQ(conn().each_row_together(one, [&seen] { seen += "meanwhile "; }), 2);
  EXPECT_EQ(seen, "meanwhile an3 an4 ");
  // Meanwhile no statement may run on the connection, whose answer is still due; it stays
  // usable.
  EXPECT_THROW(conn().each_row_together(one, [this] { conn().open("SELECT 1"); }),
               std::logic_error);
  EXPECT_EQ(count(), 4);

  // The server fails in the second statement: the rows before the failure were handed, the
  // statements after it never ran, and the connection serves the next statement.
  try {
    run("SELECT (10 / (2 - g))::text FROM generate_series(1, 3) AS g");
    ADD_FAILURE() << "no failure";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "22012");
  }
  EXPECT_EQ(seen, "an3 an4 b10 ");
  EXPECT_EQ(conn().open("SELECT nextval('together_seq')").Fields(0).Value().as_integer(), 2);

  // The caller fails on a row: the rest is read and dropped, and its exception reaches the
  // caller.
  seen.clear();
  const db::Connection::Rows failing[] = {
      {"SELECT name FROM t WHERE id > $1 ORDER BY id",
       {&two, 1},
       [](const db::Recordset&) { throw std::runtime_error("caller"); }},
      {"SELECT name FROM t WHERE id = ANY($1::int[]) ORDER BY id", {&list, 1}, collect("d")},
  };
  EXPECT_THROW(conn().each_row_together(failing), std::runtime_error);
  EXPECT_EQ(seen, "");
  EXPECT_EQ(count(), 4);

  // Inside a transaction a failure spoils it as any failed statement does.
  conn().begin_transaction();
  EXPECT_THROW(run("SELECT (1 / 0)::text"), db::Error);
  EXPECT_THROW(conn().commit(), db::Error);
  EXPECT_EQ(conn().transaction_depth(), 0);
}

// The texts of a recordset's first column, in order.
std::string column_texts(db::Recordset rs) {
  std::string out;
  for (; !rs.EOF_(); rs.MoveNext()) out += std::string(rs.text(0)) + " ";
  return out;
}

TEST_F(ConnectionTest, ReadsSentTogetherComeBackWholeInOrderAndSeeTheTransaction) {
  conn().execute("INSERT INTO t SELECT n, 'n' || n FROM generate_series(1, 4) n");
  const std::vector<db::Connection::Read> reads = {
      {"SELECT name FROM t WHERE id > $1 ORDER BY id", {Value(2)}},
      {"SELECT name FROM t WHERE id = $1", {Value(9)}},
      {"SELECT count(*)::text FROM t", {}},
  };
  const std::int64_t before = conn().statements_run();
  std::vector<db::Recordset> rs = conn().open_together(reads);
  ASSERT_EQ(rs.size(), 3U);
  EXPECT_EQ(column_texts(rs[0]), "n3 n4 ");
  EXPECT_TRUE(rs[1].is_open());
  EXPECT_TRUE(rs[1].EOF_());
  EXPECT_EQ(column_texts(rs[2]), "4 ");
  EXPECT_EQ(conn().statements_run(), before + 3);

  // Inside a transaction the reads see what it wrote, and leave it as it was.
  conn().begin_transaction();
  conn().execute("DELETE FROM t WHERE id = $1", {Value(4)});
  rs = conn().open_together(reads);
  EXPECT_EQ(column_texts(rs[0]), "n3 ");
  EXPECT_EQ(column_texts(rs[2]), "3 ");
  conn().execute("INSERT INTO t VALUES ($1, $2)", {Value(5), Value("n5")});
  conn().commit();
  EXPECT_EQ(count(), 4);
  EXPECT_EQ(count("id = 4"), 0);

  // A read that fails raises its error; the connection serves the next statement, and inside
  // a transaction the failure spoils it as any failed statement does.
  const std::vector<db::Connection::Read> failing = {
      reads[0], {"SELECT (1 / $1)::text", {Value(0)}}, reads[2]};
  try {
    conn().open_together(failing);
    ADD_FAILURE() << "no failure";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "22012");
  }
  EXPECT_EQ(count(), 4);
  conn().begin_transaction();
  EXPECT_THROW(conn().open_together(failing), db::Error);
  EXPECT_THROW(conn().commit(), db::Error);
  EXPECT_TRUE(conn().open_together({}).empty());
}

TEST_F(ConnectionTest, StatementsSentTogetherAfterALostConnectionComeFromANewSession) {
  db::Connection other(params());
  conn().execute("INSERT INTO t VALUES (1, 'um')");
  const int old_pid = conn().server_process_id();
  end_backend(conn(), other);
  std::string seen;
  const Value one(1);
  const db::Connection::Rows statements[] = {
      {"SELECT name FROM t WHERE id = $1",
       {&one, 1},
       [&seen](const db::Recordset& rs) { seen += rs.text(0); }},
      {"SELECT pg_backend_pid()::text",
       {},
       [&seen](const db::Recordset& rs) { seen += "/" + std::string(rs.text(0)); }},
  };
  EXPECT_EQ(conn().each_row_together(statements), 2);
  EXPECT_EQ(seen, "um/" + std::to_string(conn().server_process_id()));
  EXPECT_NE(conn().server_process_id(), old_pid);
}

TEST_F(ConnectionTest, LostConnectionOutsideATransactionIsOpenedAgainAndTheStatementRepeated) {
  db::Connection other(params());
  conn().set_lock_timeout(std::chrono::milliseconds(1500));
  EXPECT_EQ(conn().open("SELECT $1::int", {Value(1)}).Fields(0).Value().as_integer(), 1);
  int old_pid = conn().server_process_id();
  end_backend(conn(), other);
  EXPECT_EQ(conn().execute("INSERT INTO t VALUES ($1, $2)", {Value(1), Value("um")}), 1);
  EXPECT_NE(conn().server_process_id(), old_pid);
  end_backend(conn(), other);
  EXPECT_EQ(conn().open("SELECT count(*) FROM t").Fields(0).Value().as_integer(), 1);
  end_backend(conn(), other);
  conn().begin_transaction();  // nothing was open: begins on the new session
  conn().execute("INSERT INTO t VALUES (2, 'dois')");
  conn().commit();
  EXPECT_EQ(count(other), 2);
  // The session's settings came back with it.
  EXPECT_EQ(conn().open("SHOW lock_timeout").Fields(0).Value().as_text(), "1500ms");
}

TEST_F(ConnectionTest, LostConnectionInsideATransactionFailsItWhole) {
  struct Case {
    const char* what;
    bool commit_after;  // the caller commits rather than rolls back
  };
  for (const Case& c : {Case{"rolled back", false}, Case{"committed anyway", true}}) {
    SCOPED_TRACE(c.what);
    db::Connection other(params());
    conn().begin_transaction();
    conn().begin_transaction();
    conn().execute("INSERT INTO t VALUES (1, 'um')");
    end_backend(conn(), other);
    try {
      conn().execute("INSERT INTO t VALUES (2, 'dois')");
      FAIL() << "no error";
    } catch (const db::Error& e) {
      EXPECT_TRUE(e.is_connection_failure()) << e.sqlstate() << " " << e.what();
      EXPECT_NE(e.server_message().find("nada dela foi gravado"), std::string::npos) << e.what();
    }
    // Nothing of it may run on the new session in autocommit.
    EXPECT_THROW(conn().execute("INSERT INTO t VALUES (3, 'tres')"), db::Error);
    conn().commit();  // the inner level
    if (c.commit_after) {
      EXPECT_THROW(conn().commit(), db::Error);
    } else {
      EXPECT_NO_THROW(conn().rollback());
    }
    EXPECT_EQ(conn().transaction_depth(), 0);
    EXPECT_EQ(count(other), 0);
    // The next statement works on a new connection.
    EXPECT_EQ(conn().execute("INSERT INTO t VALUES (4, 'quatro')"), 1);
    EXPECT_EQ(count(other), 1);
    conn().execute("DELETE FROM t");
  }
  // Lost at the commit itself: raised, not taken for success.
  db::Connection other(params());
  conn().begin_transaction();
  conn().execute("INSERT INTO t VALUES (5, 'cinco')");
  end_backend(conn(), other);
  EXPECT_THROW(conn().commit(), db::Error);
  EXPECT_EQ(conn().transaction_depth(), 0);
  EXPECT_EQ(count(other), 0);
}

TEST_F(ConnectionTest, SessionsWaitForLocksOnlySoLongAndEndWhenLeftIdleInATransaction) {
  EXPECT_EQ(conn().lock_timeout(), std::chrono::seconds(20));
  db::Recordset rs = conn().open(
      "SELECT current_setting('lock_timeout'), "
      "current_setting('idle_in_transaction_session_timeout'), "
      "current_setting('client_connection_check_interval')");
  EXPECT_EQ(rs.Fields(0).Value().as_text(), "20s");
  EXPECT_EQ(rs.Fields(1).Value().as_text(), "15min");
  EXPECT_EQ(rs.Fields(2).Value().as_text(), "10s");

  conn().execute("INSERT INTO t VALUES (1, 'um')");
  db::Connection holder(params());
  holder.begin_transaction();
  holder.execute("UPDATE t SET name = 'preso' WHERE id = 1");
  conn().set_lock_timeout(std::chrono::milliseconds(200));
  auto started = std::chrono::steady_clock::now();
  try {
    conn().execute("UPDATE t SET name = 'eu' WHERE id = 1");
    FAIL() << "waited past the lock timeout";
  } catch (const db::Error& e) {
    EXPECT_EQ(e.sqlstate(), "55P03");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
  holder.rollback();
}

TEST_F(ConnectionTest, ServerIdentityAndTime) {
  EXPECT_EQ(conn().open("SELECT pg_backend_pid()").Fields(0).Value().as_integer(),
            conn().server_process_id());
  vb::DateTime before = conn().server_now();
  conn().execute("SELECT pg_sleep(0.01)");
  EXPECT_GT(conn().server_now(), before);
  EXPECT_EQ(conn().primary_key("VOQ_no_such_table"), std::vector<std::string>{});
  conn().execute("CREATE TABLE k2 (b int, a text, c int, PRIMARY KEY (c, a))");
  EXPECT_EQ(conn().primary_key("K2"), (std::vector<std::string>{"c", "a"}));
}

TEST_F(ConnectionTest, TextTheServerCannotStoreIsRefusedNotCutWithAPortugueseMessage) {
  const std::string texts[] = {
      std::string("ab\0cd", 5),
      "a\xff"
      "b",             // a byte that begins no UTF-8 character
      "\xc3",          // a character cut short
      "\xc0\xaf",      // an overlong form of "/"
      "\xed\xa0\x80",  // a surrogate
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    for (bool inline_text : {false, true}) {
      try {
        if (inline_text)
          conn().execute("INSERT INTO t VALUES (1, '" + text + "')");
        else
          conn().execute("INSERT INTO t VALUES ($1, $2)", {Value(1), Value(text)});
        ADD_FAILURE() << "accepted";
      } catch (const db::Error& e) {
        EXPECT_EQ(e.sqlstate(), "22021");
        EXPECT_NE(e.user_message().find("não aceita"), std::string::npos) << e.user_message();
      }
    }
  }
  conn().execute("INSERT INTO t VALUES (2, $1)", {Value("ação 😀 €")});
  EXPECT_EQ(count(), 1);
}

// What the server says in English stays in server_message() for the log; a user reads
// Portuguese naming the table, column or key the server named.
TEST_F(ConnectionTest, ServerRefusalsAreToldInPortuguese) {
  conn().execute(
      "CREATE TABLE cadastro (codigo int PRIMARY KEY, sigla varchar(3), valor numeric(5,2), "
      "nome text NOT NULL, qtd int CHECK (qtd >= 0), pai int REFERENCES cadastro)");
  conn().execute("INSERT INTO cadastro (codigo, nome) VALUES (1, 'um')");
  struct Case {
    const char* sql;
    const char* state;
    const char* says;
  };
  const Case cases[] = {
      {"INSERT INTO cadastro (codigo, nome) VALUES (1, 'x')", "23505",
       "Já existe um registro da tabela \"cadastro\" com a chave (codigo) = (1)."},
      {"INSERT INTO cadastro (codigo) VALUES (2)", "23502",
       "O campo obrigatório \"nome\" da tabela \"cadastro\" não foi preenchido."},
      {"INSERT INTO cadastro (codigo, nome, sigla) VALUES (2, 'x', 'ABCD')", "22001",
       "Um texto é maior do que o campo aceita."},
      {"INSERT INTO cadastro (codigo, nome, valor) VALUES (2, 'x', 12345)", "22003",
       "Um valor numérico é grande demais"},
      {"INSERT INTO cadastro (codigo, nome, qtd) VALUES (2, 'x', -1)", "23514",
       "Um valor não atende à regra \"cadastro_qtd_check\" da tabela \"cadastro\"."},
      {"INSERT INTO cadastro (codigo, nome, pai) VALUES (2, 'x', 9)", "23503",
       "O registro da tabela \"cadastro\" está ligado"},
      {"SELECT fact_code FROM cadastro", "42703", "contacte o suporte técnico"},
      {"SELECT 1 / 0", "22012", "Divisão por zero."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    try {
      conn().execute(c.sql);
      ADD_FAILURE() << "accepted";
    } catch (const db::Error& e) {
      EXPECT_EQ(e.sqlstate(), c.state);
      EXPECT_NE(e.user_message().find(c.says), std::string::npos) << e.user_message();
      EXPECT_EQ(std::string(e.what()).find(e.server_message()), std::string::npos) << e.what();
      EXPECT_FALSE(e.server_message().empty());
    }
  }
}

// Through a pooler in transaction mode two workstations take turns on one server session:
// each one's statements run as its own (none kept on the server under a name the other could
// meet), the lock limit holds inside every transaction, the session's zone is the
// workstation's, and a connection that does not know it is pooled is refused at once rather
// than losing its settings.
TEST_F(ConnectionTest, PooledConnectionsTakeTurnsOnOneServerSessionWithoutMixingStatements) {
  if (!voq::test::Pooler::available()) GTEST_SKIP() << "pgbouncer is not installed";
  conn().execute("INSERT INTO t VALUES (1, 'um'), (2, 'dois')");
  const auto folder = std::filesystem::temp_directory_path() / ("voq-pooler-" + database_name());
  {
    voq::test::Pooler pooler(params().server, folder, {.pool_size = 1});
    db::Connection a(pooler.params(database_name())), b(pooler.params(database_name()));
    for (int round = 0; round < 3; ++round) {
      EXPECT_EQ(a.open("SELECT id + $1 FROM t WHERE id = $2", {Value(10), Value(1)})
                    .Fields(0)
                    .Value()
                    .as_integer(),
                11);
      EXPECT_EQ(b.open("SELECT name || $1 FROM t WHERE id = $2", {Value("!"), Value(2)})
                    .Fields(0)
                    .Value()
                    .text_or_empty(),
                round == 0 ? std::string("dois!") : "d" + std::to_string(round - 1) + "!");
      b.execute("UPDATE t SET name = $1 WHERE id = $2",
                {Value("d" + std::to_string(round)), Value(2)});
    }
    EXPECT_EQ(count(conn(), "name = 'd2'"), 1);
    EXPECT_EQ(a.open("SELECT count(*) FROM pg_prepared_statements").Fields(0).Value().as_integer(),
              0);
    EXPECT_EQ(a.open("SHOW TimeZone").Fields(0).Value().text_or_empty(),
              conn().open("SHOW TimeZone").Fields(0).Value().text_or_empty());
    a.set_lock_timeout(std::chrono::milliseconds(3000));
    a.begin_transaction();
    EXPECT_EQ(a.open("SHOW lock_timeout").Fields(0).Value().text_or_empty(), "3s");
    a.execute("UPDATE t SET name = $1 WHERE id = $2", {Value("a"), Value(1)});
    a.commit();
    EXPECT_EQ(count(conn(), "name = 'a'"), 1);

    // Reads sent together keep to one server session while the other line waits its turn.
    const std::vector<db::Connection::Read> reads = {
        {"SELECT name FROM t WHERE id = $1", {Value(1)}},
        {"SELECT name || $1 FROM t WHERE id = $2", {Value("?"), Value(2)}}};
    for (int round = 0; round < 3; ++round) {
      for (db::Connection* line : {&a, &b}) {
        std::vector<db::Recordset> rs = line->open_together(reads);
        ASSERT_EQ(rs.size(), 2U);
        EXPECT_EQ(column_texts(rs[0]) + column_texts(rs[1]), "a d2? ");
      }
    }

    db::ConnectionParams unaware = pooler.params(database_name());
    unaware.pooled = false;
    EXPECT_THROW(db::Connection{unaware}, db::Error);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
