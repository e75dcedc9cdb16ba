// A sales order's short line gets a real purchase requisition for the missing quantity, and
// the requisition goes when the line leaves the order, its note passing to the line's
// replacement.
#include "purchasing/requisitions/sell_order_requisitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sales/tests/sell_order_fixture.h"

namespace {

class SellOrderRequisitionsTest : public sales::test::SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    purchasing::install_sell_order_requisitions();
    sales::sell_order_services().shortage_dialog = [](std::vector<sales::ShortageItem>& items,
                                                      const sales::ShortageRules&) {
      for (auto& i : items) i.Action = sales::ShortageAction::Requisition;
      return true;
    };
  }
};

TEST_F(SellOrderRequisitionsTest, AShortLineGetsARequisitionThatLeavesWithTheLine) {
  product("P1", "2");
  auto o = order();
  o->AddItem(line("P1", 5));
  ASSERT_TRUE(o->Save());
  EXPECT_EQ(scalar("SELECT trim_scale(requ_qtde) || ' ' || requ_memo FROM Requisition"),
            "3 REQUISIÇÃO GERADA DEVIDO A PEDIDO DE VENDA COM SALDO INSUFICIENTE");
  const std::string number = scalar("SELECT requ_docu_numb FROM Requisition");

  // The line is replaced by a new one of the same product: the old requisition goes and the
  // new one carries the note.
  const std::string old_line = scalar("SELECT seli_pkey FROM Sell_Order_Iten");
  auto again = stored(o->Pkey, old_line);
  again->AddItem(line("P1", 6));
  ASSERT_TRUE(again->Save());
  EXPECT_EQ(count("Requisition"), 1);
  EXPECT_EQ(scalar("SELECT requ_memo FROM Requisition"),
            "REQUISIÇÃO REINSERIDA DEVIDO ALTERAÇÃO NO PEDIDO DE VENDA.\r\nREQUISIÇÃO ANTERIOR : " +
                number + "\r\nQTDE: 3");
}

}  // namespace
