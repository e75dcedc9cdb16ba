// The purchase information centre: its tabs under their rights, the product and supplier
// lists and their filters, the inactivation under the right to change products, the purchases
// against returns of a period, and the stock balances under the consultation's filters.
#include <gtest/gtest.h>

#include "analytics/screens/purchasing/frmEstatistica_Compra.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "products/pricing/Cls_Product.h"

namespace analytics::purchase_centre {
namespace {

// The tests grant rights first and call opened() afterwards, because the tabs are settled for the
// form when it is shown. Several expectations depend on the contrasts between the four seeded
// products.
class PurchaseCentreTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    // The session is a global, so it is emptied before the base set-up and sign-in; otherwise
    // values left by an earlier test could carry into this one.
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    // PA is active and has three attribute rows, PB is inactive with a negative balance, PC alone
    // has a prod_prmo_fkey, and PT alone has prod_sc_produto at 1. The two suppliers share code
    // 0001 and differ in the first two characters of their keys.
    conn().execute_script(
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('01F1', 'F1', 'ACME'),"
        " ('01F2', 'F2', 'BETA');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc) VALUES ('01G', 'GERAL');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fact_fkey,"
        " prod_type, prod_sc_produto, prod_defa_tax2, prod_buy__pric, prod_prmo_fkey,"
        " prod_fal3_fkey) VALUES"
        " ('PA', 'A1', 'PARAFUSO 10%', 'UN', '01F1', '2', 0, 5, 2, NULL, '01G'),"
        " ('PB', 'B1', 'PORCA D''AGUA', 'UN', '01F2', '4', 0, 0, 0, NULL, '01G'),"
        " ('PC', 'C1', 'PARAFUSO 100', 'UN', '01F1', '2', 0, 0, 3, 'M1', '01G'),"
        " ('PT', 'T1', 'TINTA BASE', 'LT', '01F1', '2', 1, 0, 1, NULL, '01G');"
        "INSERT INTO Product_Attributes (prat_pkey, prat_prod_fkey, prat_patd_fkey) VALUES"
        " ('AT1', 'PA', 'D1'),"
        " ('AT2', 'PA', 'D2'), ('AT3', 'PA', 'D3');"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) VALUES"
        " ('PA', '11111111-1111-1111-1111-111111111111', 5, 1),"
        " ('PB', '11111111-1111-1111-1111-111111111111', -2, 0),"
        " ('PC', '11111111-1111-1111-1111-111111111111', 9, 0);"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_phon) VALUES"
        " ('010001', '0001', 'FORNECEDOR UM LTDA', 'UM', '1111'),"
        " ('020001', '0001', 'OUTRA EMPRESA', 'OUTRA', '2222');");
  }
  void TearDown() override {
    Forms().unload<frmEstatistica_Compra>();
    SessionTest::TearDown();
  }
  // The right is found by name under mnuStockEst and inserted through a SELECT. A misspelt name
  // matches no row and inserts nothing without an error, so the test would then fail on a hidden
  // tab.
  void grant(std::initializer_list<const char*> rights) {
    for (const char* r : rights)
      conn().execute(
          "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
          " fuse_pkey FROM VOQ_Function_Security WHERE fuse_menu = 'mnuStockEst' AND"
          " fuse_function_name = $2",
          {db::Value(Session().UserKey), db::Value(r)});
  }
  frmEstatistica_Compra& opened() {
    frmEstatistica_Compra& f = Forms().get<frmEstatistica_Compra>();
    f.Show();
    return f;
  }
  // List items are numbered from 1. With a status column the text becomes code:status, such as
  // "A1:ATIVO", so one comparison covers order, content and status.
  static std::string codes(ui::ListView& list, int status_column = -1) {
    std::string out;
    for (int i = 1; i <= list.ItemCount(); ++i) {
      out += (i > 1 ? " " : "") + list.Item(i).Text();
      if (status_column >= 0) out += ":" + list.Item(i).SubItems(status_column);
    }
    return out;
  }
  // Row 0 holds the headings and is skipped. Cells are joined with "|" and each row ends in a line
  // break, the last one included.
  static std::string rows(const ui::FlexGrid& g, int cols) {
    std::string out;
    for (int r = 1; r < g.Rows(); ++r) {
      for (int c = 0; c < cols; ++c) out += (c ? "|" : "") + g.TextMatrix(r, c);
      out += "\n";
    }
    return out;
  }
  ui_test::TestHost host;
};

