#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "core/marn_generic_transaction.h"
#include "core/session_context.h"
#include "core/tests/session_test.h"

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
};

TEST_F(TransactionTest, DepthCounterOpensAndCommitsOnlyAtTheOutermostLevel) {
  struct Step {
    int action;
    int depth_after;
    long committed_after;  // rows the other workstation sees
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // Each case inserts one row right after its first step.
  const Case cases[] = {
      {"begin, commit", {{0, 1, 0}, {1, 0, 1}}},
      {"inner commit only counts", {{0, 1, 0}, {0, 2, 0}, {1, 1, 0}, {1, 0, 1}}},
      {"inner rollback ends everything", {{0, 1, 0}, {0, 2, 0}, {2, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
      {"commit and rollback at depth 0 do nothing", {{1, 0, 1}, {2, 0, 1}, {1, 0, 1}}},
      {"unknown actions change nothing", {{0, 1, 0}, {7, 1, 0}, {-1, 1, 0}, {1, 0, 1}}},
  };
  int id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute("DELETE FROM work");
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& s = c.steps[i];
      Transaction(s.action, "TransactionTest.Run()", "");
      if (i == 0) insert(++id);
      EXPECT_EQ(global().transaction_depth(), s.depth_after) << "step " << i;
      EXPECT_EQ(InCriticalPoint(), s.depth_after > 0) << "step " << i;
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

  db::ConnectionParams p = params();
  p.database = trace_database();
  db::Connection trace(p);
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
    db::ConnectionParams p = params();
    p.database = trace_database();
    db::Connection trace(p);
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

TEST(TraceLogDatabaseName, NamedAfterTheCurrentDatabaseAsTheServerFoldsIt) {
  EXPECT_EQ(Marn_Generic::TraceLogDatabaseName("VoqMarn"), "voqmarn_trace_log");
  EXPECT_EQ(Marn_Generic::TraceLogDatabaseName("quenda_tavrel"), "quenda_tavrel_trace_log");
}

}  // namespace
