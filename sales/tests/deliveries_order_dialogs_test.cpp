// The order's small dialogs through the headless Host: the customer's acceptance of an order or
// a budget with its follow-up event (one transaction), and the order type choice, also as the
// sales flow screen opens them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/testing/clock_pin.h"
#include "sales/screens/deliveries/delivery_entries.h"
#include "sales/screens/order_dialogs/frmSebu_Vivi_Confirmacao.h"
#include "sales/screens/order_dialogs/frm_Sell_Order_Type.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {
namespace {

using A = frmSebu_Vivi_Confirmacao;

class OrderDialogsTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    clock_.emplace(vb::DateTime::from_parts(2024, 5, 20, 10),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
    order("O1", "0000000001", "C1", "S1", 2);
    budget("B1", "0000000009", "S1");
  }
  void TearDown() override {
    clock_.reset();
    SalesFlowTest::TearDown();
  }
  std::unique_ptr<A> acceptance(const std::string& order, const std::string& budget) {
    auto d = std::make_unique<A>();
    d->Load();
    d->VoqLoad(order, budget);
    d->Show();
    return d;
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  long count(const std::string& sql) { return conn().open(sql).Fields(0).Value().to_long(); }

  std::optional<voq::test::ClockPin> clock_;
};

TEST_F(OrderDialogsTest, AnOrderIsAcceptedWithATrimmedMemoAndAnEvent) {
  auto d = acceptance("O1", "");
  EXPECT_FALSE(d->dtpDate.Value().has_value());
  EXPECT_FALSE(d->txtMemo.Enabled());
  d->dtpDate.user_pick(vb::DateTime::from_parts(2024, 5, 18));
  EXPECT_TRUE(d->txtMemo.Enabled());
  d->txtMemo.SetText("  por telefone ");
  d->cmdSave_Click();
  EXPECT_FALSE(d->Visible());
  EXPECT_EQ(text("SELECT vivi_confirmacao_data::text || '|' || vivi_confirmacao_memo FROM"
                 " Sell_Order WHERE vivi_pkey = 'O1'"),
            "2024-05-18 00:00:00|por telefone");
  EXPECT_EQ(text("SELECT crmf_assunto || '|' || crmf_vivi_fkey || '|' || crmf_cust_fkey || '|' ||"
                 " crmf_owner_cuse_fkey FROM CRM_Follow_Up"),
            "VOQMARN 5.0: Informação de Aceite INSERIDA|O1|C1|0000000000");
  const std::string memo = text("SELECT crmf_memo FROM CRM_Follow_Up");
  EXPECT_EQ(memo.rfind("A Informação de Aceite neste documento foi INSERIDA às ", 0), 0U);
  EXPECT_NE(memo.find(".\r\nObservações: por telefone"), std::string::npos) << memo;
}

TEST_F(OrderDialogsTest, ClearingABudgetsDateRemovesItsAcceptance) {
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_confirmacao_data = '2024-05-01 14:30',"
      " sebu_confirmacao_memo = ' ok ' WHERE sebu_pkey = 'B1'");
  auto d = acceptance("O1", "B1");  // the budget wins
  ASSERT_TRUE(d->dtpDate.Value().has_value());
  EXPECT_EQ(*d->dtpDate.Value(), vb::DateTime::from_parts(2024, 5, 1, 14, 30));
  EXPECT_EQ(d->txtMemo.Text(), "ok");
  d->dtpDate.user_clear();
  EXPECT_EQ(d->txtMemo.Text(), "");
  d->cmdSave_Click();
  EXPECT_EQ(text("SELECT COALESCE(sebu_confirmacao_data::text, 'NULL') || '|' ||"
                 " sebu_confirmacao_memo FROM Sell_Order_Budget WHERE sebu_pkey = 'B1'"),
            "NULL|");
  EXPECT_EQ(text("SELECT COALESCE(vivi_confirmacao_data::text, 'NULL') FROM Sell_Order"), "NULL");
  EXPECT_EQ(text("SELECT crmf_assunto || '|' || crmf_sebu_fkey || '|' ||"
                 " COALESCE(crmf_vivi_fkey, '-') FROM CRM_Follow_Up"),
            "VOQMARN 5.0: Informação de Aceite REMOVIDA|B1|-");
  EXPECT_EQ(text("SELECT strpos(crmf_memo, 'Observações') FROM CRM_Follow_Up"), "0");
}

TEST_F(OrderDialogsTest, CancellingWritesNothing) {
  auto d = acceptance("O1", "");
  d->dtpDate.user_pick(vb::DateTime::from_parts(2024, 5, 18));
  d->cmdClose_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM CRM_Follow_Up"), 0);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order WHERE vivi_confirmacao_data IS NOT NULL"), 0);
}

// The acceptance and its event are one unit.
TEST_F(OrderDialogsTest, AnEventThatCannotBeWrittenKeepsNoAcceptance) {
  conn().execute("ALTER TABLE CRM_Follow_Up ADD CONSTRAINT refuse_all CHECK (false) NOT VALID");
  auto d = acceptance("O1", "");
  d->dtpDate.user_pick(vb::DateTime::from_parts(2024, 5, 18));
  host.answer(ui::vbOK);  // the error shown
  d->cmdSave_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order WHERE vivi_confirmacao_data IS NOT NULL"), 0);
}

TEST_F(OrderDialogsTest, TheOrderTypeIsChosenAmongTheRegisteredOnes) {
  conn().execute(
      "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc) VALUES"
      " ('01002', '002', 'Urgente'), ('01001', '001', 'Normal')");
  host.on_modal<frm_Sell_Order_Type>([](frm_Sell_Order_Type& d) {
    ASSERT_EQ(d.cboTipoPedido.ListCount(), 3);
    EXPECT_EQ(d.cboTipoPedido.List(1), "001 - Normal");
    EXPECT_EQ(d.cboTipoPedido.ListIndex(), 2);  // the current type
    d.cboTipoPedido.SetListIndex(1);
    d.cmdOk_Click();
  });
  EXPECT_EQ(deliveries::choose_order_type("01002"), std::optional<std::string>("01001"));
  // A type no longer registered starts on "<SEM TIPO DEFINIDO>", which answers none.
  host.on_modal<frm_Sell_Order_Type>([](frm_Sell_Order_Type& d) {
    EXPECT_EQ(d.cboTipoPedido.ListIndex(), 0);
    d.cmdOk_Click();
  });
  EXPECT_EQ(deliveries::choose_order_type("GONE"), std::optional<std::string>(""));
  host.on_modal<frm_Sell_Order_Type>([](frm_Sell_Order_Type& d) { d.cmdCancelar_Click(); });
  EXPECT_EQ(deliveries::choose_order_type("01001"), std::nullopt);
}

}  // namespace
}  // namespace sales::test
