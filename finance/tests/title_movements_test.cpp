// Posting and removing title movements: the factors on the title's values, the numbering, the
// refusals that write nothing, the batch and what hangs on a movement.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/testing/support.h"

namespace finance::test {
namespace {

using voq::test::error_of;

// Holds a title's amounts in the column order of both SELECTs in values(). The case table further
// down fills it by position too, so a reordered member would compare the wrong columns without a
// compile error.
struct Values {
  vb::Currency valu, liqu, paid, tax, disc;
};

class TitleMovementsTest : public FinanceTest {
 protected:
  // Reads the stored row rather than anything the engine keeps in memory. Nature 1 picks the
  // payable table and any other number falls to the receivable one. The first row is read without
  // a test for an empty result, so the key must belong to an existing title.
  Values values(int nature, const std::string& key) {
    const char* sql = nature == 1
                          ? "SELECT topa_valu, topa_valu_liqu, topa_paid_valu, topa_othe_tax__valu,"
                            " topa_disc_valu FROM Account_ToPay WHERE topa_pkey = $1"
                          : "SELECT tore_valu, tore_valu_liqu, tore_paid_valu, tore_othe_tax__valu,"
                            " tore_disc_valu FROM Account_ToReceive WHERE tore_pkey = $1";
    db::Recordset rs = conn().open(sql, {db::Value(key)});
    return {rs.Fields(0).Value().to_currency(), rs.Fields(1).Value().to_currency(),
            rs.Fields(2).Value().to_currency(), rs.Fields(3).Value().to_currency(),
            rs.Fields(4).Value().to_currency()};
  }
  // Looks at receivables only and includes the issue movement, so a title that was just issued
  // already counts 1.
  long long movements_of(const std::string& key) {
    return count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1", key);
  }
};

TEST_F(TitleMovementsTest, ANewReceivableIsNumberedAndValuedByItsIssueMovement) {
  const std::string first = title(2, "250");
  // The year comes from the fixture's clock, so the expected key follows whatever date the fixture
  // sets.
  const std::string year = std::to_string(clock_->now().year());
  // A five-character prefix, four digits of year and a six-digit counter make a key of 15
  // characters. Movement keys append their three-digit number to it, which the batch comparison
  // further down relies on.
  EXPECT_EQ(first, "EAMSP" + year + "000001");
  EXPECT_EQ(title(2, "10"), "EAMSP" + year + "000002");
  // Issuing writes movement 001 by itself. Its key is the title's key plus that number, and its
  // amount is the title's full value, 250.
  EXPECT_EQ(text("SELECT remo_sequ || '|' || remo_pkey || '|' || remo_valu::text FROM"
                 " Account_ToReceive_Moviment WHERE remo_tore_fkey = $1",
                 first),
            "001|" + first + "001|250.0000");
  const Values v = values(2, first);
  EXPECT_EQ(v.valu, money("250"));
  EXPECT_EQ(v.liqu, money("250"));
  EXPECT_EQ(v.paid, vb::Currency());
  // Movements go on numbering within the title.
  post(2, first, kSettle, "1");
  // max() compares text here, which gives the highest number because the numbers are padded with
  // zeros: "002" sorts after "001".
  EXPECT_EQ(text("SELECT max(remo_sequ) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1",
                 first),
            "002");
  // The key prefix follows the session's database. For "ABC" the test pins the letters as ACB, in
  // that order, after two zeros.
  Session().Database = "ABC";
  EXPECT_EQ(title(1, "5").substr(0, 5), "00ACB");
}

TEST_F(TitleMovementsTest, FactorsMoveTheTitlesValuesCutToCents) {
  struct Case {
    const char* code;
    const char* value;
    Values after;  // from a title issued for 250
  };
  // Settling 100 takes the net value from 250 to 150 and paid to 100; reversing does the opposite,
  // 350 and -100. Interest of 10.125 adds 10.12 to both the net value and the tax, the third
  // decimal being cut. A fine of 5 is recorded in the tax column but leaves the net value at 250.
  const Case cases[] = {
      {kSettle, "100", {money("250"), money("150"), money("100"), {}, {}}},
      {kReverse, "100", {money("250"), money("350"), money("-100"), {}, {}}},
      {kInterest, "10.125", {money("250"), money("260.12"), {}, money("10.12"), {}}},
      {kFine, "5", {money("250"), money("250"), {}, money("5"), {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Each case issues its own title, so the effects of one code cannot add up with those of the
    // one before.
    const std::string key = title(2, "250");
    const std::string m = post(2, key, c.code, c.value);
    const Values v = values(2, key);
    EXPECT_EQ(v.valu, c.after.valu);
    EXPECT_EQ(v.liqu, c.after.liqu);
    EXPECT_EQ(v.paid, c.after.paid);
    EXPECT_EQ(v.tax, c.after.tax);
    // The movement keeps the amount to three decimals.
    EXPECT_EQ(amount("SELECT remo_valu FROM Account_ToReceive_Moviment WHERE remo_pkey = $1", m),
              engine::cut(money(c.value), 3));
  }
}

TEST_F(TitleMovementsTest, SettlingAndRemovingWithABankMovementRestoresTitleBankAndCheques) {
  const std::string key = title(2, "250");
  cheque("CH1", "60");
  cheque("CH2", "40");
  Cls_FinanceMoviment fm = engine();
  BankMovement b;
  b.sBacc_Fkey = kBank;
  b.sDataBase = vb::DateTime::from_parts(2026, 3, 10);
  b.cValor = money("100");
  // The cheques add up to the bank amount, 60 + 40 = 100, and the title is settled by the same
  // 100.
  b.cheques = {{"CH1", false}, {"CH2", false}};
  TitleMovement m;
  m.MovimentType = 2;
  m.FinanceCode = kSettle;
  m.AccountPkey = key;
  m.Value = money("100");
  // The bank movement goes first because it fills in BankMovimentPkey, which the title movement
  // then carries. Posted the other way round, the title movement would have no key linking it to
  // the bank when it is removed.
  ASSERT_TRUE(fm.Add_Bank_Moviment(b, m.BankMovimentPkey));
  ASSERT_TRUE(fm.Add_Account_Moviment(m));
  EXPECT_EQ(values(2, key).liqu, money("150"));
  EXPECT_EQ(values(2, key).paid, money("100"));
  EXPECT_EQ(fm.GetSaldo(kBank, 3), money("100"));
  EXPECT_EQ(text("SELECT string_agg(chec_stat, ',' ORDER BY chec_pkey) FROM Checks"), "DP,DP");

  // The issue movement took 001, so the settlement is 002.
  const std::string movement = key + "002";
  // One call has to undo the whole chain: the title's values, the bank movement, its cheque links,
  // the cheques' status and the bank balance. The checks below take these in turn.
  ASSERT_TRUE(fm.Remove_Account_Moviment(movement, 2));
  EXPECT_EQ(values(2, key).liqu, money("250"));
  EXPECT_EQ(values(2, key).paid, vb::Currency());
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment_Checks"), 0);
  EXPECT_EQ(text("SELECT string_agg(chec_stat, ',' ORDER BY chec_pkey) FROM Checks"), "AD,AD");
  EXPECT_EQ(fm.GetSaldo(kBank, 3), vb::Currency());
  // Removing a movement that is already gone returns false instead of raising an error.
  EXPECT_FALSE(fm.Remove_Account_Moviment(movement, 2));
}

TEST_F(TitleMovementsTest, BadCodesTitlesAndNaturesRaiseBeforeAnythingIsWritten) {
  const std::string key = title(1, "100");
  struct Case {
    int nature;
    const char* code;
    std::string title;
    long number;
  };
  // An unknown code and an unknown title raise the same error number; a nature that is neither 1
  // nor 2 raises 800. The title itself is valid in the first and last case, so one thing is wrong
  // at a time.
  const Case cases[] = {
      {1, "019999", key, vb::kInvalidProcedureCall},
      {1, kSettle, "NAOEXISTE", vb::kInvalidProcedureCall},
      {3, kSettle, key, 800},
  };
  Cls_FinanceMoviment fm = engine();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    // Inside the caller's transaction, which stays usable after the refusal.
    Marn_Generic::TransactionScope tx("caller");
    TitleMovement m;
    m.MovimentType = c.nature;
    m.FinanceCode = c.code;
    m.AccountPkey = c.title;
    m.Value = money("10");
    EXPECT_EQ(error_of([&] { fm.Add_Account_Moviment(m, false); }), c.number);
    // The transaction is committed, not rolled back, so a row written before the refusal would
    // survive and show up in the count below.
    tx.commit();
    // The one row is the issue movement of the title created at the top. The count needs no filter
    // because this test issues a single payable.
    EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Moviment"), 1);
    EXPECT_EQ(values(1, key).liqu, money("100"));
  }
}

TEST_F(TitleMovementsTest, ACommissionSimulationLeavesTheTitleAlone) {
  const std::string key = title(2, "100");
  TitleMovement m;
  m.MovimentType = 2;
  m.FinanceCode = kSettle;
  m.AccountPkey = key;
  m.Value = money("40");
  // With this flag the movement row is still written, marked as a simulation, but the title's net
  // value stays at 100 instead of falling to 60.
  m.bSimulacao_Comissao = true;
  // The engine writes back into the movement it is given: DateOperation, left at its default here,
  // holds a real date after the call.
  ASSERT_TRUE(engine().Add_Account_Moviment(m));
  EXPECT_EQ(values(2, key).liqu, money("100"));
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE"
                  " remo_simulacao_comissao = 1"),
            1);
  // The sentinel date became the server's moment.
  EXPECT_NE(m.DateOperation.year(), 1900);
}

TEST_F(TitleMovementsTest, RemovingAMemberOfABatchRemovesTheBatchOnThatTitleOnly) {
  const std::string a = title(2, "300");
  const std::string b = title(2, "300");
  // The last argument is the batch number. Title a gets 10 and 20 in batch 7 and 30 in batch 8,
  // while title b gets 40 in batch 7, so both another batch on the same title and the same batch
  // on another title are there to be spared.
  const std::string first = post(2, a, kSettle, "10", kBank, 7);
  post(2, a, kSettle, "20", kBank, 7);
  post(2, a, kSettle, "30", {}, 8);
  post(2, b, kSettle, "40", {}, 7);
  // This row refers to the movement about to be removed and has to go with it.
  conn().execute("INSERT INTO Account_Comission (acom_remo_fkey) VALUES ($1)", {first});
  ASSERT_TRUE(engine().Remove_Account_Moviment(first, 2));
  // The 10 and the 20 come back and the 30 of batch 8 stays settled: 300 - 30 = 270. Title b keeps
  // its 40, hence 260.
  EXPECT_EQ(values(2, a).liqu, money("270"));
  EXPECT_EQ(values(2, b).liqu, money("260"));
  EXPECT_EQ(count("SELECT count(*) FROM Account_Comission"), 0);
  // Both movements posted against the bank were in the removed batch, so no bank row may remain.
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 0);
}

TEST_F(TitleMovementsTest, ABatchRemovalIsAllOrNothing) {
  const std::string a = title(2, "300");
  const std::string first = post(2, a, kSettle, "10", {}, 7);
  const std::string second = post(2, a, kSettle, "20", {}, 7);
  // The second member cannot go: a row still refers to it.
  conn().execute(
      "CREATE TABLE pin (k citext REFERENCES Account_ToReceive_Moviment (remo_pkey));"
      "INSERT INTO pin VALUES ('" +
      second + "')");
  // The foreign key makes the database refuse to delete the second member, and the error must
  // reach the caller rather than be swallowed.
  EXPECT_FALSE(error_of([&] { engine().Remove_Account_Moviment(first, 2); }).nothing());
  // The failed removal ended in an error, so the transaction state is reset before the test reads
  // the tables again.
  Marn_Generic::ResetTransactionState();
  // The issue movement and both batch members are still there. A removal that kept its first
  // deletion would leave two rows and a net value of 280 instead of 270.
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1", a),
            3);
  EXPECT_EQ(values(2, a).liqu, money("270"));
}

