// The reservation buffer and its shortage dialog: actions imposed by the movement type, the
// rows the dialog lists, the picks and bulk buttons it refuses, and saving or leaving it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "production/reservation/Cls_Empenho.h"
#include "production/screens/reservation/frmEmpenho_Pendencias.h"
#include "production/tests/production_fixture.h"
#include "sales/sell_orders/sell_order_services.h"

namespace production::test {
namespace {

using voq::test::error_of;

class ReservationDialogTest : public ProductionTest {
 protected:
  // P has a sheet made of Q while Q has none, so a production order is possible for P alone. The
  // finished goods warehouse refuses production orders, and 12 of P are in stock for raw material.
  // The refusals tested below come from these settings.
  void SetUp() override {
    ProductionTest::SetUp();
    product("P");
    product("Q");
    sheet("P", {{"Q", 1}});
    conn().execute("UPDATE Almoxarifados SET almx_allow_op = 0 WHERE almx_pkey = 'ALMX-PA'");
    stock_in("P", kMP, 12, 1);
  }
  // Adds an outgoing movement type. The first two flags impose an action without asking, and the
  // last three say which choices the dialog may offer. Note that negative stock comes before
  // requisition in both groups.
  void type(const std::string& key, int negative_forced, int requisition_forced, int negative,
            int requisition, int production) {
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, "
        "moty_stock_negative_force_vivi,"
        " moty_requisicao_compra_force_vivi, moty_stock_negative, moty_requisicao_compra,"
        " moty_ordem_producao) VALUES ($1, 'Venda', 'S', $2, $3, $4, $5, $6)",
        {db::Value(key), db::Value(negative_forced), db::Value(requisition_forced),
         db::Value(negative), db::Value(requisition), db::Value(production)});
  }
  // Joins the grid cells of one row with bars. Data rows start at 1, in the order in which the
  // products were added.
  static std::string row(const frmEmpenho_Pendencias& f, int r) {
    std::string out;
    for (int c = 0; c < frmEmpenho_Pendencias::kColumns; ++c)
      out += (c ? "|" : "") + f.gridEmpenho.TextMatrix(r, c);
    return out;
  }
  ui_test::TestHost host;
};

TEST_F(ReservationDialogTest, ForcedActionsNeedNoDialogAndCallerErrorsAreRaised) {
  // NEG has both actions forced and ends with action 1, so negative stock wins over the
  // requisition. REQ forces the requisition alone and gets action 2.
  type("NEG", 1, 1, 0, 0, 0);
  type("REQ", 0, 1, 0, 0, 0);
  for (auto [moty, action] : {std::pair{"NEG", 1L}, std::pair{"REQ", 2L}}) {
    Cls_Empenho buffer;
    // The same product in the same warehouse is added twice and stays as two lines, each with its
    // own action.
    buffer.Add_Product("P", 10, kMP);
    buffer.Add_Product("P", 3, kMP);
    buffer.Moty_Pkey(moty);
    EXPECT_TRUE(buffer.ShowEmpenho());
    EXPECT_EQ(buffer.Get_Item(1).Action, action);
    EXPECT_EQ(buffer.Get_Item(2).Action, action);
  }
  EXPECT_TRUE(host.dialogs().empty());

  Cls_Empenho buffer;
  // The checks come in order: an empty buffer raises first, even with a valid type, and a blank
  // type raises next. A type that is not registered gives false without an error.
  buffer.Moty_Pkey("NEG");
  EXPECT_EQ(error_of([&] { buffer.ShowEmpenho(); }).description(),
            "Não existe nenhum produto adicionado ao buffer de materiais.");
  buffer.Add_Product("P", 1, kMP);
  buffer.Moty_Pkey("");
  EXPECT_EQ(error_of([&] { buffer.ShowEmpenho(); }).description(),
            "É obrigatória a especificação de um Tipo de Movimento.");
  buffer.Moty_Pkey("SEM-TIPO");
  EXPECT_FALSE(buffer.ShowEmpenho());
  // Items are numbered from 1, so 0 is out of range. The search by key does not raise when it
  // finds nothing: it returns false and sets the position to 0.
  EXPECT_EQ(error_of([&] { buffer.Get_Item(0); }), vb::kSubscriptOutOfRange);
  int at = -1;
  EXPECT_FALSE(buffer.Get_Item_ByKey("p", at));
  EXPECT_EQ(at, 0);
}

TEST_F(ReservationDialogTest,
       TheDialogListsEveryLineAndTheBulkProductionOrderSkipsRefusingWarehouses) {
  // This type forces nothing and allows negative stock and production orders, but not
  // requisitions.
  type("VENDA", 0, 0, 1, 0, 1);
  Cls_Empenho buffer;
  buffer.Add_Product("P", 10, kMP);
  buffer.Add_Product("Q", 4, kPA);
  buffer.Moty_Pkey("VENDA");
  // The two answers are queued without a text. What the dialogs said is compared at the end
  // through dialog_texts(), in the order they appeared.
  host.answer(ui::vbOK);
  host.answer(ui::vbOK);
  host.on_modal<frmEmpenho_Pendencias>([&](frmEmpenho_Pendencias& f) {
    // The fifth column is wanted less in stock: 10 - 12 = -2 for P and 4 - 0 = 4 for Q. P is
    // listed although its stock is enough. The decimal commas come from the regional settings in
    // force when the dialog opens.
    EXPECT_EQ(row(f, 1), "C-P|Produto P|10,000|12,000|-2,000||P|ALMX-MP|1|");
    EXPECT_EQ(row(f, 2), "C-Q|Produto Q|4,000|0,000|4,000||Q|ALMX-PA|2|");
    // The bulk production order marks P with action 3 and skips Q, whose warehouse refuses orders.
    // One message covers the skipped lines.
    f.cmdAcao_Gerar0.Click();
    EXPECT_EQ(f.gridEmpenho.TextMatrix(1, 9), "3");
    EXPECT_EQ(f.gridEmpenho.TextMatrix(2, 9), "");
    // Q still has no action, so the save is refused and the dialog stays open for the next button.
    f.cmdSalvar.Click();
    EXPECT_FALSE(f.Sucess());
    // The bulk negative stock button fills the empty line and also replaces the 3 already set on
    // P, which is why both end with action 1.
    f.cmdAcao_Gerar1.Click();
    f.cmdSalvar.Click();
  });
  vb::Regional comma;
  // The scope is opened after the handler is registered but before ShowEmpenho, which is when the
  // handler runs. It therefore covers the grid texts compared there.
  vb::RegionalScope scope(comma);
  EXPECT_TRUE(buffer.ShowEmpenho());
  EXPECT_EQ(buffer.Get_Item(1).Action, 1);
  EXPECT_EQ(buffer.Get_Item(2).Action, 1);
  EXPECT_THAT(host.dialog_texts(),
              ::testing::ElementsAre(
                  "Um ou mais itens não puderam ser marcados para geração de OP porque o "
                  "almoxarifado está configurado para não permitir abertura de OP.",
                  "Defina uma ação para todos os itens relacionados antes de prosseguir."));
}

TEST_F(ReservationDialogTest, PicksTheTypeDoesNotAllowAreRefusedAndLeavingChangesNothing) {
  type("VENDA", 0, 0, 0, 0, 1);
  Cls_Empenho buffer;
  buffer.Add_Product("Q", 4, kMP);
  // An action is stored beforehand, so that the end of the test can tell a cancelled dialog from
  // one that cleared it.
  buffer.Get_Item(1).Action = 2;
  buffer.Moty_Pkey("VENDA");
  host.answer(ui::vbOK);
  host.answer(ui::vbOK);
  host.on_modal<frmEmpenho_Pendencias>([&](frmEmpenho_Pendencias& f) {
    EXPECT_FALSE(f.cmdAcao_Gerar1.Enabled());
    // Double-clicking in the action column is what opens the list of actions for that row, so row
    // and column have to be set first.
    f.gridEmpenho.SetRow(1);
    f.gridEmpenho.SetCol(frmEmpenho_Pendencias::kAcao);
    f.gridEmpenho_DblClick();
    // Each pick is handled as soon as the index changes. Both are refused with a message, and the
    // cell stays empty.
    f.cboAcoes.SetListIndex(0);  // negative stock: blocked
    f.cboAcoes.SetListIndex(2);  // production order: Q has no sheet
    EXPECT_EQ(f.gridEmpenho.TextMatrix(1, frmEmpenho_Pendencias::kAcao), "");
    f.cmdFechar.Click();
  });
  // Closing without saving returns false, and the action 2 set before is still in the buffer.
  EXPECT_FALSE(buffer.ShowEmpenho());
  EXPECT_EQ(buffer.Get_Item(1).Action, 2);
  EXPECT_THAT(host.dialog_texts(),
              ::testing::ElementsAre(
                  ::testing::StartsWith("Esta opcão está bloqueada no sistema."),
                  "Este produto não possui ficha técnica e portanto não pode originar uma Ordem "
                  "de Produção."));
}

TEST_F(ReservationDialogTest, TheSalesOrderIsNeverAskedWhileATransactionIsOpen) {
  std::vector<sales::ShortageItem> items{{.Prod_Pkey = "P", .Qtde = 20, .Almx_Pkey = kMP}};
  // A transaction is open when the question would be asked. The service raises an error instead,
  // so no transaction waits on a user's answer.
  Session().Connection().begin_transaction();
  const voq::test::Raised raised = error_of(
      [&] { sales::sell_order_services().shortage_dialog(items, {.allow_negative = true}); });
  // The rollback comes before the checks, so the connection is free again whatever they find.
  Session().Connection().rollback();
  EXPECT_THAT(raised.description(), ::testing::HasSubstr("antes de iniciar a gravação"));
  EXPECT_TRUE(host.dialogs().empty());
  // Forced, the answer needs no question even inside one.
  EXPECT_TRUE(sales::sell_order_services().shortage_dialog(items, {.force_requisition = true}));
  // The imposed action is written into the caller's own items, which is where the sales order
  // reads it.
  EXPECT_EQ(items[0].Action, sales::ShortageAction::Requisition);
}

}  // namespace
}  // namespace production::test
