// The product's references for customers and suppliers through the headless Host on the real
// database: the list's checks, a replaced party, and the save that keeps the row of a party
// that stays.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/records/frmReferencia.h"

namespace {

using products::frmReferencia_Cliente;
using products::frmReferencia_Fornecedor;
using Strings = std::vector<std::string>;

class PartyReferencesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    conn().execute_script(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', '100',"
        " 'PARAFUSO');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000123', '000123', 'Loja Azul Ltda', 'AZUL'), ('01000124', '000124', 'Outra', 'OUT');"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia) VALUES"
        " ('01000007', '000007', 'Aço Forte', 'ACO');"
        "INSERT INTO Customer_Product (cusp_pkey, cusp_prod_fkey, cusp_cust_fkey, cusp_refe,"
        " cusp_prod_desc) VALUES ('P101000124', 'P1', '01000124', 'X1', 'velha');"
        "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey, disp_refe,"
        " disp_expo_date) VALUES ('D1', 'P1', '01000007', 'F-1', '2026-01-02');");
  }
  Strings rows(const std::string& sql) {
    Strings out;
    for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
      out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  ui_test::TestHost host;
};

TEST_F(PartyReferencesTest, CustomerReferencesAreCheckedReplacedAndSavedWhole) {
  host.on_modal<frmReferencia_Cliente>([&](frmReferencia_Cliente& f) {
    EXPECT_EQ(f.panProd_Code.Caption(), "100");
    ASSERT_EQ(f.lvwCusp.ItemCount(), 1);
    EXPECT_EQ(f.lvwCusp.Item(1).Text(), "OUT");
    host.answer("É necessário informar um cliente antes!", ui::vbOK);
    f.cmdAdd_Click();
    f.perCustomer.user_type("123");
    f.perCustomer.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f.perCustomer.Code(), "000123");
    host.answer("É necessário informar uma referência!", ui::vbOK);
    f.cmdAdd_Click();
    f.txtReferencia.SetText(" AZ-1 ");
    f.cmdAdd_Click();
    // The same customer again: replaced only when the user says so.
    f.perCustomer.user_type("123");
    f.perCustomer.RaiseLookup(ui::kLookupCode);
    f.txtReferencia.SetText("AZ-2");
    f.txtDesc_Referencia.SetText("d'água");
    host.answer("ATENÇÃO! O cliente selecionado já foi adicionado. Deseja substituir ?", ui::vbYes);
    f.cmdAdd_Click();
    ASSERT_EQ(f.lvwCusp.ItemCount(), 2);
    // The old customer is taken out for editing and not added back: its reference goes.
    f.lvwCusp.Item(1).SetSelected(true);
    f.cmdAlter_Click();
    EXPECT_EQ(f.txtReferencia.Text(), "X1");
    host.answer("Confima especificação acima?", ui::vbYes);
    f.cmdSalvar_Click();
  });
  products::show_party_references("P1", products::PartyKind::Customer);
  EXPECT_EQ(rows("SELECT cusp_pkey || ':' || cusp_refe || ':' || cusp_prod_desc FROM"
                 " Customer_Product ORDER BY 1"),
            (Strings{"P101000123:AZ-2:d'água"}));
}

// The supplier document import finds the product by the row of the supplier: a save keeps that
// row (its key) and marks a changed reference for export again.
TEST_F(PartyReferencesTest, ASupplierThatStaysKeepsItsRow) {
  host.on_modal<frmReferencia_Fornecedor>([&](frmReferencia_Fornecedor& f) {
    ASSERT_EQ(f.lvwDisp.ItemCount(), 1);
    f.lvwDisp.Item(1).SetSelected(true);
    f.cmdAlter_Click();
    EXPECT_EQ(f.perDistributor.Description(), "Aço Forte");
    f.txtReferencia.SetText("F-2");
    f.cmdAdd_Click();
    host.answer("Confima especificação acima?", ui::vbYes);
    f.cmdSalvar_Click();
  });
  products::show_party_references("P1", products::PartyKind::Supplier);
  EXPECT_EQ(rows("SELECT disp_pkey || ':' || disp_refe || ':' || COALESCE(disp_expo_date::text,"
                 " 'NULL') FROM Distributor_Product"),
            (Strings{"D1:F-2:NULL"}));
}

}  // namespace
