// The points statement: a beneficiary found by its short code, the entries from a start date
// with both balances, manual credits and debits added and removed with their checks and rights,
// entries invoices earned kept, and what the printed statement is given.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "platform/vb/dates.h"
#include "registers/screens/points/frmPontuacao_Extrato.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

using registers::frmPontuacao_Extrato;

// Each test drives the real form against seeded rows: choose loads a beneficiary, lines and
// line_of read the list back, and grant changes the user's rights while the form stays open.
// Dialog answers are queued on host before the click that raises the dialog. The seed leaves three
// entries in the table, and the tests count from there.
class PointsStatementTest : public finance_register_test::FinanceRegisterTest {
 protected:
  void SetUp() override {
    FinanceRegisterTest::SetUp();
    // Beneficiary 00007 has 120 + 30 = 150 points, and the 5 points of 00008 must never show up in
    // that balance. The later entry is inserted first and BONUS is stored with blanks around it,
    // so the list has to sort by date and trim the history.
    conn().execute_script(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('0000000001', 'ANA',"
        " 'Ana');"
        "INSERT INTO Pontuacao_Beneficiarios (pobe_pkey, pobe_code, pobe_nome) VALUES"
        " ('00007', '00007', 'JOSÉ PINTOR'), ('00008', '00008', 'OUTRO');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb) VALUES ('NF1', '000123');"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey) VALUES ('IT1', 'NF1');"
        "INSERT INTO Pontuacao_Extrato (poex_pobe_fkey, poex_data, poex_fiot_fkey,"
        " poex_historico, poex_pontuacao) VALUES"
        " ('00007', '2026-03-10 10:30', 'IT1', '789 - TINTA', 120),"
        " ('00007', '2026-03-09', NULL, ' BONUS ', 30),"
        " ('00008', '2026-03-09', NULL, 'OUTRO', 5);");
    grant("HIEDP");
    f = std::make_unique<frmPontuacao_Extrato>();
    f->Show();
  }
  void TearDown() override {
    f->Unload();
    FinanceRegisterTest::TearDown();
  }
  // Earlier rights are deleted first, so a call replaces the tag and does not add to it. That is
  // how a test takes a right away from a form already open.
  void grant(const char* tag) {
    conn().execute("DELETE FROM VOQ_Rights");
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_CRM_PONTOS_EXTRATO', $1,"
        " 'frmPontuacao_Extrato')",
        {db::Value(tag)});
  }
  // The lookup is raised by hand after the code is set, standing in for the user leaving a typed
  // code. It is what completes the code and loads the statement.
  void choose(const std::string& code) {
    f->perBeneficiario.SetCode(code);
    f->perBeneficiario.RaiseLookup(ui::kLookupCode);
  }
  // The lines listed: date, history, invoice and points, one text each.
  std::vector<std::string> lines() {
    std::vector<std::string> out;
    for (int i = 1; i <= f->lvwExtrato.ItemCount(); ++i) {
      // Items count from 1. The date is the item's own text, and history, invoice number and
      // points are subitems 1 to 3.
      ui::ListItem& item = f->lvwExtrato.Item(i);
      out.push_back(item.Text() + " " + item.SubItems(1) + " " + item.SubItems(2) + " " +
                    item.SubItems(3));
    }
    return out;
  }
  // Compares with the history as listed, which is already trimmed. The 0 for no match is not a
  // valid item number, and callers pass the result straight to Item, so the history asked for must
  // be on the list.
  int line_of(const std::string& history) {
    for (int i = 1; i <= f->lvwExtrato.ItemCount(); ++i) {
      if (f->lvwExtrato.Item(i).SubItems(1) == history) return i;
    }
    return 0;
  }

  std::unique_ptr<frmPontuacao_Extrato> f;
};

TEST_F(PointsStatementTest, AShortCodeFindsTheBeneficiaryAndListsItsStatement) {
  EXPECT_FALSE(f->cmdAdd.Enabled());
  choose("7");
  EXPECT_EQ(f->perBeneficiario.Code(), "00007");
  EXPECT_EQ(f->perBeneficiario.Description(), "JOSÉ PINTOR");
  EXPECT_TRUE(f->cmdAdd.Enabled());
  // The invoice number is reached from the entry through its item: IT1 belongs to NF1, numbered
  // 000123. An entry with no item shows N/A.
  EXPECT_EQ(lines(), (std::vector<std::string>{"09/03/2026 BONUS N/A 30",
                                               "10/03/2026 789 - TINTA 000123 120"}));
  EXPECT_EQ(f->panSaldo.Caption(), "150");
  EXPECT_EQ(f->panSaldoTotal.Caption(), "150");

  // From the day of the invoice: the entry of 10:30 stays, the one before goes; the total stays.
  f->dtpInicio.SetValue(vb::DateSerial(2026, 3, 10));
  f->cmdRefresh_Click();
  EXPECT_EQ(lines(), (std::vector<std::string>{"10/03/2026 789 - TINTA 000123 120"}));
  EXPECT_EQ(f->panSaldo.Caption(), "120");
  EXPECT_EQ(f->panSaldoTotal.Caption(), "150");

  // A code no beneficiary has: nothing listed, nothing to add to.
  choose("99");
  EXPECT_FALSE(f->cmdAdd.Enabled());
  EXPECT_EQ(f->lvwExtrato.ItemCount(), 0);
  EXPECT_EQ(f->panSaldo.Caption(), "0");
}

