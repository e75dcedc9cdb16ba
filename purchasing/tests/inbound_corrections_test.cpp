// The browse's corrections of a saved inbound document: the entry moment moved with its kardex
// row and the product's kardex replayed, the number carried into the kardex rows and the
// payables by due date, and nothing written on No or without the edit right.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_DateTime.h"
#include "core/screens/dialogs/frmGeneric_Textbox.h"
#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/posting/stock_store.h"

namespace purchasing::inbound {
namespace {

using Browse = frm_Fiscal_Document_In_Maint;

class InboundCorrectionsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    clock_.emplace(vb::DateTime::from_parts(2024, 3, 25, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
    Session().BranchCode = "001";
    stock::install_stock_services();
    grant_form_rights({"MNU_ESTOQUE_FIIN", "frm_Fiscal_Document_In", "HIEDP"});
    conn().execute_script(R"(
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES ('01000001', '000001', 'AÇOS');
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit)
  VALUES ('P1', '1001', 'PARAFUSO', 'UN');
INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal');
INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto)
  VALUES ('COMPRA', 'Compra', 'E', 1);
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_in___date)
  VALUES ('D1', '0000000045', '01000001', '2024-03-15 10:00');
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_moty_fkey,
  fiit_qty, fiit_qtde_pend) VALUES ('I1', 'D1', 'P1', 'COMPRA', 10, 0);
INSERT INTO Account_ToPay (topa_pkey, topa_fiin_fkey, topa_docu_numb, topa_due__date) VALUES
  ('T3', 'D1', 'X', '2024-03-30'), ('T1', 'D1', 'Y', '2024-03-10'), ('T2', 'D1', 'Z', '2024-03-20');
)");
    post(vb::DateTime::from_parts(2024, 3, 1, 9, 0, 0), 5, "3", "");
    post(vb::DateTime::from_parts(2024, 3, 12, 9, 0, 0), 5, "9", "");
    const std::string row = post(vb::DateTime::from_parts(2024, 3, 15, 10, 0, 0), 10, "12", "I1");
    conn().execute("UPDATE Fiscal_Document_In_Item SET fiit_kard_fkey = $1 WHERE fiit_pkey = 'I1'",
                   {db::Value(row)});
  }
  void TearDown() override {
    Forms().unload<Browse>();
    clock_.reset();
    SessionTest::TearDown();
  }
  std::string post(vb::DateTime when, double qty, const char* cost, const std::string& item) {
    stock::StockMovement m;
    m.dData_Movimento = when;
    m.sMovimentType = "COMPRA";
    m.sProd_Pkey = "P1";
    m.dQtdeRef = qty;
    m.dCusto = *vb::Currency::parse(cost);
    m.sAlmx_Pkey = "W1";
    m.sFiit_Pkey = item;
    if (!item.empty()) m.sFiin_Pkey = "D1";
    EXPECT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
    return m.sKardPkey;
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    std::string out;
    for (; !rs.EOF_(); rs.MoveNext())
      out += (out.empty() ? "" : ",") + rs.Fields(0).Value().text_or_empty();
    return out;
  }
  Browse& browse() {
    Browse& f = Forms().get<Browse>();
    f.Load();
    return f;
  }
  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock_;
};

TEST_F(InboundCorrectionsTest, AnEarlierEntryMovesItsKardexRowAndReplaysTheProduct) {
  // Before: the 12 March entry averages 6,00 over 10 units.
  EXPECT_EQ(text("SELECT kard_actu_qtde::float8 || ' ' || kard_custo_medio::float8 FROM Kardex"
                 " WHERE kard_data = '2024-03-12 09:00'"),
            "10 6");
  host.on_modal<frmGeneric_DateTime>([](frmGeneric_DateTime& d) {
    d.dtpData.SetValue(vb::DateTime::from_parts(2024, 3, 10));
    d.dtpHora.SetValue(vb::DateTime::from_parts(2024, 3, 10, 14, 30, 0));
    d.cmdOk_Click();
  });
  host.answer("Confirma alteração da data e hora de entrada dos materiais?", ui::vbYes);
  EXPECT_TRUE(browse().Ajusta_Data_Entrada("D1"));
  EXPECT_EQ(text("SELECT to_char(fiin_in___date, 'DD/MM HH24:MI') FROM Fiscal_Document_In"),
            "10/03 14:30");
  EXPECT_EQ(text("SELECT to_char(kard_data, 'DD/MM HH24:MI') FROM Kardex WHERE kard_fiit_fkey"
                 " = 'I1'"),
            "10/03 14:30");
  // After: the document's ten units at 12,00 come before it: 20 units averaging 9,00.
  EXPECT_EQ(text("SELECT kard_actu_qtde::float8 || ' ' || kard_custo_medio::float8 FROM Kardex"
                 " WHERE kard_data = '2024-03-12 09:00'"),
            "20 9");
}

TEST_F(InboundCorrectionsTest, ANewNumberRenamesTheKardexAndThePayablesByDueDate) {
  host.on_modal<frmGeneric_Textbox>([](frmGeneric_Textbox& d) {
    EXPECT_EQ(d.txtInformacao.Text(), "0000000045");
    d.txtInformacao.SetText("12345");
    d.cmdOk_Click();
  });
  host.answer("Confirma alteração do número do documento?", ui::vbYes);
  EXPECT_TRUE(browse().Ajusta_Numero_Nota("D1"));
  EXPECT_EQ(text("SELECT fiin_code FROM Fiscal_Document_In"), "0000012345");
  EXPECT_EQ(text("SELECT kard_docu_numb FROM Kardex WHERE kard_fiit_fkey = 'I1'"), "0000012345");
  EXPECT_EQ(text("SELECT topa_docu_numb FROM Account_ToPay ORDER BY topa_pkey"),
            "0000012345/1,0000012345/2,0000012345/3");
}

TEST_F(InboundCorrectionsTest, NoOrNoRightWritesNothing) {
  host.on_modal<frmGeneric_Textbox>([](frmGeneric_Textbox& d) {
    d.txtInformacao.SetText("99");
    d.cmdOk_Click();
  });
  host.answer("Confirma alteração do número do documento?", ui::vbNo);
  EXPECT_FALSE(browse().Ajusta_Numero_Nota("D1"));
  EXPECT_FALSE(browse().Ajusta_Numero_Nota("NONE"));
  conn().execute("DELETE FROM VOQ_Rights");
  host.answer("Você não possui permissão para alterar notas fiscais de entrada já gravadas.",
              ui::vbOK);
  EXPECT_FALSE(browse().Ajusta_Data_Entrada("D1"));
  EXPECT_EQ(text("SELECT fiin_code || ' ' || to_char(fiin_in___date, 'DD/MM') FROM"
                 " Fiscal_Document_In"),
            "0000000045 15/03");
}

}  // namespace
}  // namespace purchasing::inbound
