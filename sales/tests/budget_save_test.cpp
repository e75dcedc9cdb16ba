// Saving a budget through its business object: numbering per branch past stored and reserved
// numbers, approval by setting, the default position and its first follow-up row, items
// updated in place on a re-save, inactive products, revisions, installments, the delivery
// address, refusals and rollback; and the operations on a stored budget.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/numbering/marn_generic_codes.h"
#include "core/numbering/numbering.h"
#include "platform/testing/clock_pin.h"
#include "sales/tests/budget_fixture.h"

namespace sales::test {
namespace {

class BudgetSaveTest : public BudgetTest {};

TEST_F(BudgetSaveTest, NewBudgetsTakeTheBranchNumberPastStoredAndReservedOnes) {
  conn().execute(
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb) VALUES"
      " ('B1', '01', '001', '0000000041'), ('B2', '01', '001', '12A'),"
      " ('B3', '01', '002', '0000000900')");
  // Another workstation holds the next number while it edits a budget of its own.
  Marn_Generic::CodeHolder other{&conn(), "0000000002", "ESTACAO2", "01", "001"};
  ASSERT_TRUE(Marn_Generic::try_reserve_code("Sell_Order_Budget", "0000000042", other));

  Cls_Sell_Order_Budget first = budget({{"P1"}});
  ASSERT_TRUE(first.Save());
  EXPECT_EQ(first.Docu_numb, "0000000043");
  // A number typed by the user is kept when free, and replaced when another budget has it.
  Cls_Sell_Order_Budget typed = budget({{"P1"}});
  typed.Docu_numb = "ORC-7";
  ASSERT_TRUE(typed.Save());
  Cls_Sell_Order_Budget taken = budget({{"P1"}});
  taken.Docu_numb = "0000000041";
  ASSERT_TRUE(taken.Save());
  Cls_Sell_Order_Budget elsewhere = budget({{"P1"}});
  elsewhere.Filial = "003";
  ASSERT_TRUE(elsewhere.Save());

  EXPECT_EQ(scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                   {db::Value(typed.Pkey)}),
            "ORC-7");
  EXPECT_EQ(taken.Docu_numb, "0000000044");
  EXPECT_EQ(elsewhere.Docu_numb, "0000000001");
  // The saved numbers hold no reservation any more; the other workstation's stays.
  EXPECT_EQ(scalar("SELECT string_agg(coda_code::text, ',' ORDER BY coda_code) FROM"
                   " VOQ_CodeAllocation WHERE coda_tabl = 'Sell_Order_Budget'"),
            "0000000042");
}

TEST_F(BudgetSaveTest, TwoWorkstationsSavingAtOnceNeverShareANumber) {
  const std::string key = saved({{"P1"}});
  conn().begin_transaction();
  // The first workstation holds the branch's numbering lock inside its saving transaction.
  core::lock_numbering(conn(), "Sell_Order_Budget/001");
  conn().execute(
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb) VALUES"
      " ('OTHER', '01', '001', '0000000002')");
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    conn().commit();
  });
  Cls_Sell_Order_Budget second = budget({{"P1"}});
  const bool ok = second.Save();
  release.join();
  ASSERT_TRUE(ok);
  EXPECT_EQ(second.Docu_numb, "0000000003");
  EXPECT_NE(key, second.Pkey);
}

struct ApprovalCase {
  const char* setting;  // nullptr: no row
  const char* approved;
};

class BudgetApprovalTest : public BudgetTest, public ::testing::WithParamInterface<ApprovalCase> {};

TEST_P(BudgetApprovalTest, EverySaveSetsTheApprovalFromTheSetting) {
  const std::string key = saved({{"P1"}});
  conn().execute("UPDATE Sell_Order_Budget SET sebu_aprovado = 1 WHERE sebu_pkey = $1",
                 {db::Value(key)});
  if (GetParam().setting != nullptr) setting("ERP_SEBU_AUTO_APROV", GetParam().setting);
  Cls_Sell_Order_Budget again = budget({{"P1"}});
  again.Pkey = key;
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(
      scalar("SELECT sebu_aprovado FROM Sell_Order_Budget WHERE sebu_pkey = $1", {db::Value(key)}),
      GetParam().approved);
}

INSTANTIATE_TEST_SUITE_P(Settings, BudgetApprovalTest,
                         ::testing::Values(ApprovalCase{nullptr, "1"}, ApprovalCase{"0", "0"},
                                           ApprovalCase{" 0 ", "0"}, ApprovalCase{"1", "1"},
                                           ApprovalCase{"N", "1"}));

