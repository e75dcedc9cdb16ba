#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace {

using Marn_Generic::DoTransaction;
using Marn_Generic::InCriticalPoint;
using Marn_Generic::Transaction;

// The global connection is the session's own; conn() is a second workstation that sees only
// what was committed.
class TransactionTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute("CREATE TABLE work (id int PRIMARY KEY, note text)");
  }
  void TearDown() override {
    Session().TransactionTrace = false;
    end_session();
    conn().execute("DROP DATABASE IF EXISTS " + trace_database() + " WITH (FORCE)");
    SessionTest::TearDown();
  }
  db::Connection& global() { return Session().Connection(); }
  void insert(int id) { global().execute("INSERT INTO work VALUES ($1, 'x')", {db::Value(id)}); }
  long committed() {
    return static_cast<long>(
        conn().open("SELECT count(*) FROM work").Fields(0).Value().as_integer());
  }
  std::string trace_database() { return Marn_Generic::TraceLogDatabaseName(database_name()); }
  db::ConnectionParams trace_params() {
    db::ConnectionParams p = params();
    p.database = trace_database();
    return p;
  }
};

TEST_F(TransactionTest, DepthCounterOpensAndCommitsOnlyAtTheOutermostLevel) {
  struct Step {
    int action;
    int depth_after;
    long committed_after;  // rows the other workstation sees
    bool raises = false;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Each case inserts one row right after its first step.
  const Case cases[] = {
      {"begin, commit", {{0, 1, 0}, {1, 0, 1}}},
      {"inner commit only counts", {{0, 1, 0}, {0, 2, 0}, {1, 1, 0}, {1, 0, 1}}},
      {"inner rollback undoes everything, the outer commit raises",
       {{0, 1, 0}, {0, 2, 0}, {2, 1, 0}, {1, 0, 0, true}, {2, 0, 0}}},
      {"inner rollback, then the outer rollback ends it quietly",
       {{0, 1, 0}, {0, 2, 0}, {2, 1, 0}, {2, 0, 0}}},
      {"commit and rollback at depth 0 do nothing", {{1, 0, 1}, {2, 0, 1}, {1, 0, 1}}},
      {"unknown actions change nothing", {{0, 1, 0}, {7, 1, 0}, {-1, 1, 0}, {1, 0, 1}}},
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute("DELETE FROM work");
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      // A database error when the step fails, and nothing else ever.
      using Kind = voq::test::Raised::Kind;
      const voq::test::Raised raised =
          voq::test::error_of([&] { Transaction(s.action, "TransactionTest.Run()", ""); });
      EXPECT_EQ(raised.kind(), s.raises ? Kind::DatabaseError : Kind::Nothing)
          << "step " << i << ": " << raised;
      if (i == 0) insert(++id);
      EXPECT_EQ(global().transaction_depth(), s.depth_after) << "step " << i;
      // A failed commit leaves the flag on for the error handler.
      EXPECT_EQ(InCriticalPoint(), s.depth_after > 0 || s.raises) << "step " << i;
      EXPECT_EQ(committed(), s.committed_after) << "step " << i;
    }
  }
}

TEST_F(TransactionTest, DoTransactionPassesOnlyBeginCommitAndRollback) {
  DoTransaction(0, "frmTeste.VoqSave()", "");
  DoTransaction(3, "frmTeste.VoqSave()", "");
  DoTransaction(0, "frmTeste.VoqSave()", "");
  EXPECT_EQ(global().transaction_depth(), 2);
  insert(1);
  DoTransaction(-2);
  DoTransaction(1);
  EXPECT_EQ(committed(), 0);
  DoTransaction(1);
  EXPECT_EQ(committed(), 1);
  EXPECT_FALSE(InCriticalPoint());
}

TEST_F(TransactionTest, FailedStatementLeavesNothingWrittenAndKeepsTheCriticalPoint) {
  DoTransaction(0, "Cls_Teste.Save()", "");
  insert(1);
  insert(2);
  EXPECT_THROW(insert(1), db::Error);  // duplicate key: the server aborts the transaction
  // Committing what is left is refused, nothing of the work is kept, and the failure still
  // counts as struck inside the transaction.
  EXPECT_THROW(DoTransaction(1, "Cls_Teste.Save()", ""), db::Error);
  EXPECT_EQ(committed(), 0);
  EXPECT_EQ(global().transaction_depth(), 0);
  EXPECT_TRUE(InCriticalPoint());
  // The error handler's rollback clears it; the connection is usable again.
  Transaction(2, "HandleError()", "");
  EXPECT_FALSE(InCriticalPoint());
  insert(3);
  EXPECT_EQ(committed(), 1);
}

