// The shipping list browser: the lists found by customers, orders and period with their
// invoicing status and totals, and the deletion of a list (of invoiced orders only with its
// right) from all four tables in one transaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/screens/shipping_lists/frmPedidos_Romaneio.h"
#include "sales/screens/shipping_lists/shipping_list_commands.h"
#include "sales/tests/shipping_list_fixture.h"
#include "shell/commands/command_registry.h"

namespace sales::test {
namespace {

using B = frmPedidos_Romaneio;

class ShippingListBrowserTest : public ShippingListTest {
 protected:
  void SetUp() override {
    ShippingListTest::SetUp();
    order_with("O1", "0000000041", "01000001", {{"A1", "PA"}, {"A2", "PB"}});
    order_with("O2", "0000000042", "01000002", {{"B1", "PA"}});
    order_with("O3", "0000000043", "01000001", {{"C1", "PB"}});
    conn().execute_script(
        "UPDATE Sell_Order_Iten SET seli_qty_faturado = 6, seli_qty_cancelado = 4 WHERE"
        " seli_vivi_fkey = 'O1';"
        "UPDATE Sell_Order_Iten SET seli_qty_faturado = 3 WHERE seli_vivi_fkey = 'O2';");
    list_of("R1", "0000000001", {"A1", "A2"}, "2024-03-10 23:59:59");
    list_of("R2", "0000000002", {"B1"}, "2024-03-05");
    list_of("R3", "0000000003", {"C1"}, "2024-03-11");
    list_of("R4", "0000000004", {}, "2024-03-10");
  }
  B& open() {
    shell::CommandRegistry registry;
    shipping::add_shipping_list_commands(registry);
    (*registry.find("CALL_Vendas_Romaneios"))();
    return Forms().get<B>();
  }
  void TearDown() override {
    if (Forms().find<B>()) Forms().get<B>().Unload();
    ShippingListTest::TearDown();
  }
  static std::vector<std::string> shown(B& b, std::initializer_list<int> cols) {
    std::vector<std::string> out;
    for (int r = 0; r < b.rptRomaneio.Records().Count(); ++r) {
      std::string line;
      for (int c : cols)
        line +=
            (line.empty() ? "" : "|") + b.rptRomaneio.Records().Record(r).Item(c).display_text();
      out.push_back(line);
    }
    return out;
  }
  static void period(B& b, vb::DateTime from, vb::DateTime to) {
    b.dtpEmissaoInicio.user_pick(from);
    b.dtpEmissaoFinal.user_pick(to);
  }
  static void select(B& b, int record) {
    b.rptRomaneio.SetFocusedRow(b.rptRomaneio.row_of(b.rptRomaneio.Records().Record(record)));
  }
};

TEST_F(ShippingListBrowserTest, ListsShowTheirInvoicingStatusWeightsAndTotals) {
  B& b = open();
  b.dtpEmissaoInicio.user_clear();
  EXPECT_FALSE(b.dtpEmissaoFinal.Enabled());
  b.cmdRefreshGridPedido.user_click();
  EXPECT_EQ(shown(b, {B::kRomaneio, B::kFaturamento, B::kPesoBruto, B::kTotalPedidos,
                      B::kTotalCancelado}),
            (std::vector<std::string>{"0000000001|FATURADO|2,65|R$ 200,00|R$ 80,00",
                                      "0000000002|PENDENTE PARCIAL|0,15|R$ 100,00|R$ 0,00",
                                      "0000000003|PENDENTE|2,50|R$ 100,00|R$ 0,00",
                                      "0000000004|PENDENTE|||"}));
}

TEST_F(ShippingListBrowserTest, FiltersByCustomersOrdersAndTheWholeLastDay) {
  B& b = open();
  const auto customer = [&](const char* code) {
    b.txtCust_Code.user_replace(code);
    b.user_key(ui::vbKeyReturn);
    EXPECT_EQ(b.ActiveControl(), &b.txtCust_Desc);
    b.user_key(ui::vbKeyReturn);
  };
  const struct Case {
    const char* name;
    std::vector<const char*> customers, orders;
    bool dated;
    std::vector<std::string> lists;
  } cases[] = {
      {"two customers", {"1", "2", "1"}, {}, false, {"0000000001", "0000000002", "0000000003"}},
      {"customer and order", {"1"}, {"43"}, false, {"0000000003"}},
      {"order as typed", {}, {"A-43"}, false, {}},
      {"period to the day's end", {}, {}, true, {"0000000001", "0000000004"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.cmdLimparPedido.user_click();
    b.dtpEmissaoInicio.user_clear();
    for (const char* code : c.customers) customer(code);
    for (const char* number : c.orders) {
      b.txtPedido.user_replace(number);
      b.user_key(ui::vbKeyReturn);
    }
    if (c.dated)
      period(b, vb::DateTime::from_parts(2024, 3, 6), vb::DateTime::from_parts(2024, 3, 10));
    b.cmdRefreshGridPedido.user_click();
    EXPECT_EQ(shown(b, {B::kRomaneio}), c.lists);
  }
  EXPECT_EQ(b.cboCustDist.ListCount(), 0);
}

TEST_F(ShippingListBrowserTest, DeletingAListOfInvoicedOrdersNeedsItsRight) {
  B& b = open();
  b.dtpEmissaoInicio.user_clear();
  b.cmdRefreshGridPedido.user_click();
  select(b, 0);
  host.answer("Confirma exclusão do romaneio selecionado?", ui::vbYes);
  host.answer("Você não possui permissão para excluir um romaneio de pedidos já faturados.",
              ui::vbOK);
  b.tbrPedidos.user_click("Excluir");
  EXPECT_EQ(count("Romaneio_Item"), 4);

  conn().execute(
      "INSERT INTO Romaneio_Resume_Pedido (rrpd_roma_fkey) VALUES ('R1');"
      "INSERT INTO Romaneio_Resume_Unit (rrun_roma_fkey) VALUES ('R1'), ('R3')");
  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = 'EXCLUIR ROMANEIO"
      " FATURADO' AND fuse_form_name = 'frmPedidos_Romaneio'",
      {db::Value(Session().UserKey)});
  host.answer("Confirma exclusão do romaneio selecionado?", ui::vbYes);
  b.tbrPedidos.user_click("Excluir");
  EXPECT_EQ(scalar("SELECT string_agg(roma_pkey, ',' ORDER BY roma_pkey) FROM Romaneio"),
            "R2,R3,R4");
  EXPECT_EQ(count("Romaneio_Item"), 2);
  EXPECT_EQ(count("Romaneio_Resume_Pedido"), 0);
  EXPECT_EQ(count("Romaneio_Resume_Unit"), 1);
  EXPECT_EQ(shown(b, {B::kRomaneio}).front(), "0000000002");

  // A list of orders not invoiced needs no more than the confirmation.
  select(b, 1);
  host.answer("Confirma exclusão do romaneio selecionado?", ui::vbYes);
  b.tbrPedidos.user_click("Excluir");
  EXPECT_EQ(count("Romaneio"), 2);
}

}  // namespace
}  // namespace sales::test
