// The dialogs one area opens for another, as the program's start installs them: the sales
// order's position picker and the payable form of the service-order console.
#include <gtest/gtest.h>

#include <string>

#include "app/program_services.h"
#include "core/session/session_context.h"
#include "finance/titles/frmAccount_ToPay.h"
#include "platform/testing/database.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "registers/sales_position/frm_Sell_Oder_Posicao.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "services/console/mod_frmOS_Maintenance.h"

namespace {

class AreaOpenersTest : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    Session() = SessionContext{};
    Session().set_connection(std::make_unique<db::Connection>(params()));
    Session().UserKey = "U1";
    app::install_program_services();
  }
  void TearDown() override {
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
    ASSERT_EQ(f.cboPosition.ListCount(), 2);
    f.cboPosition.SetListIndex(1);
    f.txtMemo.SetText("a caminho");
    f.cmdOk.user_click();
  });
  Cls_Sell_Order().AddPosition("V1");
  EXPECT_EQ(text("SELECT vivi_poped_id::text FROM Sell_Order"), "7");
  EXPECT_EQ(text("SELECT coalesce(pedhp_origem_poped_id::text, '-') || '>' ||"
                 " pedhp_destino_poped_id || ' ' || pedhp_memo FROM QIX_Pedido_Historico_Posicao"),
            "->7 a caminho");
  // Closed without a choice: nothing more is recorded.
  host.on_modal<registers::frm_Sell_Oder_Posicao>(
      [](registers::frm_Sell_Oder_Posicao& f) { f.cmdCancelar.user_click(); });
  Cls_Sell_Order().AddPosition("V1");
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
    EXPECT_TRUE(f.cboAccount.List(0).starts_with("Assistência" + std::string(24, ' ') + " | "))
        << f.cboAccount.List(0);
    EXPECT_EQ(vb::Trim(vb::Right(f.cboAccount.List(0), 10)), "CC-OS");
    f.Hide();  // closed without saving
  });
  EXPECT_FALSE(mod_frmOS_Maintenance::console_openers().payable(p));
}

}  // namespace
