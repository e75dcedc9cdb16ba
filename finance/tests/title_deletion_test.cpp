// Deleting a title with its movements and every row that refers to it, in one transaction,
// and the check of whether it may be deleted.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "finance/tests/finance_test_fixture.h"

namespace finance::test {
namespace {

class TitleDeletionTest : public FinanceTest {};

TEST_F(TitleDeletionTest, APayableGoesWithItsMovementsBankMovementsAndRows) {
  const std::string key = title(1, "300");
  post(1, key, kSettle, "100", kBank);
  post(1, key, kSettle, "50", kBank);
  const std::string other = title(1, "10");
  post(1, other, kSettle, "5", kBank);
  for (const char* sql :
       {"INSERT INTO Pre_Account_ToPay (prap_topa_fkey, prap_close_date) VALUES ($1, GETDATE())",
        "INSERT INTO QIX_Bordero_Titulos (brti_topa_fkey) VALUES ($1)",
        "INSERT INTO Account_ToPay_Renegotiation (repa_old__topa_fkey) VALUES ($1)",
        "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_id, crmf_topa_fkey) VALUES ('F1', 'F1', $1)"})
    conn().execute(sql, {db::Value(key)});
  conn().execute(
      "INSERT INTO CRM_follow_Up_Extensao (crmxt_pkey, crmxt_crmf_id) VALUES ('X1', 'F1')");
  std::string error = "unchanged";
  ASSERT_TRUE(engine().Delete(key, 1, error));
  EXPECT_EQ(error, "unchanged");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay_Moviment"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToPay WHERE topa_pkey = $1", key), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 1);
  EXPECT_EQ(engine().GetSaldo(kBank, 3), money("-5"));
  EXPECT_EQ(count("SELECT count(*) FROM QIX_Bordero_Titulos") +
                count("SELECT count(*) FROM Account_ToPay_Renegotiation") +
                count("SELECT count(*) FROM CRM_Follow_Up") +
                count("SELECT count(*) FROM CRM_follow_Up_Extensao"),
            0);
  EXPECT_EQ(text("SELECT COALESCE(prap_topa_fkey, '<NULL>') || COALESCE(prap_close_date::text,"
                 " '<NULL>') FROM Pre_Account_ToPay"),
            "<NULL><NULL>");
}

TEST_F(TitleDeletionTest, ATitleWithoutMovementsIsDeletedToo) {
  conn().execute("INSERT INTO Account_ToReceive (tore_pkey) VALUES ('SEMMOV')");
  conn().execute(
      "INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey) VALUES"
      " ('SEMMOV')");
  std::string error;
  EXPECT_TRUE(engine().Delete("SEMMOV", 2, error));
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive") +
                count("SELECT count(*) FROM Account_ToReceive_Renegotiation"),
            0);
  EXPECT_FALSE(engine().Delete("SEMMOV", 2, error));
  EXPECT_THAT(error, ::testing::HasSubstr("não existe"));
}

TEST_F(TitleDeletionTest, AFailureHalfWayUndoesEverything) {
  const std::string key = title(2, "100");
  post(2, key, kSettle, "40", kBank);
  conn().execute(
      "CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION"
      " 'recusado pelo teste'; END $$;"
      "CREATE TRIGGER refuse BEFORE DELETE ON CNAB_File_Tore FOR EACH ROW EXECUTE FUNCTION"
      " refuse();"
      "INSERT INTO CNAB_File_Tore (cnft_tore_fkey) VALUES ('" +
      key + "')");
  std::string error;
  EXPECT_FALSE(engine().Delete(key, 2, error));
  EXPECT_FALSE(error.empty());
  Marn_Generic::ResetTransactionState();
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment"), 1);
  EXPECT_EQ(amount("SELECT tore_valu_liqu FROM Account_ToReceive"), money("60"));
}

TEST_F(TitleDeletionTest, MayBeDeletedOnlyInsideThePeriodAndAfterTheLockDates) {
  conn().execute("DELETE FROM Periodos_Permitidos");
  conn().execute(
      "INSERT INTO Periodos_Permitidos VALUES ('FINANCEIRO', '2026-03-01', '2026-03-31')");
  const std::string key = title(1, "100");
  post(1, key, kSettle, "10", kBank);  // bank movement of 10/03/2026
  struct Case {
    const char* printed;
    const char* movement;
    const char* lock;
    bool allowed;
    const char* reason;
  };
  const Case cases[] = {
      {"2026-03-05", "2026-03-10", nullptr, true, ""},
      {"2026-02-05", "2026-04-10", "2026-03-20", false, "A data de emissão"},
      {"2026-03-05", "2026-04-10", nullptr, false, "fora do Período"},
      {"2026-03-05", "2026-04-10", "2026-04-20", false, "periodo bloqueado"},
      {"2026-03-05", "2026-03-10", "2026-03-09", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    conn().execute("UPDATE Account_ToPay SET topa_prin_date = $1::timestamp", {c.printed});
    conn().execute("UPDATE Bank_Account_Moviment SET bamo_data_refe = $1::timestamp", {c.movement});
    conn().execute("UPDATE Bank_Account SET bacc_data_conciliacao = $1::timestamp",
                   {c.lock ? db::Value(c.lock) : db::Value::null()});
    std::string why = "";
    EXPECT_EQ(engine().Pode_Excluir(key, 1, why), c.allowed);
    EXPECT_THAT(why, ::testing::HasSubstr(c.reason));
  }
  std::string why;
  EXPECT_TRUE(engine().Pode_Excluir("NAOEXISTE", 1, why));
}

}  // namespace
}  // namespace finance::test