TEST_F(TransactionTest, TraceLogRecordsEveryCallOnItsOwnConnection) {
  Session().TransactionTrace = true;
  Session().UserKey = "0000000001";
  Session().Computer = "ESTACAO-01";
  const std::string memo = "memo com 'aspas'; DROP TABLE work; --";
  Transaction(0, "Cls_Sell_Order.Save()", memo);
  insert(1);
  Transaction(0, "Cls_Stock.Generate_Stock_Record()", "");
  Transaction(1, "Cls_Stock.Generate_Stock_Record()", "");
  Transaction(2, "Cls_Sell_Order.Save()", "");
  EXPECT_EQ(committed(), 0);

  db::Connection trace(trace_params());
  db::Recordset rs = trace.open(
      "SELECT tran_action, tran_depth, tran_source, tran_memo, tran_user, tran_computer,"
      " tran_database FROM VOQ_Transactions ORDER BY tran_id");
  struct Row {
    int action, depth;
    const char* source;
  };
  // Rows of a rolled-back transaction stay: the trace is not part of it.
  const Row expected[] = {{0, 1, "Cls_Sell_Order.Save()"},
                          {0, 2, "Cls_Stock.Generate_Stock_Record()"},
                          {1, 1, "Cls_Stock.Generate_Stock_Record()"},
                          {2, 0, "Cls_Sell_Order.Save()"}};
  ASSERT_EQ(rs.RecordCount(), 4);
  for (const Row& r : expected) {
    EXPECT_EQ(rs.Fields("tran_action").Value().as_integer(), r.action);
    EXPECT_EQ(rs.Fields("tran_depth").Value().as_integer(), r.depth);
    EXPECT_EQ(rs.Fields("tran_source").Value().as_text(), r.source);
    EXPECT_EQ(rs.Fields("tran_user").Value().as_text(), "0000000001");
    EXPECT_EQ(rs.Fields("tran_computer").Value().as_text(), "ESTACAO-01");
    EXPECT_EQ(rs.Fields("tran_database").Value().as_text(), database_name());
    rs.MoveNext();
  }
  rs.MoveFirst();
  EXPECT_EQ(rs.Fields("tran_memo").Value().as_text(), memo);
}

TEST_F(TransactionTest, TraceLogOffWritesNothing) {
  Transaction(0, "Cls_Teste.Save()", "");
  insert(1);
  Transaction(1, "Cls_Teste.Save()", "");
  EXPECT_EQ(committed(), 1);
  EXPECT_EQ(conn()
                .open("SELECT count(*) FROM pg_database WHERE datname = $1",
                      {db::Value(trace_database())})
                .Fields(0)
                .Value()
                .as_integer(),
            0);
}

TEST_F(TransactionTest, UnwritableTraceLogNeverTouchesTheBusinessTransaction) {
  // A trace database whose table cannot take the rows: every trace write fails.
  conn().execute("CREATE DATABASE " + trace_database());
  {
    db::Connection trace(trace_params());
    trace.execute("CREATE TABLE VOQ_Transactions (something_else int NOT NULL)");
  }
  Session().TransactionTrace = true;
  Transaction(0, "Cls_Teste.Save()", "");
  insert(1);
  Transaction(0, "Cls_Teste.Inner()", "");
  insert(2);
  Transaction(1, "Cls_Teste.Inner()", "");
  Transaction(1, "Cls_Teste.Save()", "");
  EXPECT_EQ(committed(), 2);
  EXPECT_FALSE(InCriticalPoint());
}

