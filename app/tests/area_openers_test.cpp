// The dialogs one area opens for another, as the program's start installs them: the sales
// order's position picker and the payable form of the service-order console.
#include <gtest/gtest.h>

#include <string>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "platform/testing/database.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "production/screens/console/frmOP_Maintenance.h"
#include "production/screens/orders/frmSell_Order_OP.h"
#include "products/browser/product_browser_hooks.h"
#include "registers/customer/customer_browser_hooks.h"
#include "registers/screens/sales_position/frm_Sell_Oder_Posicao.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/screens/vouchers/frmBuyer_Account.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "services/screens/console/mod_frmOS_Maintenance.h"

namespace {

// Checks, against a test database, the dialogs and consoles that one area opens for another, using
// the services the program itself installs. SetUp gives the session a connection and a user before
// installing them, and each test then calls an opener as a screen would. Modal forms are driven by
// a handler that must be queued on the host before the call, since the call does not return until
// the form closes. Consoles that stay open are looked up in the form registry afterwards.
class AreaOpenersTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // The session is global to the process, so whatever an earlier test left in it is dropped
    // first.
    Session() = SessionContext{};
    Session().set_connection(std::make_unique<db::Connection>(params()));
    Session().UserKey = "U1";
    app::install_program_services();
  }
  void TearDown() override {
    // Drops the session's connection before the base class takes down the database it points to.
    Session() = SessionContext{};
    DatabaseTest::TearDown();
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  ui_test::TestHost host;
};

TEST_F(AreaOpenersTest, TheOrderPositionCommandRecordsThePositionPickedInTheDialog) {
  conn().execute_script(
      "INSERT INTO QIX_Posicao_Pedidos (poped_id, poped_codigo, poped_descricao) VALUES"
      " (7, '07', 'Em produção');"
      "INSERT INTO Sell_Order (vivi_pkey) VALUES ('V1')");
  host.on_modal<registers::frm_Sell_Oder_Posicao>([](registers::frm_Sell_Oder_Posicao& f) {
    // One position is inserted but the list has two entries, and position 7 sits at index 1, so
    // index 0 would not pick it.
    ASSERT_EQ(f.cboPosition.ListCount(), 2);
    f.cboPosition.SetListIndex(1);
    f.txtMemo.SetText("a caminho");
    f.cmdOk.user_click();
  });
  Cls_Sell_Order().AddPosition("V1");
  EXPECT_EQ(text("SELECT vivi_poped_id::text FROM Sell_Order"), "7");
  // The order had no position before, so the null origin becomes "-". Then come ">", the
  // destination 7, a space and the memo, giving "->7 a caminho".
  EXPECT_EQ(text("SELECT coalesce(pedhp_origem_poped_id::text, '-') || '>' ||"
                 " pedhp_destino_poped_id || ' ' || pedhp_memo FROM QIX_Pedido_Historico_Posicao"),
            "->7 a caminho");
  // Closed without a choice: nothing more is recorded.
  host.on_modal<registers::frm_Sell_Oder_Posicao>(
      [](registers::frm_Sell_Oder_Posicao& f) { f.cmdCancelar.user_click(); });
  Cls_Sell_Order().AddPosition("V1");
  // The one row is from the first call, so the cancelled dialog added none.
  EXPECT_EQ(text("SELECT count(*)::text FROM QIX_Pedido_Historico_Posicao"), "1");
}

TEST_F(AreaOpenersTest, TheServiceOrderPayableOpensThePayableFormFilledIn) {
  mod_frmOS_Maintenance::PayablePrefill p;
  p.document = "OS1234";
  p.description = "OS1234 -[Produto P2]";
  p.value = "7.00";
  p.cost_centre = {"Assistência", "CC-OS"};
  host.on_modal<frmAccount_ToPay>([](frmAccount_ToPay& f) {
    EXPECT_EQ(f.txtDocu_Numb.Text(), "OS1234");
    EXPECT_EQ(f.txtDesc.Text(), "OS1234 -[Produto P2]");
    EXPECT_EQ(f.txtValu.Text(), "7.00");
    ASSERT_EQ(f.cboAccount.ListCount(), 1);
    // The name is padded to 35 characters: the 11 of "Assistência" plus 24 spaces, then the
    // separator. The accented letter takes two bytes in UTF-8, so padding counted in bytes would
    // come out one space short.
    EXPECT_TRUE(f.cboAccount.List(0).starts_with("Assistência" + std::string(24, ' ') + " | "))
        << f.cboAccount.List(0);
    // The cost centre's key sits at the end of the entry, so the last ten characters, once
    // trimmed, give back "CC-OS".
    EXPECT_EQ(vb::Trim(vb::Right(f.cboAccount.List(0), 10)), "CC-OS");
    f.Hide();  // closed without saving
  });
  // The opener reports whether a payable was saved, and the handler above only hid the form.
  EXPECT_FALSE(mod_frmOS_Maintenance::console_openers().payable(p));
}

