// The entry form's budget parts: the number of a new revision, a revision saved from the form,
// and the follow-up entries a revised budget no longer takes.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_commands.h"
#include "sales/tests/order_entry_fixture.h"
#include "shell/commands/command_registry.h"

namespace sales::test {
namespace {

TEST(BudgetRevisionNumberTest, FollowsTheRevisionCounterOrStartsOne) {
  const std::pair<const char*, const char*> cases[] = {{"0000123R05", "0000123R06"},
                                                       {"0000123R99", "0000123R100"},
                                                       {"0000000123", "0000123R01"},
                                                       {"123", "123R01"},
                                                       {"ABC", ""},
                                                       {"0000123X01", ""}};
  for (const auto& [number, next] : cases)
    EXPECT_EQ(frmPedVenda::revision_number(number), next) << number;
}

class BudgetEntryFormTest : public OrderEntryTest {
 protected:
  // A budget saved through the menu's command; its number.
  std::string new_budget() {
    shell::CommandRegistry registry;
    add_order_entry_commands(registry);
    host.answer_input("");
    (*registry.find("CALL_Vendas_Orcamentos"))();
    frmPedVenda& f = entry_window();
    fill_header(f);
    add_line(f, "P1", 2, 100);
    host.answer("Orçamento 0000000001 salvo com sucesso.", ui::vbOK);  // once it closes
    f.cmdSave_Click();
    EXPECT_FALSE(f.loaded());
    return scalar("SELECT sebu_docu_numb FROM Sell_Order_Budget");
  }
};

// A budget with lines not saved yet is never discarded unasked; a saved one closes at once.
TEST_F(BudgetEntryFormTest, CancellingUnsavedChangesAsksFirst) {
  constexpr const char* kAsk =
      "O orçamento tem alterações que não foram salvas. Deseja fechá-lo e descartá-las?";
  auto f = open_form(1);
  f->Show();
  fill_header(*f);
  add_line(*f, "P1", 2, 100);
  host.answer(kAsk, ui::vbNo);
  f->cmdCancelar.user_click();
  ASSERT_TRUE(f->Visible());
  EXPECT_EQ(f->rptItens.Records().Count(), 1);
  host.answer("Documento salvo com sucesso.", ui::vbOK);
  f->cmdSave_Manter_Click();  // saved: nothing left to lose
  f->cmdCancelar.user_click();
  EXPECT_FALSE(f->loaded());
}

TEST_F(BudgetEntryFormTest, ARevisionIsSavedAsTheNextBudgetAndRetiresTheOldOne) {
  const std::string number = new_budget();
  const std::string old_key = scalar("SELECT sebu_pkey FROM Sell_Order_Budget");
  shell::CommandRegistry registry;
  add_order_entry_commands(registry);
  host.answer_input(number);
  (*registry.find("CALL_Vendas_Orcamentos"))();
  host.answer(
      "ATENÇÃO! Uma nova revisão será gerada e o acesso ao orçamento atual será restrito. "
      "Confirma?",
      ui::vbYes);
  host.answer("Orçamento " + number.substr(3) + "R01 salvo com sucesso.", ui::vbOK);
  entry_window().cmdRevision_Click();
  EXPECT_EQ(scalar("SELECT sebu_docu_numb || '|' || sebu_revisao_anterior FROM Sell_Order_Budget"
                   " WHERE sebu_pkey <> $1",
                   {db::Value(old_key)}),
            number.substr(3) + "R01|" + old_key);
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Budget_Iten"), "2");
  EXPECT_NE(scalar("SELECT sebu_revisao_proxima FROM Sell_Order_Budget WHERE sebu_pkey = $1",
                   {db::Value(old_key)}),
            "<null>");

  // The retired budget takes no further follow-up entry.
  frmPedVenda f;
  f.SetTipoDocumento(1);
  f.SetCurrentKey(old_key);
  host.answer(
      "Este orçamento foi revisado e uma versão superior foi gerada, portanto não pode mais "
      "sofrer alterações ou ser excluído.",
      ui::vbOK);
  f.cmdNovo_Follow_Up_Click();
}

}  // namespace
}  // namespace sales::test