TEST_F(PurchaseCentreTest, EachTabShowsOnlyUnderItsRight) {
  frmEstatistica_Compra& none = opened();
  EXPECT_FALSE(none.tabAnalise.Visible());
  EXPECT_TRUE(none.panNoAccess.Visible());
  // The form is unloaded so that the next opened() builds it afresh and takes the new right into
  // account.
  Forms().unload<frmEstatistica_Compra>();
  grant({"MOSTRAR PASTA CONSULTAS"});
  frmEstatistica_Compra& f = opened();
  EXPECT_TRUE(f.tabAnalise.Visible());
  EXPECT_FALSE(f.panNoAccess.Visible());
  // The right to one tab must not bring in the other three, nor the attributes button checked
  // after the loop.
  for (int tab = 0; tab < 4; ++tab)
    EXPECT_EQ(f.tabAnalise.TabVisible(tab), tab == frmEstatistica_Compra::kTabConsultas) << tab;
  EXPECT_FALSE(f.tbrProduct.Button("Atributos")->Visible());
}

TEST_F(PurchaseCentreTest, TheProductListFindsWhatItsFiltersNameLiterally) {
  grant({"MOSTRAR PASTA PRODUTO"});
  frmEstatistica_Compra& f = opened();
  const auto list = [&] {
    f.cmdProduct_Refresh_Click();
    return codes(f.lvwProduct, frmEstatistica_Compra::kStatusColumn);
  };
  // No product chosen: every product but the tinting system's.
  f.optProd_Produto.SetValue(true);
  EXPECT_EQ(list(), "A1:ATIVO B1:INATIVO C1:ATIVO");
  EXPECT_EQ(f.lblProd_Qtde.Caption(), "3 Produtos encontrados...");
  // A typed "%" and a quote are looked for as they are.
  f.txtProd_Descricao.SetText("10%");
  // If "%" were taken as a wildcard, "10%" would also find C1, whose description is PARAFUSO 100.
  EXPECT_EQ(list(), "A1:ATIVO");
  f.txtProd_Descricao.SetText("D'AGUA");
  EXPECT_EQ(list(), "B1:INATIVO");
  f.txtProd_Code_Inicial.SetText("A");
  f.txtProd_Code_Final.SetText("B1");
  // The description typed before no longer applies, as A1 has no D'AGUA in it. The bounds compare
  // as text: "A1" comes after "A", B1 is included as the upper bound, and C1 is beyond it.
  EXPECT_EQ(list(), "A1:ATIVO B1:INATIVO");
  // Three attribute rows list the product once; marking alone lists all and paints it.
  f.optProd_Produto.SetValue(true);
  f.chkAttIn.SetValue(ui::vbChecked);
  EXPECT_EQ(list(), "A1:ATIVO");
  // The two attribute filters exclude each other, so checking this one unchecks the other.
  // Together they would leave an empty list.
  f.chkAttNotIn.SetValue(ui::vbChecked);
  EXPECT_EQ(f.chkAttIn.Value(), ui::vbUnchecked);
  EXPECT_EQ(list(), "B1:INATIVO C1:ATIVO");
  f.chkAttNotIn.SetValue(ui::vbUnchecked);
  f.chkAttMark.SetValue(ui::vbChecked);
  EXPECT_EQ(list(), "A1:ATIVO B1:INATIVO C1:ATIVO");
  EXPECT_EQ(f.lvwProduct.Item(1).ForeColor(), 0xFF0000);
  EXPECT_NE(f.lvwProduct.Item(2).ForeColor(), 0xFF0000);
  // The rate of PA is stored as 5 and shown with two decimals, a comma and the percent sign.
  EXPECT_EQ(f.lvwProduct.Item(1).SubItems(7), "5,00 %");
  // Manufacturers chosen: their products; back to products empties the choice.
  f.chkAttMark.SetValue(ui::vbUnchecked);
  // The same picker now holds manufacturers instead of products. Its keys mean nothing for the
  // other kind, which is why switching back must empty it.
  f.optProd_Fabricante.SetValue(true);
  f.perProdutos.AddEntry("01F2", "BETA");
  EXPECT_EQ(list(), "B1:INATIVO");
  f.optProd_Produto.SetValue(true);
  EXPECT_EQ(f.perProdutos.ListCount(), 0);
}