TEST_F(TitleMovementsTest, RemovingACreditMovementGivesTheAmountBackToAZeroIssue) {
  Cls_FinanceMoviment fm = engine();
  // Only the issue code is set before Add, and no value is given, so the title is issued for zero.
  fm.Account_ToPay.Mofi_Fkey = kIssue;
  std::string key;
  ASSERT_TRUE(fm.Account_ToPay.Add(true, key));  // issued for 0, paid by credit later
  const std::string m = post(1, key, kCredit, "80", {}, 3);
  // Removing the credit does not take the title back to zero. Its 80 is moved onto the issue
  // movement, 001, and the title then stands at a net value of 80.
  ASSERT_TRUE(fm.Remove_Account_Moviment(m, 1));
  EXPECT_EQ(
      amount("SELECT pamo_valu FROM Account_ToPay_Moviment WHERE pamo_pkey = $1", key + "001"),
      money("80"));
  EXPECT_EQ(values(1, key).liqu, money("80"));
}

// A batch writes what the same movements posted one by one write: numbers after the title's,
// the same title twice, every column of the rows and the titles' values, on both natures.
TEST_F(TitleMovementsTest, ABatchPostsWhatTheSameMovementsPostedOneByOnePost) {
  struct Step {
    int title;
    const char* code;
    const char* value;
    long lote;
  };
  // The titles alternate, so the batch must keep a separate running number for each: title 0 gets
  // 002 to 004 and title 1 gets 002 and 003. The amount 10.3333 has more decimals than the
  // movement keeps, and 0.01 is the smallest cent.
  const Step steps[] = {{0, kSettle, "40", 0},
                        {1, kInterest, "10.125", 7},
                        {0, kFine, "5", 0},
                        {0, kReverse, "10.3333", 0},
                        {1, kSettle, "0.01", 7}};
  for (int nature : {1, 2}) {
    SCOPED_TRACE(nature);
    // Two pairs of titles with equal values, so that the way of posting is the one difference
    // between them.
    const std::string single[] = {title(nature, "250"), title(nature, "100")};
    const std::string batched[] = {title(nature, "250"), title(nature, "100")};
    const vb::DateTime day = vb::DateTime::from_parts(2026, 3, 12);
    std::vector<TitleMovement> batch;
    for (const Step& s : steps) {
      TitleMovement m;
      m.MovimentType = nature;
      m.FinanceCode = s.code;
      m.Value = money(s.value);
      m.Memo = "MEMO";
      m.lLote = s.lote;
      if (s.lote == 0) m.DateOperation = day;
      m.AccountPkey = single[s.title];
      ASSERT_TRUE(engine().Add_Account_Moviment(m));
      m.AccountPkey = batched[s.title];
      // The single posting above may have replaced the 1900 sentinel with the server's moment. It
      // is set again so that the batch has to ask for the time itself.
      m.DateOperation = s.lote == 0 ? day : vb::DateTime::from_parts(1900, 1, 1);
      batch.push_back(m);
    }
    // 99 is neither an index of the batch nor its size, so the check below proves that the engine
    // wrote the value. On success it equals the size, 5, meaning that no movement failed.
    std::size_t failed = 99;
    ASSERT_TRUE(engine().Add_Account_Moviments(batch, &failed));
    EXPECT_EQ(failed, batch.size());
    // The server's moment comes back for the movements that asked for it.
    EXPECT_NE(batch[1].DateOperation.year(), 1900);
    // Flattens a title and its movements into one string. substr from 16 drops the 15-character
    // title key, which differs between the pairs, and leaves the number. The date is compared only
    // where the batch column is null, as the others carry the server's time and may differ.
    const std::string rows =
        nature == 1
            ? "SELECT string_agg(concat_ws('|', substr(pamo_pkey, 16), pamo_sequ, pamo_mofi_fkey,"
              " pamo_mofi_desc, pamo_valu, pamo_memo, CASE WHEN pamo_lote IS NULL THEN"
              " pamo_movi_date::text END, pamo_lote, pamo_bamo_fkey, pamo_brti_id), ' ' ORDER BY"
              " pamo_pkey) || ' / ' || (SELECT concat_ws('|', topa_valu, topa_valu_liqu,"
              " topa_othe_tax__valu, topa_disc_valu, topa_paid_valu) FROM Account_ToPay WHERE"
              " topa_pkey = $1) FROM Account_ToPay_Moviment WHERE pamo_topa_fkey = $1"
            : "SELECT string_agg(concat_ws('|', substr(remo_pkey, 16), remo_sequ, remo_mofi_fkey,"
              " remo_mofi_desc, remo_valu, remo_memo, CASE WHEN remo_lote IS NULL THEN"
              " remo_movi_date::text END, remo_lote, remo_bamo_fkey, remo_simulacao_comissao), ' '"
              " ORDER BY remo_pkey) || ' / ' || (SELECT concat_ws('|', tore_valu, tore_valu_liqu,"
              " tore_othe_tax__valu, tore_disc_valu, tore_paid_valu) FROM Account_ToReceive WHERE"
              " tore_pkey = $1) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1";
    for (int t = 0; t < 2; ++t) {
      SCOPED_TRACE(t);
      EXPECT_EQ(text(rows, batched[t]), text(rows, single[t]));
    }
  }
}