TEST_F(PointsStatementTest, AManualEntryNeedsAHistoryPointsAndTheInsertRight) {
  choose("7");
  // Both fields are wrong at first, yet only the history message is expected, so the history is
  // checked before the points and one message is shown per click.
  f->txtPontos.SetValue(0);
  host.answer("É necessário especificar um histórico para o lançamento.", ui::vbOK);
  f->cmdAdd_Click();
  f->txtHistorico.SetText("AJUSTE");
  host.answer("Os pontos devem ser superior a zero (crédito) ou inferior a zero (débito).",
              ui::vbOK);
  f->cmdAdd_Click();

  // History and points are valid by now, so the missing right is the one thing left to stop the
  // entry. The count stays at the three seeded rows.
  grant("H");
  f->txtPontos.SetValue(-50);
  host.answer(ui::vbOK);  // no insert right
  f->cmdAdd_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Pontuacao_Extrato"), "3");

  grant("HIEDP");
  f->dtpDate.SetValue(vb::DateSerial(2026, 3, 11));
  // Answering No must keep what was typed: the next click adds the same entry with nothing entered
  // again.
  host.answer("Confirma o lançamento?", ui::vbNo);
  f->cmdAdd_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Pontuacao_Extrato"), "3");
  host.answer("Confirma o lançamento?", ui::vbYes);
  f->cmdAdd_Click();
  // The coalesce is needed because joining a null would turn the whole text null. A null fiot key
  // marks the entry as manual, which is what later allows its removal.
  EXPECT_EQ(scalar("SELECT poex_data || ' ' || poex_historico || ' ' || poex_pontuacao ||"
                   " coalesce(poex_fiot_fkey, ' null') FROM Pontuacao_Extrato"
                   " WHERE poex_historico = 'AJUSTE'"),
            "2026-03-11 00:00:00 AJUSTE -50.0000 null");
  // 11 March is the latest date, so the new entry is the last line, and a debit lowers both
  // balances: 150 - 50 = 100.
  EXPECT_EQ(lines().back(), "11/03/2026 AJUSTE N/A -50");
  EXPECT_EQ(f->panSaldo.Caption(), "100");
  EXPECT_EQ(f->panSaldoTotal.Caption(), "100");
  EXPECT_EQ(f->txtHistorico.Text(), "");
  EXPECT_EQ(f->txtPontos.Value(), 0);
}

TEST_F(PointsStatementTest, OnlyManualEntriesAreRemoved) {
  choose("7");
  // Removal acts on the line clicked, so the click has to come before cmdRemove_Click.
  f->lvwExtrato.user_click(f->lvwExtrato.Item(line_of("789 - TINTA")));
  host.answer(
      "Este lançamento de Crédito foi gerado a partir de uma nota fiscal. Para cancelar este "
      "lançamento é necessário que a nota de origem seja cancelada.",
      ui::vbOK);
  f->cmdRemove_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Pontuacao_Extrato"), "3");

  f->lvwExtrato.user_click(f->lvwExtrato.Item(line_of("BONUS")));
  host.answer("Confirma exclusão deste lançamento?", ui::vbYes);
  f->cmdRemove_Click();
  // OUTRO belongs to the other beneficiary and must survive, so the whole table is read here and
  // not just the list on screen.
  EXPECT_EQ(scalar("SELECT string_agg(poex_historico, ',' ORDER BY poex_historico) FROM"
                   " Pontuacao_Extrato"),
            "789 - TINTA,OUTRO");
  EXPECT_EQ(lines(), (std::vector<std::string>{"10/03/2026 789 - TINTA 000123 120"}));
}

TEST_F(PointsStatementTest, ThePrintedStatementIsGivenThePeriodAndTheBeneficiary) {
  choose("7");
  // With no start date the selection holds the beneficiary alone. Setting one adds a date
  // condition in front, written as Date(2026, 3, 9) without leading zeros, while the period text
  // shows 09/03/2026.
  EXPECT_EQ(f->period_formula(), "'Período: Extrato Completo'");
  EXPECT_EQ(f->selection_formula(), "{Pontuacao_Extrato.poex_pobe_fkey} = '00007'");
  f->dtpInicio.SetValue(vb::DateSerial(2026, 3, 9));
  EXPECT_EQ(f->period_formula(), "'Período: Lançamentos a Partir de 09/03/2026'");
  EXPECT_EQ(f->selection_formula(),
            "{Pontuacao_Extrato.poex_data} >= Date(2026, 3, 9) AND"
            " {Pontuacao_Extrato.poex_pobe_fkey} = '00007'");
}

}  // namespace

namespace {

TEST_F(PointsStatementTest, EnterInThePointsFieldAddsTheEntryOnlyForABeneficiaryFound) {
  choose("99");
  f->txtHistorico.SetText("SEM BENEFICIÁRIO");
  // user_key is sent to the form and names no field, so the points field must have the focus
  // before Enter is pressed.
  f->txtPontos.SetFocus();
  f->txtPontos.SetValue(10);
  f->user_key(ui::vbKeyReturn);
  // No answer is queued for this Enter, because the entry must stop before the confirmation is
  // asked.
  EXPECT_EQ(scalar("SELECT count(*) FROM Pontuacao_Extrato"), "3");

  choose("7");
  f->txtHistorico.SetText("BRINDE");
  f->txtPontos.SetFocus();
  f->txtPontos.SetValue(10);
  host.answer("Confirma o lançamento?", ui::vbYes);
  f->user_key(ui::vbKeyReturn);
  // Read alone, the points come back as 10. Joined into text inside the SQL, as in the AJUSTE
  // check, the column keeps its four decimals.
  EXPECT_EQ(scalar("SELECT poex_pontuacao FROM Pontuacao_Extrato WHERE poex_historico = 'BRINDE'"),
            "10");
}

}  // namespace