TEST_F(PurchaseCentreTest, InactivatingAProductAsksTheRightAndShowsItAtOnce) {
  grant({"MOSTRAR PASTA PRODUTO"});
  frmEstatistica_Compra& f = opened();
  f.optProd_Produto.SetValue(true);
  f.cmdProduct_Refresh_Click();
  // The list is ordered by code, so item 1 is A1, whose key PA is the one read back from the
  // database below.
  f.lvwProduct.user_click(f.lvwProduct.Item(1));
  host.answer(ui::vbOK);  // refused: no right to change products
  f.tbrProduct_ButtonClick("Inativar");
  // Reads the table directly, so a change made only on screen would not pass.
  const auto type = [&] {
    return conn()
        .open("SELECT prod_type FROM Product WHERE prod_pkey = 'PA'")
        .Fields(0)
        .Value()
        .text_or_empty();
  };
  EXPECT_EQ(type(), "2");
  // The right belongs to the product form, not to this one; granting it takes effect without
  // reopening the centre.
  grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = products::kProductForm});
  host.answer(kConfirmInactivation, ui::vbYes);
  f.tbrProduct_ButtonClick("Inativar");
  EXPECT_EQ(type(), "4");
  // No refresh is made after the inactivation: the row in the list has to be updated by the action
  // itself.
  EXPECT_EQ(f.lvwProduct.Item(1).SubItems(frmEstatistica_Compra::kStatusColumn), "INATIVO");
  host.answer(kDisabled, ui::vbOK);
  f.tbrProduct_ButtonClick("Novo");
}

TEST_F(PurchaseCentreTest, TheSupplierListAndItsTypedCodeUnderTheCompany) {
  grant({"MOSTRAR PASTA FORNECEDOR"});
  frmEstatistica_Compra& f = opened();
  EXPECT_TRUE(f.optDist_Fornecedor.Value());
  f.cmdDist_Refresh_Click();
  // The unfiltered list holds suppliers of both key prefixes, so the same code appears twice. A
  // typed code, in contrast, is resolved within the signed-in company.
  EXPECT_EQ(codes(f.lvwDistributor), "0001 0001");
  // Code 0001 is sought as the company's supplier 010001.
  std::string key;
  bool found = false;
  f.perDistributor.SetCode("0001");
  // The picker's event answers through its first two arguments: the full key and whether a
  // supplier was found.
  f.perDistributor_FindItem(key, found, 1);
  EXPECT_TRUE(found);
  EXPECT_EQ(key, "010001");
  f.perDistributor.AddEntry(key, "FORNECEDOR UM LTDA");
  f.cmdDist_Refresh_Click();
  EXPECT_EQ(f.lvwDistributor.Item(1).SubItems(1), "FORNECEDOR UM LTDA");
  EXPECT_EQ(f.lvwDistributor.ItemCount(), 1);
  // The supplier chosen above is still in the picker's history, yet the typed trade name decides:
  // the start "OUT" finds OUTRA, not UM.
  f.txtDist_Fantasia.SetText("OUT");
  f.cmdDist_Refresh_Click();
  EXPECT_EQ(f.lvwDistributor.Item(1).SubItems(2), "OUTRA");
}

