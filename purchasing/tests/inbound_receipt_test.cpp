// The receipt of a saved inbound document into stock and its financial position: the items
// listed, the receiving warehouse and its quarantine redirection, the quantity cut to two
// decimals, nothing pending, a stale list received again, and the payables with their totals.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/inbound/dialogs/receipt_store.h"
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Financ.h"
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Receive.h"
#include "stock/posting/stock_store.h"

namespace purchasing::inbound {
namespace {

namespace rc = dialogs;
constexpr const char* kConfirm = "Confirma recebimento dos materiais no almoxarifado indicado?";
constexpr const char* kNothing =
    "Todo o documento já foi atendido, não havendo saldo pendente para recebimento.";

class InboundReceiptTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    clock_.emplace(vb::DateTime::from_parts(2024, 3, 15, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
    Session().BranchCode = "001";
    stock::install_stock_services();
    // D1 enters on 14 March into W2: P1 pending 2,3456, P2 pending 0,0056, a service and a
    // direct-sale product, which never move stock.
    conn().execute_script(R"(
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000001', '000001', 'AÇOS');
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_service,
  prod_fal3_fkey) VALUES ('P1', '1001', 'PARAFUSO', 'UN', 0, NULL),
  ('P2', '1002', 'PORCA', 'UN', 0, NULL), ('S1', '9001', 'FRETE', 'SV', 1, NULL),
  ('V1', '9002', 'VENDA DIRETA', 'UN', 0, '01999999');
INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_exige_quarentena, almx_quarentena) VALUES
  ('W1', 'Inspeção', true, false), ('W2', 'Principal', false, false),
  ('WQ', 'Quarentena', false, true);
INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto)
  VALUES ('COMPRA', 'Compra', 'E', 1);
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_almx_fkey,
  fiin_in___date) VALUES ('D1', '0000000045', '01000001', 'W2', '2024-03-14 08:30');
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_moty_fkey,
  fiit_qty, fiit_qtde_pend, fiit_unit_cust) VALUES
  ('I1', 'D1', 'P1', 'COMPRA', 3, 2.3456, 12.5), ('I2', 'D1', 'P2', 'COMPRA', 1, 0.0056, 4),
  ('I3', 'D1', 'S1', 'COMPRA', 1, 1, 10), ('I4', 'D1', 'V1', 'COMPRA', 1, 1, 10);
INSERT INTO Account_ToPay (topa_pkey, topa_fiin_fkey, topa_docu_numb, topa_sequ, topa_due__date,
  topa_valu, topa_valu_liqu) VALUES
  ('T10', 'D1', '0000000045/10', '10', '2024-03-01', 10.129, 10),
  ('T2', 'D1', '0000000045/2', '2', '2024-04-30', 20, 19.5);
)");
  }
  void TearDown() override {
    Forms().unload<frm_Fiscal_Document_In_Receive>();
    Forms().unload<frm_Fiscal_Document_In_Financ>();
    clock_.reset();
    SessionTest::TearDown();
  }
  frm_Fiscal_Document_In_Receive& open() {
    Forms().unload<frm_Fiscal_Document_In_Receive>();
    auto& f = Forms().get<frm_Fiscal_Document_In_Receive>();
    f.Load();
    f.VoqLoad("D1");
    return f;
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? std::string("<none>") : rs.Fields(0).Value().text_or_empty();
  }
  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock_;
};