// The product browser's "Vales Emitidos" and "OP's Emitidas": a fresh console on the product,
// every date, already listed; the sales flow's "OP's Emitidas" shows the order's production
// orders.
TEST_F(AreaOpenersTest, TheBrowsersOpenTheVouchersAndProductionOrdersOfTheirSelection) {
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', '000001',"
      " 'Parafuso');"
      "INSERT INTO Customer (cust_pkey, cust_alia) VALUES ('C1', 'Alfa');"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey) VALUES ('V1',"
      " '0000077', 'C1')");
  products::browser::ProductBrowserServices& browser =
      products::browser::product_browser_services();
  browser.vouchers({"P1", "000001", "Parafuso"});
  // find only looks up an instance, so a null here means the opener created no console.
  const auto* vouchers = Forms().find<sales::vouchers::frmBuyer_Account>();
  ASSERT_NE(vouchers, nullptr);
  EXPECT_EQ(vouchers->perProdutos.Key(), "P1");
  EXPECT_FALSE(vouchers->dtrPeriodo.StartDate().has_value());
  browser.production_orders({"P1", "000001", "Parafuso"});
  const auto* orders = Forms().find<production::frmOP_Maintenance>();
  ASSERT_NE(orders, nullptr);
  ASSERT_EQ(orders->perProduto.ListCount(), 1);
  EXPECT_EQ(orders->perProduto.GetPkey(0), "P1");
  EXPECT_FALSE(orders->dtrPeriodo.StartDate().has_value());
  std::string shown;
  // The caption is copied out to shown because the form is unloaded inside the handler and cannot
  // be read after the call.
  host.on_modal<production::frmSell_Order_OP>([&](production::frmSell_Order_OP& f) {
    shown = f.panCodigo.Caption();
    f.Unload();
  });
  sales::flow::order_action_services().production_orders("V1");
  // The opener was given only the key V1, so the number 0000077 shows that the form read the order
  // from the database.
  EXPECT_EQ(shown, "0000077");
  // The customer browser's vouchers and orders of the customer, of every date.
  namespace cb = registers::customer_browser;
  cb::console_opener(cb::Console::Vouchers)("C1", "Alfa");
  // The product browser opened this same form type earlier in the test, so finding one proves
  // little. The customer filter checked below is what shows that it was opened again for C1.
  const auto* customer_vouchers = Forms().find<sales::vouchers::frmBuyer_Account>();
  ASSERT_NE(customer_vouchers, nullptr);
  ASSERT_EQ(customer_vouchers->perCustomer.ListCount(), 1);
  EXPECT_EQ(customer_vouchers->perCustomer.GetPkey(0), "C1");
  EXPECT_FALSE(customer_vouchers->dtrPeriodo.StartDate().has_value());
  cb::console_opener(cb::Console::Orders)("C1", "Alfa");
  const auto* flow = Forms().find<sales::frmFluxoVendas_New>();
  ASSERT_NE(flow, nullptr);
  // The customer's orders are on the tab with index 1 of the sales flow, so the console must come
  // up there and not on the first tab.
  EXPECT_EQ(flow->tabFluxo.Tab(), 1);
  ASSERT_EQ(flow->ped.perCustomer.ListCount(), 1);
  EXPECT_EQ(flow->ped.perCustomer.GetPkey(0), "C1");
  EXPECT_FALSE(flow->ped.dtrPeriodo.StartDate().has_value());
}

}  // namespace