// A batch with a movement that cannot be posted names it and writes nothing, also inside the
// caller's transaction, which goes on.
TEST_F(TitleMovementsTest, ABatchWithAMovementThatCannotBePostedWritesNothing) {
  const std::string key = title(2, "100");
  const struct {
    const char* what;
    const char* code;
    std::string title;
    const char* message;
  } cases[] = {
      {"code", "999999", key,
       "O código financeiro \"999999\" não está cadastrado: o movimento não foi lançado."},
      {"title", kSettle, "NAOEXISTE",
       "O título \"NAOEXISTE\" não existe: o movimento não foi"
       " lançado."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The bad movement sits between two good ones, so the test also covers undoing or holding back
    // the one before it.
    std::vector<TitleMovement> batch(3);
    for (TitleMovement& m : batch) {
      m.MovimentType = 2;
      m.FinanceCode = kSettle;
      m.AccountPkey = key;
      m.Value = money("1");
    }
    batch[1].FinanceCode = c.code;
    batch[1].AccountPkey = c.title;
    std::size_t failed = 99;
    Marn_Generic::TransactionScope tx("test");
    EXPECT_EQ(error_of([&] { engine().Add_Account_Moviments(batch, &failed); }).description(),
              c.message);
    // The position is counted from zero: 1 is the second movement.
    EXPECT_EQ(failed, 1u);
    // Counted before the commit, so the batch itself must have left nothing behind, without help
    // from a rollback by the caller.
    EXPECT_EQ(movements_of(key), 1);
    tx.commit();
    EXPECT_EQ(values(2, key).liqu, money("100"));
  }
}

TEST_F(TitleMovementsTest, TwoWorkstationsPostingOnOneTitleTakeTheirOwnNumbers) {
  const std::string key = title(2, "1000");
  run_on_workstations(4, [&](int, db::Connection& c) {
    for (int i = 0; i < 5; ++i) {
      // Each workstation builds its engine on its own connection, so the numbering has to be
      // settled in the database and not in shared memory.
      Cls_FinanceMoviment fm(c);
      TitleMovement m;
      m.MovimentType = 2;
      m.FinanceCode = kSettle;
      m.AccountPkey = key;
      m.Value = money("1");
      fm.Add_Account_Moviment(m);
    }
  });
  // Four workstations post five movements each, and the issue makes 21. A number taken twice would
  // lower the distinct count, and a lost update would leave the net value above 1000 - 20 = 980.
  EXPECT_EQ(count("SELECT count(DISTINCT remo_sequ) FROM Account_ToReceive_Moviment"), 21);
  EXPECT_EQ(values(2, key).liqu, money("980"));
}

}  // namespace
}  // namespace finance::test
