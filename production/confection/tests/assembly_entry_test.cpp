// The stock entry by assembly on the real database: the component list with its phantom
// components expanded, the edits the free mode allows, the all-or-nothing posting and its
// reversal, the refusals, and a sheet that contains itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/testing/clock_pin.h"
#include "production/confection/confection_store.h"
#include "production/confection/tests/confection_fixture.h"
#include "production/screens/confection/frmProduct_Mount_In.h"
#include "stock/posting/Cls_Stock.h"

namespace {

namespace cf = production::confection;

class AssemblyEntryTest : public confection_test::ConfectionTest {
 protected:
  void SetUp() override {
    ConfectionTest::SetUp();
    pin_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 3, 10, 9, 0, 0),
        std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES"
        " ('11111111-1111-1111-1111-111111111111', 'Principal') ON CONFLICT DO NOTHING;"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_stock_negative) VALUES ('01ENT', 'Entrada de montagem', 'E', 1, 0),"
        " ('01SAI', 'Consumo de montagem', 'S', 1, 0), ('01COM', 'Compra', 'E', 1, 0);"
        // KIT: 2 x TUBO of 1,5 m, 1 x SUB (a phantom of 3 x TELA).
        "INSERT INTO Product_Mount (prmo_pkey, prmo_use_child) VALUES ('S-KIT', 0), ('S-SUB', 1);"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_prmo_fkey)"
        " VALUES ('P-KIT', 'KIT', 'Kit', 'PC', 'S-KIT'), ('P-SUB', 'SUB', 'Sub', 'PC', 'S-SUB');"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_size, prmi_unit_cust, prmi_order) VALUES ('L1', 'S-KIT', 'P-TUBO', 2, 1.5, 5, 1),"
        " ('L2', 'S-KIT', 'P-SUB', 1, 0, 0, 2), ('L3', 'S-SUB', 'P-TELA', 3, 0, 10, 1);");
    Marn_Generic::SaveSetting("STOCK_MOUNT_ENTR_MOVI_TYPE", "S", "01ENT", "", "VoqMarn");
    Marn_Generic::SaveSetting("STOCK_MOUNT_SAIDA_MOVI_TYPE", "S", "01SAI", "", "VoqMarn");
    grant_form_rights({.menu = "MNU_ESTOQUE_ENTRADA_MONTAGEM", .form = "frmProduct_Mount_In"});
  }
  void TearDown() override {
    pin_.reset();
    ConfectionTest::TearDown();
  }
  void receive(const std::string& product, double qty) {
    Marn_Generic::TransactionScope tx("receive");
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2026, 3, 2, 10, 0, 0);
    m.sMovimentType = "01COM";
    m.sProd_Pkey = product;
    m.dQtdeRef = qty;
    m.dCusto = vb::Currency::from_units(1);
    m.sAlmx_Pkey = cf::kMainWarehouse;
    ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
    tx.commit();
  }
  std::string balances() {
    return text(
        "SELECT string_agg(stoc_prod_fkey || '=' || trim_scale(stoc_actu_qty), ' ' ORDER BY"
        " stoc_prod_fkey) FROM Stock");
  }
  void choose(cf::frmProduct_Mount_In& f, const std::string& qty) {
    f.txtProd_Code.SetText("KIT");
    f.look_up(false);
    f.txtQtde.SetText(qty);
    f.txtQtde_LostFocus();
  }
  std::unique_ptr<voq::test::ClockPin> pin_;
};