TEST_F(PurchaseCentreTest, PurchasesAgainstReturnsOfEverySupplierCutToTheCent) {
  // E1 has two purchase items, so a plain join would add its 10.009 twice. E2 is one second before
  // midnight and tests the end of the day. S2 has status '6' and a value of 99, large enough to be
  // noticed if it were counted.
  conn().execute_script(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_compra, moty_devo_compra)"
      " VALUES ('COMP', 'COMP', 'COMPRA', 1, 0), ('DEVF', 'DEVF', 'DEVOLUÇÃO', 0, 1);"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_dist_fkey, fiin_date, fiin_valu) VALUES"
      " ('E1', '010001', '2024-03-05 10:00', 10.009), ('E2', '020001', '2024-03-05 23:59:59',"
      " 5);"
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_moty_fkey) VALUES"
      " ('EI1', 'E1', 'COMP'), ('EI2', 'E1', 'COMP'), ('EI3', 'E2', 'COMP');"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_dist_fkey, fiou_date, fiou_moty_fkey,"
      " fiou_valu, fiou_stat) VALUES ('S1', '010001', '2024-03-05', 'DEVF', 0.004, '4'),"
      " ('S2', '010001', '2024-03-05', 'DEVF', 99, '6');");
  grant({"MOSTRAR PASTA COMPRAS"});
  frmEstatistica_Compra& f = opened();
  f.dtpCompras_EmissaoInicio.SetValue(vb::DateSerial(2024, 3, 5));
  f.dtpCompras_EmissaoFinal.SetValue(vb::DateSerial(2024, 3, 5));
  f.cmdCompras_RefreshGrid_Click();
  // Each purchase counts its header once; the cancelled return counts nowhere.
  EXPECT_EQ(rows(f.flxCompras_Grid, 4),
            "05/03/2024|R$ 15,01|R$ 0,00|R$ 15,00\nTOTAL|R$ 15,00|R$ 0,00|R$ 15,00\n");
  f.chkCompras_Total.SetValue(ui::vbUnchecked);
  f.MontaGrafico_Compras();
  // With the total switched off, two series are left in the chart.
  EXPECT_EQ(f.mscCompras_Graphic.SeriesCount(), 2);
}

TEST_F(PurchaseCentreTest, StockBalancesFollowTheConsultationsFilters) {
  grant({"MOSTRAR PASTA CONSULTAS"});
  frmEstatistica_Compra& f = opened();
  const auto listed = [&] {
    f.cmdCons_AtualizarGrid_Click();
    std::string out;
    for (int r = 1; r < f.flxCons_Grid.Rows(); ++r)
      out += (r > 1 ? " " : "") + f.flxCons_Grid.TextMatrix(r, 0);
    return out;
  };
  // Active, neither assembled nor confected.
  EXPECT_EQ(listed(), "A1");
  f.optCons_Ambos.SetValue(true);
  EXPECT_EQ(listed(), "A1 B1");
  // Of the two products listed so far, PA has a balance of 5 and PB of -2, so just B1 remains.
  f.cboSaldo.SetListIndex(4);  // "Saldo < 0"
  EXPECT_EQ(listed(), "B1");
  f.cboSaldo.SetListIndex(0);
  // Checking this box replaces the list instead of extending it: A1 and B1 go and C1 appears.
  f.chkCons_Montados.SetValue(ui::vbChecked);
  EXPECT_EQ(listed(), "C1");
  f.chkCons_Montados.SetValue(ui::vbUnchecked);
  // B1 is inactive and still listed, because the choice of both situations made above remains in
  // force.
  f.perCons_Fabricantes.AddEntry("01F2", "BETA");
  EXPECT_EQ(listed(), "B1");
}

}  // namespace
}  // namespace analytics::purchase_centre
