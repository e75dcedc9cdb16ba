// The budget's dialogs through the headless Host: the line choice before a conversion (its
// suggestions, editing a quantity, confirming) and the approval.
#include <gtest/gtest.h>

#include "core/data/marn_generic_sql.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "sales/screens/budgets/frmAprovacao_Orcamento.h"
#include "sales/screens/budgets/frmBudget_ToSellOrder.h"
#include "sales/tests/budget_fixture.h"

namespace sales::test {
namespace {

using D = frmBudget_ToSellOrder;

// Expected values go through the same kind of formatting as the grid's cells, three decimals
// included, since the cells are compared as text.
std::string shown(double v) { return vb::Format(v, "#,###,##0.000"); }

// The form is loaded but not shown, so the tests play the user by setting the current cell and
// calling the event handlers themselves, with the answers to message boxes queued in host
// beforehand.
class BudgetChoiceDialogTest : public BudgetTest {
 protected:
  // The dialog loaded for the budget of the lines, with `free` in stock of P1 and P2.
  std::unique_ptr<D> dialog(const std::vector<Line>& lines, const std::string& free,
                            const std::string& movement = "VENDA") {
    product("P1", free);
    product("P2", free);
    key_ = saved(lines);
    // Held by pointer so that the loaded form can be handed to the test, which owns it from then
    // on.
    auto d = std::make_unique<D>();
    d->Load();
    d->VoqLoad(key_, movement, false);
    return d;
  }
  // Kept so that a test can find the keys of the budget's lines, which ChecaEmpenho asks for.
  std::string key_;
};

struct SuggestionCase {
  const char* name;
  BudgetTestLine line;
  const char* free;
  const char* movement;
  // The quantity is in pieces and the total in the product's measure; they are equal for lines
  // without dimensions.
  double order_qty, order_total;
};

class BudgetSuggestionTest : public BudgetChoiceDialogTest,
                             public ::testing::WithParamInterface<SuggestionCase> {};

TEST_P(BudgetSuggestionTest, EachLineStartsMarkedWithWhatFitsTheStock) {
  const SuggestionCase& c = GetParam();
  auto d = dialog({c.line}, c.free, c.movement);
  // The mark is expected even where nothing fits and the suggested quantity is 0.
  EXPECT_EQ(d->Grid.TextMatrix(1, D::kSel), "x");
  EXPECT_EQ(d->Grid.TextMatrix(1, D::kPedQtde), shown(c.order_qty));
  EXPECT_EQ(d->Grid.TextMatrix(1, D::kPedQtdeTotal), shown(c.order_total));
}

// With no stock the line of three pieces gets 0. A plain line of 10 is cut to the 4 in stock under
// VENDA, but keeps its 10 under SERV, where stock sets no limit.
INSTANTIATE_TEST_SUITE_P(Lines, BudgetSuggestionTest,
                         ::testing::Values(
                             // Three pieces of 2 with 5 in stock: two pieces fit.
                             SuggestionCase{"PiecesThatFit", {"P1", 3, 2, 0}, "5", "VENDA", 2, 4},
                             SuggestionCase{"NoStockNoPieces", {"P1", 3, 2, 0}, "0", "VENDA", 0, 0},
                             SuggestionCase{
                                 "StockLimitsPlainLines", {"P1", 10}, "4", "VENDA", 4, 4},
                             SuggestionCase{"NoStockMovement", {"P1", 10}, "4", "SERV", 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BudgetChoiceDialogTest, ColoursMarkLinesTheStockCoversOnlyInPart) {
  // Three pieces of 2 need 6 and only 5 are free, so the line is covered in part.
  auto d = dialog({{"P1", 3, 2, 0}}, "5");
  EXPECT_EQ(d->Grid.cell(1, D::kCodigo).back_color, ui::RGB(0xFF, 0xFF, 0x80));
  EXPECT_EQ(d->Grid.cell(1, D::kPedQtde).back_color, ui::RGB(0xE0, 0xE0, 0xE0));
  EXPECT_EQ(d->Grid.TextMatrix(1, D::kCompr), shown(2));
  // The line's width is 0, which the grid shows as not applicable instead of as a number.
  EXPECT_EQ(d->Grid.TextMatrix(1, D::kLargura), "N/A");
}

TEST_F(BudgetChoiceDialogTest, AnEditedPieceCountShowsTheMeasureTheOrderTakes) {
  auto d = dialog({{"P1", 3, 3, 0}}, "100");
  d->Grid.SetRow(1);
  d->Grid.SetCol(D::kPedQtde);
  // The double click opens the editor over the current cell, so row and column must be set first.
  d->Grid_DblClick();
  ASSERT_TRUE(d->TxtCell.Visible());
  // Pieces are whole, so 2.7, typed with a decimal comma, is cut to 2, and the total becomes 2 × 3
  // = 6.
  d->TxtCell.SetText("2,7");
  int enter = ui::vbKeyReturn;
  d->TxtCell_KeyPress(enter);
  EXPECT_EQ(d->Grid.TextMatrix(1, D::kPedQtde), shown(2));
  EXPECT_EQ(d->Grid.TextMatrix(1, D::kPedQtdeTotal), shown(6));
  double q = 0, l = 0, w = 0;
  // This is the question the conversion puts for each line: it gives back pieces and dimensions,
  // not the measure, so the 6 is found again as 2 × 3.
  ASSERT_TRUE(d->ChecaEmpenho(item_keys(key_)[0], q, l, w));
  EXPECT_EQ(q * l, 6);
}

TEST_F(BudgetChoiceDialogTest, BadQuantitiesKeepTheEditorOpen) {
  auto d = dialog({{"P1", 10}}, "4");
  d->Grid.SetRow(1);
  d->Grid.SetCol(D::kPedQtde);
  d->Grid_DblClick();
  const auto enter = [&](const char* text) {
    d->TxtCell.SetText(text);
    int key = ui::vbKeyReturn;
    d->TxtCell_KeyPress(key);
  };
  host.answer("A quantidade deve ser um valor numérico!", ui::vbOK);
  enter("abc");
  // 12 is more than the 10 in the budget, which is only a question; answering no rejects the
  // entry.
  host.answer("A quantidade do pedido supera a do orçamento! Confirma esta posição?", ui::vbNo);
  enter("12");
  // Above the 4 in stock, with negative stock not allowed.
  host.answer("A quantidade total não pode exceder o saldo disponível!", ui::vbOK);
  // 6 is within the budget's 10, so the earlier question does not come up and only the stock
  // refuses it.
  enter("6");
  EXPECT_TRUE(d->TxtCell.Visible());
  // None of the three entries was taken, so the cell keeps the suggested 4.
  EXPECT_EQ(d->Grid.TextMatrix(1, D::kPedQtde), shown(4));
}

TEST_F(BudgetChoiceDialogTest, ConfirmingNeedsAQuantityAndTellsAPartialChoice) {
  auto d = dialog({{"P1", 5}, {"P2", 2}}, "100");
  d->Grid.SetRow(1);
  d->Grid.SetCol(D::kSel);
  // Lines start marked, so a click in this column takes the mark off. The column stays current
  // when the row changes, and the second click clears the other line.
  d->Grid_Click();
  d->Grid.SetRow(2);
  d->Grid_Click();
  host.answer("Você não selecionou ou especificou nenhum saldo para o Pedido a ser gerado!",
              ui::vbOK);
  d->cmdOk_Click();
  EXPECT_FALSE(d->Sucess);

  d->Grid_Click();  // the second line marked again
  host.answer("Confirma a geração do Pedido ?", ui::vbYes);
  d->cmdOk_Click();
  EXPECT_TRUE(d->Sucess);
  // The first line stays unmarked, so the order covers only part of the budget.
  EXPECT_FALSE(d->TotalConverted);
  double q = 0, l = 0, w = 0;
  EXPECT_FALSE(d->ChecaEmpenho(item_keys(key_)[0], q, l, w));
  EXPECT_EQ(q, 0);
}

class BudgetApprovalDialogTest : public BudgetTest {};

TEST_F(BudgetApprovalDialogTest, ApprovalNeedsTheReleaseAndRecordsTheCustomer) {
  // Set before the budget is saved, so that it starts unapproved and the form has something to
  // approve.
  setting("ERP_SEBU_AUTO_APROV", "0");
  const std::string key = saved({{"P1"}});
  frmAprovacao_Orcamento f;
  f.Load();
  f.VoqLoad(key);
  EXPECT_EQ(f.panCliente.Caption(), "UM");
  EXPECT_EQ(f.panContribuinte.Caption(), "NÃO");  // C1 is a final consumer
  f.txtObservacoes.SetText("  aprovado por telefone ");

  pending.authorise = false;
  // Two boxes follow one click, so two answers are queued in the order they appear.
  host.answer(ui::vbOK);  // the release refused
  host.answer("Aprovação não autorizada.", ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_FALSE(f.Success());
  EXPECT_EQ(pending.texts,
            (std::vector<std::string>{"Aprovação de orçamento exige usuário autorizado."}));
  EXPECT_EQ(count("Sell_Order_Budget_History WHERE sbpo_aprovacao = 1"), 0);

  pending.authorise = true;
  // The same form is used again: a refused release leaves it open to another try, with the remark
  // still in place.
  f.cmdSalvar_Click();
  EXPECT_TRUE(f.Success());
  EXPECT_EQ(scalar("SELECT sebu_aprovado FROM Sell_Order_Budget"), "1");
  // The remark is stored without its outer spaces, and the customer's tax status and state are
  // copied into the history row.
  EXPECT_EQ(scalar("SELECT sbpo_memo || '|' || sbpo_cust_nao_contribuinte_icms || '|' ||"
                   " sbpo_cust_stat FROM Sell_Order_Budget_History WHERE sbpo_aprovacao = 1"),
            "aprovado por telefone|1|SP");
}

TEST_F(BudgetApprovalDialogTest, AFailedWriteLeavesNeitherTheRowNorTheMark) {
  setting("ERP_SEBU_AUTO_APROV", "0");
  const std::string key = saved({{"P1"}});
  // The trigger fails only an update that sets the approval mark, which makes the write break
  // halfway through the approval and nowhere earlier.
  conn().execute_script(
      "CREATE FUNCTION refuse_approval() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN IF NEW.sebu_aprovado = 1 THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW;"
      " END $$;"
      "CREATE TRIGGER refuse_approval BEFORE UPDATE ON Sell_Order_Budget FOR EACH ROW"
      " EXECUTE FUNCTION refuse_approval();");
  frmAprovacao_Orcamento f;
  f.Load();
  f.VoqLoad(key);
  // The release is granted, so the failure can come only from the write.
  pending.authorise = true;
  host.answer(ui::vbOK);
  f.cmdSalvar_Click();
  EXPECT_FALSE(f.Success());
  // The history row and the mark must stand or fall together: if either were kept, the budget and
  // its history would disagree.
  EXPECT_EQ(count("Sell_Order_Budget_History WHERE sbpo_aprovacao = 1"), 0);
  EXPECT_EQ(scalar("SELECT sebu_aprovado FROM Sell_Order_Budget"), "0");
}

TEST_F(BudgetApprovalDialogTest, DetailsWithoutACustomerSaySo) {
  frmAprovacao_Orcamento f;
  f.Load();
  // No budget has this key, so the form opens without a customer.
  f.VoqLoad("NENHUM");
  EXPECT_FALSE(f.cmdDetalhes.Enabled());
  host.answer("Nenhum cliente selecionado!", ui::vbOK);
  // Called directly although the button is disabled, which shows that the handler checks for a
  // customer itself.
  f.cmdDetalhes_Click();
}

}  // namespace
}  // namespace sales::test