TEST_F(BudgetSaveTest, ANewBudgetStartsInTheDefaultPositionWithItsFirstFollowUp) {
  voq::test::ClockPin pin(vb::DateTime::from_parts(2024, 5, 10, 9, 30, 0),
                          {&Session().Connection()});
  const std::string key = saved({{"P1"}});
  EXPECT_EQ(
      scalar("SELECT sebu_bupo_fkey FROM Sell_Order_Budget WHERE sebu_pkey = $1", {db::Value(key)}),
      "01001");
  EXPECT_EQ(
      scalar("SELECT count(*) || '|' || COALESCE(max(sbpo_bupo_orig_fkey), '<null>') || '|'"
             " || max(sbpo_bupo_dest_fkey) || '|' || to_char(max(sbpo_data_proxima_acao),"
             " 'YYYY-MM-DD HH24:MI') FROM Sell_Order_Budget_History WHERE sbpo_sebu_fkey = $1",
             {db::Value(key)}),
      "1|<null>|01001|2024-05-15 09:30");
  // An update keeps the position and writes no further row.
  Cls_Sell_Order_Budget again = budget({{"P1"}});
  again.Pkey = key;
  ASSERT_TRUE(again.Save());
  EXPECT_EQ(count("Sell_Order_Budget_History"), 1);
  // Without next-action days there is a position but no follow-up row.
  conn().execute("UPDATE Budget_Position SET bupo_proxima_acao_dias = 0");
  saved({{"P1"}});
  EXPECT_EQ(count("Sell_Order_Budget_History"), 1);
}

TEST_F(BudgetSaveTest, AReSaveUpdatesStoredItemsAndKeepsTheirConvertedQuantity) {
  Cls_Sell_Order_Budget b = budget({{"P1", 5}, {"P2", 2}});
  ASSERT_TRUE(b.Save());
  const std::vector<std::string> keys = item_keys(b.Pkey);
  ASSERT_EQ(keys.size(), 2u);
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_qty_converted = 1 WHERE sebi_pkey = $1",
                 {db::Value(keys[0])});

  // The same object saved again: the first line changed, the second removed, a new one added.
  b.lines[0].Qty = 7;
  b.lines.erase(b.lines.begin() + 1);
  Cls_Sell_Order_Budget_Item added = item({"P3", 4});
  added.Orde = 2;
  b.AddItem(added);
  ASSERT_TRUE(b.Save());

  EXPECT_EQ(scalar("SELECT string_agg(sebi_prod_fkey || ':' || trim_scale(sebi_qty)::text || ':' ||"
                   " trim_scale(sebi_qty_converted)::text, ',' ORDER BY sebi_orde) FROM"
                   " Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1",
                   {db::Value(b.Pkey)}),
            "P1:7:1,P3:4:0");
  EXPECT_EQ(item_keys(b.Pkey).front(), keys[0]);
  // Saved a third time unchanged, nothing is inserted again.
  ASSERT_TRUE(b.Save());
  EXPECT_EQ(count("Sell_Order_Budget_Iten"), 2);
}

TEST_F(BudgetSaveTest, AnInactiveProductRefusesTheSaveUnlessTheSettingLetsItThrough) {
  product("P9", "0", "4");
  Cls_Sell_Order_Budget refused = budget({{"P1"}, {"P9"}});
  host.answer(ui::vbOK);
  EXPECT_FALSE(refused.Save());
  EXPECT_EQ(host.dialogs().back().title, "Operação Cancelada");
  EXPECT_EQ(count("Sell_Order_Budget"), 0);
  EXPECT_EQ(count("Sell_Order_Budget_Iten"), 0);

  setting("SEBU_IGNORAR_INATIVOS", "1");
  Cls_Sell_Order_Budget warned = budget({{"P1"}, {"P9"}});
  host.answer(ui::vbOK);
  ASSERT_TRUE(warned.Save());
  EXPECT_EQ(host.dialogs().back().text.rfind("ATENÇÃO! O item P9", 0), 0u);
  EXPECT_EQ(count("Sell_Order_Budget_Iten"), 2);
}

TEST_F(BudgetSaveTest, ABudgetWithoutCustomerIsRefused) {
  Cls_Sell_Order_Budget b = budget({{"P1"}}, "");
  host.answer("Nenhum cliente selecionado!", ui::vbOK);
  EXPECT_FALSE(b.Save());
  EXPECT_EQ(count("Sell_Order_Budget"), 0);
}

