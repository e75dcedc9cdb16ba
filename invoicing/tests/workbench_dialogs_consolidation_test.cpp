// The consolidation of several invoiced release requests into the new document: the memo
// followed by the notes, species and numbers joined, the save of the edited texts and the
// close that asks first.
#include <gtest/gtest.h>

#include "invoicing/screens/workbench/dialogs/frmFaturamento_Consolidacao_Solicitacoes.h"
#include "invoicing/tests/workbench_dialogs_fixture.h"

namespace invoicing::test {
namespace {

class ConsolidationDialogTest : public WorkbenchDialogsTest {
 protected:
  void SetUp() override {
    WorkbenchDialogsTest::SetUp();
    document("D1", "2", "1", ", fiou_memo, fiou_carr_espe", ", '  M  ', 'CAIXA'");
  }
  std::string stored() {
    return scalar(
        "SELECT fiou_memo || '|' || fiou_carr_espe || '|' || COALESCE(fiou_carr_nume, '<null>')"
        " FROM Fiscal_Document_Out WHERE fiou_pkey = 'D1'");
  }
};

TEST_F(ConsolidationDialogTest, TheMemoLeadsTheNotesAndSpeciesAndNumbersAreJoinedByBlanks) {
  request(2, 4, "B", " CAIXA ", "1-5");
  request(1, 4, "A", "CAIXA", "");
  request(3, 4, "", "", " 9 ");
  request(7, 4, "NOT ASKED", "X", "X");
  frmFaturamento_Consolidacao_Solicitacoes f;
  f.Load();
  f.VoqLoad({"1", "2", "3"}, "D1");
  // In the order of the ids: the memo trimmed, then the notes, a line break after every
  // request but the last (an empty note adds none of its own).
  EXPECT_EQ(f.txtMemo.Text(), "MA\r\nB\r\n");
  EXPECT_EQ(f.txtEspecie.Text(), "CAIXA CAIXA");
  EXPECT_EQ(f.txtNumeros.Text(), "1-5 9");
  EXPECT_EQ(stored(), "  M  |CAIXA|<null>");  // nothing written on loading
}

TEST_F(ConsolidationDialogTest, SavingStoresTheEditedTextsAsTheyStand) {
  request(1, 4, "A");
  request(2, 4, "B");
  frmFaturamento_Consolidacao_Solicitacoes f;
  f.Show();
  f.VoqLoad({"1", "2"}, "D1");
  f.txtMemo.SetText("Entregar d'manhã\r\nportão 2");
  f.txtEspecie.SetText(" CX's ");
  f.txtNumeros.SetText("1 a 3");
  f.cmdOk.user_click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(stored(), "Entregar d'manhã\r\nportão 2| CX's |1 a 3");
}

TEST_F(ConsolidationDialogTest, ClosingAsksAndNoKeepsTheDialogWhileYesWritesNothing) {
  request(1, 4, "A", "S1");
  request(2, 4, "B", "S2");
  frmFaturamento_Consolidacao_Solicitacoes f;
  f.Show();
  f.VoqLoad({"1", "2"}, "D1");
  f.txtEspecie.SetText("EDITADA");
  host.answer(kConsolidationCloseQuestion, ui::vbNo);
  f.cmdFechar.user_click();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.txtEspecie.Text(), "EDITADA");
  host.answer(kConsolidationCloseQuestion, ui::vbYes);
  f.user_close();  // the close box asks as "&Fechar" does
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(stored(), "  M  |CAIXA|<null>");
}

}  // namespace
}  // namespace invoicing::test
