// The references of an outgoing item through the headless Host: finding an inbound document of
// the item's product, the add checks, a reference refused when another workstation took the
// pending quantity meanwhile, the first-in-first-out fill and removal.
#include <gtest/gtest.h>

#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "invoicing/screens/subforms/frm_ConsultaNotaFiscal_Item_Referencia.h"
#include "invoicing/subforms/reference_store.h"
#include "platform/ui_test/test_host.h"

namespace invoicing::test {
namespace {

class ReferencesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_sequ,"
        " fiot_prod_fkey, fiot_prod_bar__code, fiot_prod_desc, fiot_qty)"
        " VALUES ('OUT1', 'D1', '001', 'P1', ' 789 ', 'Parafuso', 10)");
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia)"
        " VALUES ('01000042', '000042', 'Aço Forte Ltda', 'AÇO FORTE')");
  }
  // An inbound document of the product, from the supplier, with one item.
  void inbound(const std::string& item, const std::string& number, int day, double qty,
               const std::string& product = "P1") {
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_date, fiin_dist_fkey,"
        " fiin_valu, fiin_type) VALUES ($1, $2, $3, '01000042', 500, '1')",
        {db::Value("DOC" + item), db::Value(number),
         db::Value(vb::DateTime::from_parts(2024, 2, day))});
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty)"
        " VALUES ($1, $2, $3, $4)",
        {db::Value(item), db::Value("DOC" + item), db::Value(product), db::Value(qty)});
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "" : rs.Fields(0).Value().text_or_empty();
  }
  std::string references() {
    return scalar(
        "SELECT string_agg(fddp_origem_fiit_fkey || '=' || fddp_qtde::numeric(10,2), ' '"
        " ORDER BY fddp_origem_fiit_fkey, fddp_qtde) FROM Fiscal_Document_Out_Dependency"
        " WHERE fddp_fiot_fkey = 'OUT1'");
  }
  void open(frm_ConsultaNotaFiscal_Item_Referencia& f) {
    f.Load();
    f.VoqLoad("OUT1");
    f.Show();
    f.tabNF.user_select_tab(1);
  }
  void search(frm_ConsultaNotaFiscal_Item_Referencia& f, const std::string& number) {
    f.txtCode.user_replace(number);
    f.cmdBuscar_Terceiros.user_click();
  }

  ui_test::TestHost host;
};

TEST_F(ReferencesTest, FindsTheInboundItemAndChecksTheQuantityBeforeWriting) {
  inbound("IN1", "0000000123", 1, 6);
  inbound("IN2", "0000000456", 2, 30);
  frm_ConsultaNotaFiscal_Item_Referencia f;
  open(f);
  EXPECT_EQ(f.panProduto.Caption(), "[789] - [Parafuso]");

  host.answer(kNoSource, ui::vbOK);
  f.cmdAdicionar.user_click();
  host.answer(kInvalidNumber, ui::vbOK);
  search(f, "12A");
  host.answer(kSourceNotFound, ui::vbOK);
  search(f, "999");

  // The issuer's typed code narrows the search to that supplier.
  f.perDist.user_type("42");
  f.txtQtde.SetFocus();
  EXPECT_EQ(f.perDist.Description(), "AÇO FORTE");
  search(f, "0000000123");
  EXPECT_EQ(f.panCust_Desc.Caption(), "Aço Forte Ltda");
  EXPECT_EQ(f.panEmissao.Caption(), "01/02/2024");
  EXPECT_EQ(f.txtQtde.Value(), 6);

  struct Case {
    double qty;
    const char* refusal;
  };
  const Case refused[] = {{0, kNoQuantity}, {6.01, kOverSourcePending}};
  for (const Case& c : refused) {
    f.txtQtde.user_enter(c.qty);
    host.answer(c.refusal, ui::vbOK);
    f.cmdAdicionar.user_click();
  }
  EXPECT_EQ(references(), "");
  f.txtQtde.user_enter(6);
  f.cmdAdicionar.user_click();
  EXPECT_EQ(references(), "IN1=6.00");
  EXPECT_EQ(f.panQtde_Pendente.Caption(), "");  // the source is cleared after an add

  // A source with more than the item holds is capped by the item's whole quantity.
  f.perDist.ClearField();
  search(f, "0000000456");
  f.txtQtde.user_enter(10.01);
  host.answer(kOverItemQuantity, ui::vbOK);
  f.cmdAdicionar.user_click();
  f.txtQtde.user_enter(10);
  f.cmdAdicionar.user_click();
  EXPECT_EQ(references(), "IN1=6.00 IN2=10.00");
  EXPECT_EQ(f.rptReferencia.Records().Count(), 2);
}

TEST_F(ReferencesTest, AQuantityTakenMeanwhileElsewhereIsRefused) {
  inbound("IN1", "0000000123", 1, 6);
  frm_ConsultaNotaFiscal_Item_Referencia f;
  open(f);
  search(f, "0000000123");
  // Another item references 4 of it after the search showed 6 pending.
  ASSERT_TRUE(subforms::add_reference("OTHER", "IN1", "", vb::Currency::from_units(4)));
  f.txtQtde.user_enter(5);
  host.answer(kOverSourcePending, ui::vbOK);
  f.cmdAdicionar.user_click();
  EXPECT_EQ(references(), "");
  EXPECT_FALSE(subforms::add_reference("OUT1", "IN1", "", vb::Currency::from_units(3)));
  EXPECT_TRUE(subforms::add_reference("OUT1", "IN1", "", vb::Currency::from_units(2)));
}

TEST_F(ReferencesTest, FifoTakesTheOldestPendingFirstAndRemovalAsks) {
  inbound("IN3", "3", 9, 8);
  inbound("IN1", "1", 1, 4);
  inbound("IN2", "2", 5, 5);
  inbound("INX", "4", 1, 50, "OTHER");
  ASSERT_TRUE(subforms::add_reference("ELSEWHERE", "IN2", "", vb::Currency::from_units(2)));
  frm_ConsultaNotaFiscal_Item_Referencia f;
  open(f);
  f.cmdFifo.user_click();
  EXPECT_EQ(references(), "IN1=4.00 IN2=3.00 IN3=3.00");
  // Ordered by the inbound documents' dates, with the total in the footer.
  ASSERT_EQ(f.rptReferencia.Records().Count(), 3);
  EXPECT_EQ(f.rptReferencia.Records().Record(0).Item(0).Value().text_or_empty(), "Nota Terceiros");
  EXPECT_EQ(f.rptReferencia.Records().Record(0).Item(1).Value().text_or_empty(), "1");
  EXPECT_EQ(f.rptReferencia.Records().Record(2).Item(4).Value().to_currency(),
            vb::Currency::from_units(3));
  ASSERT_EQ(f.rptReferencia.FooterRecords().Count(), 1);
  EXPECT_EQ(f.rptReferencia.FooterRecords().Record(0).Item(4).Caption(), "10,00");

  f.rptReferencia.user_select(f.rptReferencia.Rows().Row(0));
  host.answer("Confirme remoção da referência?", ui::vbNo);
  f.cmdRemover.user_click();
  f.rptReferencia.user_select(f.rptReferencia.Rows().Row(0));
  host.answer("Confirme remoção da referência?", ui::vbYes);
  f.cmdRemover.user_click();
  EXPECT_EQ(references(), "IN2=3.00 IN3=3.00");

  // A second fill spreads the whole quantity again over what is still pending.
  f.cmdFifo.user_click();
  EXPECT_EQ(references(), "IN1=4.00 IN2=3.00 IN3=3.00 IN3=5.00");
}

}  // namespace
}  // namespace invoicing::test