TEST_F(BudgetSaveTest, AFailingStatementRollsTheWholeSaveBack) {
  conn().execute_script(
      "CREATE FUNCTION refuse_installment() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'parcela recusada'; END $$;"
      "CREATE TRIGGER refuse_installment BEFORE INSERT ON Sell_Order_Budget_ToReceive"
      " FOR EACH ROW EXECUTE FUNCTION refuse_installment();");
  Cls_Sell_Order_Budget b = budget({{"P1"}});
  Cls_Sell_Account a;
  a.Sequ = 1;
  a.Perc = 100;
  b.AddAccount(a);
  EXPECT_ANY_THROW(b.Save());
  EXPECT_TRUE(b.Pkey.empty());
  EXPECT_EQ(count("Sell_Order_Budget"), 0);
  EXPECT_EQ(count("Sell_Order_Budget_Iten"), 0);
  EXPECT_EQ(count("Sell_Order_Budget_History"), 0);
}

TEST_F(BudgetSaveTest, InstallmentsTakeTheirShareOfTheTotalWithTheSurcharge) {
  Cls_Sell_Order_Budget b = budget({{"P1"}});
  Cls_Sell_Account a;
  a.Sequ = 3;
  a.Perc = 50;
  a.Perc_Acres = 10;
  a.ToDate = vb::DateTime::from_parts(2024, 4, 5);
  b.AddAccount(a);
  Cls_Sell_Account c;
  c.Sequ = 4;
  c.Perc = 33.3333;
  c.Devedor_Cust_Pkey = "C2";
  b.AddAccount(c);
  ASSERT_TRUE(b.Save());
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(setb_valu)::text || ':' ||"
                   " COALESCE(setb_cust_fkey, '-'), ',' ORDER BY setb_sequ) FROM"
                   " Sell_Order_Budget_ToReceive"),
            "550:-,333.333:C2");
}

TEST_F(BudgetSaveTest, TheDeliveryAddressIsCompletedFromTheCustomer) {
  Cls_Sell_Order_Budget b = budget({{"P1"}});
  b.Cust_deli_city = "Jundiaí";
  ASSERT_TRUE(b.Save());
  EXPECT_EQ(scalar("SELECT sebu_cust_deli_adrr || '|' || sebu_cust_deli_numb || '|' ||"
                   " sebu_cust_deli_comp || '|' || sebu_cust_deli_city FROM Sell_Order_Budget"),
            "Rua A|10||Jundiaí");
  EXPECT_EQ(b.Cust_deli_comp, "");
}

