// The invoicing-release form through the headless Host: what it shows of each item, how a
// typed quantity is checked, what OK and Cancel leave, and the whole road from the order's
// release through the form to the invoiced document.
#include <gtest/gtest.h>

#include "core/screens/forms/voq_proc_forms.h"
#include "invoicing/screens/release/frmLiberaFaturamento_New.h"
#include "invoicing/tests/invoicing_fixture.h"

namespace invoicing::test {
namespace {

class ReleaseFormTest : public InvoicingTest {
 protected:
  // A saved order, not released, of one item of 10 with 3 invoiced and 1 cancelled.
  std::string order_with_history() {
    auto o = order("C1", "VENDA");
    o->Seri = "1";
    o->Mofi_Fkey = "EMIS";
    auto l = line("P1", 10);
    l->Unit_Pric = 10;
    o->AddItem(l);
    auto a = std::make_shared<Cls_Sell_Account>();
    a->Sequ = 1;
    a->Days = 30;
    a->Perc = 100;
    a->ToDate = vb::DateTime::from_parts(2024, 4, 1);
    o->AddAccount(a);
    EXPECT_TRUE(o->Save());
    conn().execute(
        "UPDATE Sell_Order_Iten SET seli_qty_faturado = 3, seli_qty_cancelado = 1, seli_prod_unit"
        " = 'UN' WHERE seli_vivi_fkey = $1",
        {o->Pkey});
    return o->Pkey;
  }
  static std::string cells(frmLiberaFaturamento_New& f, int row) {
    const ui::ReportRecord& r = f.rptItens.Records().Record(row);
    std::string out = r.Item(frmLiberaFaturamento_New::kCheck).Checked() ? "x" : "-";
    for (int c : {frmLiberaFaturamento_New::kPending, frmLiberaFaturamento_New::kRequisition,
                  frmLiberaFaturamento_New::kFreeStock, frmLiberaFaturamento_New::kReleased}) {
      out += " " + r.Item(c).Caption();
    }
    return out;
  }
  static bool type_released(frmLiberaFaturamento_New& f, const char* text) {
    return f.rptItens.user_edit(f.rptItens.Rows().Row(0),
                                *f.rptItens.Columns().Find(frmLiberaFaturamento_New::kReleased),
                                vb::Variant(text));
  }
};

TEST_F(ReleaseFormTest, ShowsWhatIsOpenAndChecksTheTypedQuantity) {
  const std::string key = order_with_history();
  frmLiberaFaturamento_New f;
  f.Show();
  f.VoqLoad(key);
  // Open 10 - (3 + 1); stock 100 less the 0 released elsewhere.
  EXPECT_EQ(cells(f, 0), "x 6,000 0,000 100,000 6,000");
  EXPECT_EQ(f.lblQtdeItens.Caption(), "1 Itens(s) existentes.");
  // The line comes ticked, and the count says so; unticking all and ticking all again follow.
  EXPECT_EQ(f.lblQtdeMarcados.Caption(), "1 Itens(s) marcados para liberação.");
  f.cmdDesmarcar.user_click();
  EXPECT_EQ(f.lblQtdeMarcados.Caption(), "0 Itens(s) marcados para liberação.");
  f.cmdSelecionar.user_click();
  EXPECT_EQ(f.lblQtdeMarcados.Caption(), "1 Itens(s) marcados para liberação.");

  struct Case {
    const char* typed;
    bool accepted;
    const char* instruction;
  };
  const Case cases[] = {
      {"abc", false, "Preenchimento Incorreto"},
      {"0", false, "Saldo Inválido"},
      {"7", false, "Saldo Inválido"},
      {"2,34967", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);  // as typed under the regional decimal comma
    host.clear_dialogs();
    if (!c.accepted) host.answer(Voq_Proc::kTaskOk);
    EXPECT_EQ(type_released(f, c.typed), c.accepted);
    if (c.instruction) {
      ASSERT_EQ(host.dialogs().size(), 1u);
      EXPECT_EQ(host.dialogs()[0].instruction, c.instruction);
    }
  }
  double qty = 0;
  f.txtCarr_Qtde.SetText("3");
  f.txtCarr_Especie.SetText("CAIXA");
  f.cmdOk.user_click();
  EXPECT_TRUE(f.Sucess());
  EXPECT_TRUE(f.ChecaLiberacao_New(
      f.rptItens.Records().Record(0).Item(frmLiberaFaturamento_New::kItemKey).Value().to_text(),
      qty));
  EXPECT_DOUBLE_EQ(qty, 2.3496);  // typed "2,34967", released cut to the column's four decimals
  EXPECT_EQ(scalar("SELECT trim_scale(vivi_carr_qty) || ':' || vivi_carr_espe FROM Sell_Order"),
            "3:CAIXA");
}

TEST_F(ReleaseFormTest, NothingTickedKeepsTheFormOpenAndCancelWritesNothing) {
  const std::string key = order_with_history();
  frmLiberaFaturamento_New f;
  f.Show();
  f.VoqLoad(key);
  f.cmdDesmarcar.user_click();
  host.answer(kNothingReleased, ui::vbOK);
  f.cmdOk.user_click();
  EXPECT_FALSE(f.Sucess());
  const std::string volumes = scalar("SELECT vivi_carr_espe FROM Sell_Order");
  f.txtCarr_Especie.SetText("CAIXA");
  f.cmdBack.user_click();
  EXPECT_FALSE(f.Sucess());
  EXPECT_EQ(scalar("SELECT vivi_carr_espe FROM Sell_Order"), volumes);
}

TEST_F(ReleaseFormTest, AnOrderReleasedThroughTheFormIsInvoicedWithItsStockAndTitles) {
  install_release_form();
  const std::string key = order_with_history();
  host.on_modal("frmLiberaFaturamento_New", [](ui::Form& form) {
    auto& f = dynamic_cast<frmLiberaFaturamento_New&>(form);
    type_released(f, "4");
    f.cmdOk.user_click();
  });
  ASSERT_TRUE(Cls_Sell_Order().Liberate_Sell_Order(key));
  EXPECT_EQ(number("SELECT seli_qty_faturar FROM Sell_Order_Iten"), "4");

  std::string document;
  ASSERT_TRUE(invoice({key}, document)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(number("SELECT seli_qty_faturado FROM Sell_Order_Iten"), "7");
  EXPECT_EQ(balance("P1"), "94/2");  // 4 left the stock; the 2 still open stay reserved
  EXPECT_EQ(
      number("SELECT sum(tore_valu) FROM Account_ToReceive WHERE tore_fiou_fkey = $1", {document}),
      "40");
}

}  // namespace
}  // namespace invoicing::test