TEST_F(TransactionTest, ScopeCommitsOnlyWhenToldAndRollsBackOnEveryOtherExit) {
  struct Case {
    const char* what;
    std::function<void()> body;
    long committed_after;
  };
  const Case cases[] = {
      {"committed",
       [&] {
         Marn_Generic::TransactionScope tx("Cls_Teste.Save()");
         insert(1);
         tx.commit();
       },
       1},
      {"early return without commit",
       [&] {
         Marn_Generic::TransactionScope tx("Cls_Teste.Save()");
         insert(1);
       },
       0},
      {"exception out of the block",
       [&] {
         try {
           Marn_Generic::TransactionScope tx("Cls_Teste.Save()");
           insert(1);
           throw std::runtime_error("falhou");
         } catch (const std::runtime_error&) {
         }
       },
       0},
      {"inner scopes committed, outer commits the lot",
       [&] {
         Marn_Generic::TransactionScope outer("Cls_Teste.Save()");
         insert(1);
         {
           Marn_Generic::TransactionScope inner("Cls_Teste.Inner()");
           insert(2);
           inner.commit();
         }
         EXPECT_EQ(committed(), 0);
         outer.commit();
       },
       2},
      {"explicit rollback, then the destructor leaves it alone",
       [&] {
         Marn_Generic::TransactionScope tx("Cls_Teste.Save()");
         insert(1);
         tx.rollback();
         EXPECT_FALSE(tx.active());
         insert(2);  // autocommit again
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute("DELETE FROM work");
    c.body();
    EXPECT_EQ(committed(), c.committed_after);
    EXPECT_EQ(global().transaction_depth(), 0);
    EXPECT_FALSE(InCriticalPoint());
  }
}

TEST_F(TransactionTest, ScopeWhoseLevelWasUndoneInsideRefusesToReportSuccess) {
  Marn_Generic::TransactionScope tx("Cls_Teste.Save()");
  insert(1);
  Transaction(2, "HandleError()", "");  // the error handler undid it inside the block
  insert(2);                            // autocommit, no business of the scope's
  EXPECT_THROW(tx.commit(), db::Error);
  EXPECT_EQ(committed(), 1);
  EXPECT_EQ(global().transaction_depth(), 0);
}

TEST_F(TransactionTest, InnerScopeLeftUncommittedFailsTheOuterOne) {
  for (bool handler_undid_it : {false, true}) {
    SCOPED_TRACE(handler_undid_it ? "the error handler undid the inner level"
                                  : "the inner scope unwound");
    Marn_Generic::TransactionScope outer("Cls_Teste.Save()");
    insert(1);
    try {
      Marn_Generic::TransactionScope inner("Cls_Teste.Inner()");
      insert(2);
      if (handler_undid_it) Transaction(2, "HandleError()", "");
      throw std::runtime_error("falhou");
    } catch (const std::runtime_error&) {
    }
    // An inner scope that commits after the undoing is told so too.
    {
      Marn_Generic::TransactionScope inner("Cls_Teste.Inner2()");
      EXPECT_THROW(inner.commit(), db::Error);
    }
    // The outer level is still the outer routine's, and it cannot save anything now.
    EXPECT_EQ(global().transaction_depth(), 1);
    EXPECT_THROW(insert(3), db::Error);
    EXPECT_THROW(outer.commit(), db::Error);
    EXPECT_EQ(committed(), 0);
    EXPECT_EQ(global().transaction_depth(), 0);
  }
}

// A store handed another workstation's connection brackets its work on that connection; the
// session's own connection handed the same way is the session's traced scope.
TEST_F(TransactionTest, ScopeOnAGivenConnectionBracketsThatOneAndOnlyTheSessionsIsTraced) {
  Session().TransactionTrace = true;
  db::Connection& other = conn();
  auto insert_other = [&](int id) {
    other.execute("INSERT INTO work VALUES ($1, 'y')", {db::Value(id)});
  };
  {
    Marn_Generic::TransactionScope tx(other, "Outra_Estacao.Save()");
    insert_other(1);
    EXPECT_EQ(other.transaction_depth(), 1);
    EXPECT_EQ(global().transaction_depth(), 0);
    EXPECT_FALSE(InCriticalPoint());
  }  // left uncommitted
  EXPECT_EQ(other.transaction_depth(), 0);
  EXPECT_EQ(committed(), 0);
  {
    Marn_Generic::TransactionScope tx(other, "Outra_Estacao.Save()");
    insert_other(2);
    tx.commit();
  }
  EXPECT_EQ(committed(), 1);
  {
    Marn_Generic::TransactionScope tx(global(), "Cls_Teste.Save()");
    EXPECT_TRUE(InCriticalPoint());
    insert(3);
    tx.commit();
  }
  EXPECT_EQ(committed(), 2);
  EXPECT_FALSE(InCriticalPoint());

  db::Connection trace(trace_params());
  db::Recordset rs = trace.open(
      "SELECT string_agg(tran_action || ':' || tran_source, ' ' ORDER BY tran_id)"
      " FROM VOQ_Transactions");
  EXPECT_EQ(rs.Fields(0).Value().as_text(), "0:Cls_Teste.Save() 1:Cls_Teste.Save()");
}

// Two workstations update the same two rows in opposite order; the session loses the deadlock
// and its whole unit of work runs again once the other has saved.
TEST_F(TransactionTest, UnitOfWorkThatLosesADeadlockRunsAgainWhole) {
  conn().execute("INSERT INTO work VALUES (1, 'a'), (2, 'b')");
  global().execute("SET deadlock_timeout = '50ms'");
  db::Connection other(params());
  other.execute("SET deadlock_timeout = '10s'");
  ui_test::TestHost host;
  int attempts = 0;
  std::future<void> second;
  bool saved = Marn_Generic::DoTransaction(
      [&] {
        ++attempts;
        global().execute("UPDATE work SET note = note || 'A' WHERE id = 1");
        if (attempts == 1) {
          other.begin_transaction();
          other.execute("UPDATE work SET note = note || 'B' WHERE id = 2");
          second = std::async(std::launch::async, [&] {
            other.execute("UPDATE work SET note = note || 'B' WHERE id = 1");
            other.commit();
          });
          std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        global().execute("UPDATE work SET note = note || 'A' WHERE id = 2");
      },
      "Cls_Teste.Save()");
  second.get();
  EXPECT_TRUE(saved);
  EXPECT_EQ(attempts, 2);
  db::Recordset rs = conn().open("SELECT note FROM work ORDER BY id");
  EXPECT_EQ(rs.Fields(0).Value().as_text(), "aBA");
  rs.MoveNext();
  EXPECT_EQ(rs.Fields(0).Value().as_text(), "bBA");
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_EQ(global().transaction_depth(), 0);
  EXPECT_FALSE(InCriticalPoint());
}

TEST_F(TransactionTest, UnitOfWorkThatStillFailsSavesNothingTellsTheUserAndGoesOn) {
  struct Case {
    const char* what;
    std::function<void()> fail;
    int attempts;
    const char* message_start;
  };
  const Case cases[] = {
      {"deadlock every time", [] { throw db::Error("40P01", "deadlock detected", ""); }, 4,
       "Outra estação de trabalho gravava os mesmos dados"},
      {"serialization failure every time",
       [] { throw db::Error("40001", "could not serialize access", ""); }, 4,
       "Outra estação de trabalho gravava os mesmos dados"},
      {"record held past the lock timeout",
       [] { throw db::Error("55P03", "canceling statement due to lock timeout", ""); }, 1,
       "O registro está em uso por outra estação de trabalho. Tente novamente em instantes."},
      {"duplicate key", [this] { insert(1); }, 1,
       "O sistema não pode aceitar dados duplicados nos seguintes campos:"},
      {"run-time error", [] { throw std::runtime_error("falhou"); }, 1, "Erro não catalogado!"},
      {"refusal in the program's own words",
       [] { throw vb::RuntimeError(5, "O cliente não está cadastrado."); }, 1,
       "O cliente não está cadastrado.\n\nNada foi gravado."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute("DELETE FROM work");
    ui_test::TestHost host;
    host.answer(ui::vbOK);
    int attempts = 0;
    bool saved = Marn_Generic::DoTransaction(
        [&] {
          ++attempts;
          insert(1);
          c.fail();
        },
        "Cls_Teste.Save()");
    EXPECT_FALSE(saved);
    EXPECT_EQ(attempts, c.attempts);
    EXPECT_EQ(committed(), 0);
    EXPECT_FALSE(host.ended());
    ASSERT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(host.dialogs()[0].text.rfind(c.message_start, 0), 0u) << host.dialogs()[0].text;
    EXPECT_EQ(global().transaction_depth(), 0);
    EXPECT_FALSE(InCriticalPoint());
    EXPECT_EQ(conn()
                  .open("SELECT count(*) FROM voq_ErrorLOG WHERE erlo_source = 'Cls_Teste.Save()'")
                  .Fields(0)
                  .Value()
                  .as_integer(),
              1);
    conn().execute("DELETE FROM voq_ErrorLOG");
  }
}

// The work trapped its own error, quietly as a non-critical handler inside a transaction
// does, and returned: the caller is still told that nothing was saved.
TEST_F(TransactionTest, UnitOfWorkWhoseErrorWasHandledInsideIsNotTakenAsSaved) {
  ui_test::TestHost host;
  host.answer(ui::vbOK);
  bool saved = Marn_Generic::DoTransaction(
      [&] {
        insert(1);
        try {
          insert(1);
        } catch (...) {
          Marn_Generic::HandleError(true, false, "Cls_Teste.Save()");
        }
        insert(2);  // autocommit would keep it
      },
      "Cls_Teste.Save()");
  EXPECT_FALSE(saved);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_NE(host.dialogs()[0].text.find("Nada foi gravado."), std::string::npos);
  EXPECT_EQ(committed(), 0);
  EXPECT_EQ(global().transaction_depth(), 0);
}

TEST_F(TransactionTest, UnitOfWorkInsideAnOuterTransactionLeavesItsErrorToTheOuterLevel) {
  ui_test::TestHost host;
  Marn_Generic::TransactionScope outer("Cls_Teste.Save()");
  insert(1);
  int attempts = 0;
  EXPECT_THROW(Marn_Generic::DoTransaction(
                   [&] {
                     ++attempts;
                     throw db::Error("40P01", "deadlock detected", "");
                   },
                   "Cls_Teste.Inner()"),
               db::Error);
  EXPECT_EQ(attempts, 1);
  EXPECT_TRUE(host.dialogs().empty());
  EXPECT_THROW(outer.commit(), db::Error);
  EXPECT_EQ(committed(), 0);
}

TEST_F(TransactionTest, SessionLockWaitComesFromItsSettingAndSurvivesAReconnection) {
  struct Case {
    const char* value;
    long seconds;
  };
  const Case cases[] = {{"3", 3}, {" 45 ", 45}, {"0", 20}, {"abc", 20}, {"", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    conn().execute(
        "UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'ERP_LOCK_TIMEOUT_SEGUNDOS'",
        {db::Value(c.value)});
    Marn_Generic::ResetTransactionState();
    EXPECT_EQ(global().lock_timeout(), std::chrono::seconds(c.seconds));
  }
  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = '3' WHERE sett_pkey = 'ERP_LOCK_TIMEOUT_SEGUNDOS'");
  Marn_Generic::ResetTransactionState();
  EXPECT_EQ(global().open("SHOW lock_timeout").Fields(0).Value().as_text(), "3s");
  conn().execute("SELECT pg_terminate_backend($1)", {db::Value(global().server_process_id())});
  EXPECT_EQ(global().open("SHOW lock_timeout").Fields(0).Value().as_text(), "3s");
}

TEST_F(TransactionTest, CriticalPointBelongsToTheSession) {
  Transaction(0, "Cls_Teste.Save()", "");
  ASSERT_TRUE(InCriticalPoint());
  auto connection = Session().release_connection();
  Session() = SessionContext{};
  Session().set_connection(std::make_unique<db::Connection>(params()));
  EXPECT_FALSE(InCriticalPoint());
  connection->rollback();
}

// Transaction control written as a statement never reaches the server: the save stays whole.
TEST_F(TransactionTest, StatementTextThatWouldEndTheTransactionIsRefused) {
  Marn_Generic::TransactionScope tx("Cls_Teste.Save()");
  insert(1);
  for (const char* text : {"COMMIT", "/* fim */ END", "SELECT 1; COMMIT"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Marn_Generic::ExecuteSQL(text), db::Error);
    EXPECT_EQ(committed(), 0);
    EXPECT_EQ(global().transaction_depth(), 1);
  }
  insert(2);
  tx.commit();
  EXPECT_EQ(committed(), 2);
}

// Whoever sent ROLLBACK meant the work undone: refused, it still leaves nothing to commit.
TEST_F(TransactionTest, RefusedRollbackTextLeavesTheTransactionRollbackOnly) {
  Marn_Generic::TransactionScope tx("Cls_Teste.Save()");
  insert(1);
  EXPECT_THROW(Marn_Generic::ExecuteSQL("ROLLBACK"), db::Error);
  EXPECT_EQ(global().transaction_depth(), 1);
  EXPECT_TRUE(global().rollback_only());
  EXPECT_THROW(tx.commit(), db::Error);
  EXPECT_EQ(committed(), 0);
}

TEST(TraceLogDatabaseName, NamedAfterTheCurrentDatabaseAsTheServerFoldsIt) {
  EXPECT_EQ(Marn_Generic::TraceLogDatabaseName("VoqMarn"), "voqmarn_trace_log");
  EXPECT_EQ(Marn_Generic::TraceLogDatabaseName("quenda_tavrel"), "quenda_tavrel_trace_log");
}

}  // namespace
