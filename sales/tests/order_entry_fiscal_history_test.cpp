// A fiscal history's text replaces the document memo or is appended to it.
#include <gtest/gtest.h>

#include "platform/vb/strings.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

TEST_F(OrderEntryTest, FiscalHistoryFillsTheMemo) {
  conn().execute_script(
      "INSERT INTO Historicos_Fiscais (hifs_id, hifs_code, hifs_nome, hifs_desc) VALUES"
      " (4, '004', 'Suspensão', ' Suspensão do IPI. '), (9, '009', '', 'Diferimento'),"
      " (12, '012', 'Vazio', '');");
  auto f = open_form(2);
  fill_header(*f);
  ASSERT_EQ(f->cboHistorico.ListCount(), 3);
  EXPECT_EQ(vb::Trim(f->cboHistorico.List(1)).rfind("009 - Diferimento", 0), 0u);
  f->txtMemo.SetText("anterior");
  f->cmdAplicar_Historico_Click();  // nothing chosen: nothing changes
  EXPECT_EQ(f->txtMemo.Text(), "anterior");
  f->cboHistorico.SetListIndex(0);
  f->cmdAplicar_Historico_Click();
  f->cmdAplicar_Historico_Click();  // a second application leaves only one
  EXPECT_EQ(f->txtMemo.Text(), "Suspensão do IPI.");
  f->cboHistorico.SetListIndex(1);
  f->cmdSomar_Historico_Click();
  EXPECT_EQ(f->txtMemo.Text(), "Suspensão do IPI.Diferimento");
  f->cboHistorico.SetListIndex(2);
  f->cmdAplicar_Historico_Click();
  EXPECT_EQ(f->txtMemo.Text(), "");
}

}  // namespace
}  // namespace sales::test