TEST_F(InboundReceiptTest, TheReceiptPostsThePendingQuantitiesCutToTwoDecimals) {
  auto& f = open();
  // The service and the direct-sale product are not listed; a quantity too small to post is.
  ASSERT_EQ(f.rptReceb.Records().Count(), 2);
  EXPECT_EQ(f.rptReceb.Records().Record(0).Item(f.kSaldo).display_text(), "2,3456");
  EXPECT_EQ(f.cboAlmoxarifado.Text(), "Principal");
  host.answer(kConfirm, ui::vbYes);
  f.cmdReceber_Click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(text("SELECT fiit_qtde_pend::text FROM Fiscal_Document_In_Item WHERE fiit_pkey = 'I1'"),
            "0.0056");
  EXPECT_EQ(text("SELECT fiit_qtde_pend::text FROM Fiscal_Document_In_Item WHERE fiit_pkey = 'I2'"),
            "0.0056");
  EXPECT_EQ(text("SELECT kard_qtde::text || ' ' || kard_almx_fkey || ' ' ||"
                 " to_char(kard_data, 'DD/MM HH24:MI') FROM Kardex INNER JOIN"
                 " Fiscal_Document_In_Item ON fiit_kard_fkey = kard_pkey::text"
                 " WHERE fiit_pkey = 'I1'"),
            "2.340000 W2 14/03 08:30");
  EXPECT_EQ(text("SELECT COUNT(*) FROM Kardex"), "1");
  // What is left cuts to nothing: there is nothing more to receive.
  auto& again = open();
  host.answer(kNothing, ui::vbOK);
  again.cmdReceber_Click();
  EXPECT_EQ(text("SELECT COUNT(*) FROM Kardex"), "1");
}

TEST_F(InboundReceiptTest, AWarehouseRequiringQuarantineReceivesIntoTheQuarantine) {
  auto& f = open();
  f.cboAlmoxarifado.SetListIndex(ui::find_key(f.cboAlmoxarifado, "W1"));
  host.answer(kConfirm, ui::vbYes);
  f.cmdReceber_Click();
  EXPECT_EQ(text("SELECT string_agg(DISTINCT kard_almx_fkey, ',') FROM Kardex"), "WQ");
  // No answer: nothing is posted and the dialog stays.
  conn().execute("UPDATE Fiscal_Document_In_Item SET fiit_qtde_pend = 1 WHERE fiit_pkey = 'I2'");
  auto& g = open();
  g.cboAlmoxarifado.SetListIndex(-1);
  host.answer("Informe corretamente o almoxarifado de recebimento dos materiais.", ui::vbOK);
  g.cmdReceber_Click();
  EXPECT_TRUE(g.loaded());
  EXPECT_EQ(text("SELECT COUNT(*) FROM Kardex"), "1");
}

// Two workstations list the same document; the one that receives second (its list read before
// the first receipt) finds the quantities gone and receives nothing at all.
TEST_F(InboundReceiptTest, AListReceivedByAnotherWorkstationReceivesNothing) {
  const std::vector<rc::ReceiptLine> stale = rc::receivable_items(conn(), "D1");
  ASSERT_TRUE(rc::receive("D1", "W2", rc::receivable_items(conn(), "D1")).ok);
  conn().execute("UPDATE Fiscal_Document_In_Item SET fiit_qtde_pend = 1 WHERE fiit_pkey = 'I2'");
  const rc::ReceiptResult late = rc::receive("D1", "W2", stale);
  EXPECT_FALSE(late.ok);
  EXPECT_NE(late.message.find("já foi recebido em outra estação"), std::string::npos);
  EXPECT_EQ(text("SELECT COUNT(*) FROM Kardex"), "1");
  EXPECT_EQ(text("SELECT fiit_qtde_pend::text FROM Fiscal_Document_In_Item WHERE fiit_pkey = 'I2'"),
            "1.0000");
}

TEST_F(InboundReceiptTest, TheFinancialPositionListsThePayablesInSequenceWithTheirTotals) {
  auto& f = Forms().get<frm_Fiscal_Document_In_Financ>();
  f.Load();
  f.SetFiin_Pkey("D1");
  ASSERT_EQ(f.lvwTitulos.ItemCount(), 2);
  EXPECT_EQ(f.lvwTitulos.Item(1).Text(), "0000000045/2");
  EXPECT_EQ(f.lvwTitulos.Item(2).SubItems(1), "01/03/2024");
  EXPECT_EQ(f.lvwTitulos.Item(2).SubItems(2), "10,12");
  EXPECT_EQ(f.panTotal_Emissao.Caption(), "R$ 30,12");
  EXPECT_EQ(f.panTotal_Liquido.Caption(), "R$ 29,50");
  // Nothing selected: the buttons do nothing.
  f.tbrTopa_ButtonClick("Detalhes");
}

}  // namespace
}  // namespace purchasing::inbound