TEST_F(AssemblyEntryTest, TheListExpandsPhantomsAndTheEntryIsAllOrNothing) {
  receive("P-TUBO", 100);
  receive("P-TELA", 5);
  cf::frmProduct_Mount_In f;
  f.Show();
  choose(f, "3");
  ASSERT_EQ(f.Grid.Rows(), 3);
  EXPECT_EQ(f.Grid.TextMatrix(1, 3), "2,00000");
  EXPECT_EQ(f.Grid.TextMatrix(1, 4), "9,00000");
  EXPECT_EQ(f.Grid.TextMatrix(2, 0), "Tela base");
  EXPECT_EQ(f.Grid.TextMatrix(2, 2), "N/A");
  EXPECT_EQ(f.Grid.TextMatrix(2, 4), "9,00000");
  // Five of nine square metres of TELA: nothing is posted, its row is red.
  host.answer(ui::vbYes);
  host.answer(
      "Não foi possível baixar todos os insumos devido à falta de saldo de um ou mais produtos! "
      "Os produtos que foram destacados na lista acima são aqueles que não possuem saldo.",
      ui::vbOK);
  f.cmdForw_Click();
  f.Grid.SetRow(2);
  EXPECT_EQ(f.Grid.CellForeColor(), ui::vbRed);
  f.Grid.SetRow(1);
  EXPECT_EQ(f.Grid.CellForeColor(), ui::vbBlack);
  EXPECT_EQ(balances(), "P-TELA=5 P-TUBO=100");
  // In the free mode the quantity of TELA may be lowered for this entry.
  f.chkFree.SetFocus();  // leaving the quantity reloads the list, as a user's click does
  f.chkFree.SetValue(ui::vbChecked);
  host.answer("A quantidade deve ser um valor numérico superior a zero!", ui::vbOK);
  EXPECT_FALSE(f.Grid.user_edit(2, 3, "0"));
  EXPECT_FALSE(f.Grid.user_edit(2, 2, "2"));  // a component without a size keeps it
  EXPECT_TRUE(f.Grid.user_edit(2, 3, "1"));
  EXPECT_EQ(f.Grid.TextMatrix(2, 4), "3,00000");
  host.answer(ui::vbYes);
  host.answer("Entrada por montagem efetuada com sucesso!", ui::vbOK);
  f.cmdForw_Click();
  EXPECT_EQ(balances(), "P-KIT=3 P-TELA=2 P-TUBO=91");
  // The kit enters at what one unit took: 3 m of tube at 5 and 1 m2 of base at 10.
  EXPECT_EQ(text("SELECT trim_scale(kard_custo)::text || ' ' || kard_memo FROM Kardex WHERE"
                 " kard_prod_fkey = 'P-KIT'"),
            "25 MARN: Entrada por Montagem");
  EXPECT_EQ(f.Grid.Rows(), 1);

  // A negative quantity undoes an assembly, after a question.
  choose(f, "");
  f.txtQtde.SetText("-1");
  host.answer(ui::vbYes);
  f.txtQtde_LostFocus();
  EXPECT_EQ(f.Grid.TextMatrix(1, 4), "-3,00000");
  host.answer(ui::vbYes);
  host.answer("Entrada por montagem efetuada com sucesso!", ui::vbOK);
  f.cmdForw_Click();
  EXPECT_EQ(balances(), "P-KIT=2 P-TELA=5 P-TUBO=94");
}

TEST_F(AssemblyEntryTest, NothingIsPostedForATypedCodeAndACycleStopsTheList) {
  cf::frmProduct_Mount_In f;
  f.Load();
  f.txtProd_Code.SetText("KIT");
  f.txtQtde.SetText("1");
  host.answer("Selecione um produto montado primeiro!", ui::vbOK);
  f.cmdForw_Click();
  // SUB lists itself through KIT: the expansion stops and says so.
  conn().execute(
      "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
      " prmi_order) VALUES ('L4', 'S-SUB', 'P-SUB', 1, 2)");
  host.answer(
      "A ficha técnica deste produto contém a si mesma por meio de componentes fantasmas; a "
      "lista foi interrompida nesse ponto. Corrija a ficha técnica antes de movimentar.",
      ui::vbOK);
  f.look_up(false);
  EXPECT_EQ(f.Grid.Rows(), 3);
  EXPECT_EQ(text("SELECT count(*) FROM Kardex"), "0");
}

}  // namespace