TEST_F(BudgetSaveTest, ARevisionNeedsItsNumberAndTakesOverTheHistory) {
  Cls_Sell_Order_Budget b = budget({{"P1"}, {"P2"}});
  ASSERT_TRUE(b.Save());
  const std::string old_key = b.Pkey;

  Cls_Sell_Order_Budget_Rev no_number;
  EXPECT_ANY_THROW(b.Save({}, &no_number));
  EXPECT_EQ(count("Sell_Order_Budget"), 1);

  Cls_Sell_Order_Budget_Rev rev;
  rev.Docu_Number_To_Force = b.Docu_numb + "-R1";
  ASSERT_TRUE(b.Save({}, &rev));
  EXPECT_EQ(rev.Pkey_Revised, b.Pkey);
  EXPECT_NE(b.Pkey, old_key);
  EXPECT_EQ(scalar("SELECT sebu_docu_numb || '|' || sebu_revisao_anterior || '|' ||"
                   " sebu_bupo_fkey FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                   {db::Value(b.Pkey)}),
            "0000000001-R1|" + old_key + "|01001");
  EXPECT_EQ(scalar("SELECT sebu_revisao_proxima || '|' || sebu_bupo_fkey FROM Sell_Order_Budget"
                   " WHERE sebu_pkey = $1",
                   {db::Value(old_key)}),
            b.Pkey + "|01004");
  // The old budget's rows stay; the revision has its own.
  EXPECT_EQ(item_keys(old_key).size(), 2u);
  EXPECT_EQ(item_keys(b.Pkey).size(), 2u);
  EXPECT_EQ(scalar("SELECT string_agg(sbpo_memo, ',' ORDER BY sbpo_regi_date, sbpo_memo) FROM"
                   " Sell_Order_Budget_History WHERE sbpo_sebu_fkey = $1",
                   {db::Value(b.Pkey)}),
            ",SISTEMA: ORÇAMENTO REVISADO");
}

TEST_F(BudgetSaveTest, CustomerAndBranchChangesNeedTheRelease) {
  const std::string key = saved({{"P1"}});
  Cls_Sell_Order_Budget ops;
  pending.authorise = false;
  host.answer(ui::vbOK);
  host.answer(ui::vbOK);
  EXPECT_FALSE(ops.Alterar_Cliente(key, "C2"));
  EXPECT_FALSE(ops.Alterar_Filial(key, "002"));
  EXPECT_EQ(pending.texts, (std::vector<std::string>{"Alteração de cliente requer autorização.",
                                                     "Alteração de filial requer autorização."}));
  EXPECT_EQ(scalar("SELECT sebu_cust_fkey || '|' || sebu_site FROM Sell_Order_Budget"), "C1|001");

  pending.authorise = true;
  conn().execute(
      "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_inativo, seri_filial) VALUES"
      " ('7', 'SETE', 0, '002'), ('8', 'OITO', 1, '')");
  conn().execute("UPDATE Fiscal_Series SET seri_filial = '001' WHERE seri_pkey = '1'");
  EXPECT_TRUE(ops.Alterar_Cliente(key, "C2"));
  EXPECT_TRUE(ops.Alterar_Filial(key, "002"));
  EXPECT_EQ(scalar("SELECT sebu_cust_fkey || '|' || sebu_site || '|' || sebu_seri || '|' ||"
                   " sebu_docu_numb FROM Sell_Order_Budget"),
            "C2|002|7|0000000001");
}

TEST_F(BudgetSaveTest, APositionTheUserMayNotUseIsRefused) {
  const std::string key = saved({{"P1"}});
  conn().execute(
      "UPDATE Budget_Position SET bupo_bloquear_uso_manual = 1 WHERE bupo_pkey = '01002'");
  Cls_Sell_Order_Budget ops;
  host.answer(ui::vbOK);
  EXPECT_EQ(ops.AddPosition(key, {.position = "01002", .memo = "fechou"}), "");
  EXPECT_NE(ops.AddPosition(key, {.position = "01003", .memo = "em parte"}), "");
  EXPECT_EQ(scalar("SELECT sebu_bupo_fkey FROM Sell_Order_Budget"), "01003");
  EXPECT_EQ(scalar("SELECT sbpo_bupo_orig_fkey || '>' || sbpo_bupo_dest_fkey || ':' || sbpo_memo"
                   " FROM Sell_Order_Budget_History WHERE sbpo_memo <> ''"),
            "01001>01003:em parte");
}

struct FiscalCase {
  std::vector<std::pair<int, const char*>> items;  // item number, classification
  const char* expected;
};

class BudgetFiscalSummaryTest : public BudgetTest,
                                public ::testing::WithParamInterface<FiscalCase> {};

TEST_P(BudgetFiscalSummaryTest, GroupsTheItemsByClassification) {
  conn().execute(
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site) VALUES ('B1', '01', '001')");
  for (const auto& [orde, ncm] : GetParam().items) {
    const std::string p = "F" + std::to_string(orde);
    product(p);
    conn().execute("UPDATE Product SET prod_fisc_clas = NULLIF($2, '') WHERE prod_pkey = $1",
                   {db::Value(p), db::Value(ncm)});
    conn().execute(
        "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_prod_fkey, sebi_orde)"
        " VALUES ($1, 'B1', $1, $2)",
        {db::Value(p), db::Value(orde)});
  }
  EXPECT_EQ(Cls_Sell_Order_Budget().Get_Class_Fiscal_Resume("B1"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BudgetFiscalSummaryTest,
    ::testing::Values(FiscalCase{{{1, "8471.30.19"}, {2, "8471.30.19"}, {3, "8517.62.55"}},
                                 "8471.30.19 Itens 1,2 - 8517.62.55 Item 3"},
                      FiscalCase{{{1, "A"}, {2, "B"}, {3, "C"}, {4, "C"}},
                                 "A Item 1 - B Item 2 - C Itens 3,4"},
                      FiscalCase{{{1, "8471"}, {2, "8471"}}, "8471"},
                      FiscalCase{{{1, ""}, {2, " "}, {3, "8471.30.19"}}, "1,2 - 8471.30.19"},
                      FiscalCase{{}, ""}));

}  // namespace
}  // namespace sales::test
