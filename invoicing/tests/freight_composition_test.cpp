// The freight composition screen: the invoices of one carrier with their weights summed with
// every decimal, the refusal of mixed carriers, a calculated composition saved with its lines,
// invoices and the total in every invoice, a new save replacing every earlier composition of
// its invoices, an agreed freight, and a saved composition shown again.
#include <gtest/gtest.h>

#include "invoicing/screens/freight/frmFiscal_Document_Out_Fretes.h"
#include "invoicing/tests/dispatch_fixture.h"

namespace invoicing::test {
namespace {

class FreightCompositionTest : public ShippingTest {
 protected:
  void SetUp() override {
    ShippingTest::SetUp();
    conn().execute(
        "UPDATE Customer SET cust_alia = 'Cli' WHERE cust_pkey = 'C1';"
        "INSERT INTO Carrier (carr_pkey, carr_code, carr_desc) VALUES ('010007', '0007',"
        " 'Rápido');"
        "INSERT INTO Carrier_Region (care_pkey, care_carr_fkey, care_region_name,"
        " care_valor_peso_excedente, care_valor_minimo, care_percentual_adv, care_valor_fixo)"
        " VALUES ('R1', '010007', 'Sul', 0.10, 0, 0.30, 25)");
    int n = 0;
    for (const char* weight : {"100.006", "200", "300.009"}) {
      const std::string key = "N" + std::to_string(++n);
      document(key, "4",
               "fiou_carr_fkey = '010007', fiou_valu = 1000, fiou_carr_peso_brut = " +
                   std::string(weight));
    }
  }
  std::string footprint() {
    return scalar(
        "SELECT (SELECT count(*) FROM Fiscal_Document_Out_Carrier_Resume) || '/' ||"
        " (SELECT count(*) FROM Fiscal_Document_Out_Carrier_Taxes) || '/' || (SELECT "
        "COALESCE(string_agg(fiou_pkey, ',' ORDER BY fiou_pkey), '') FROM"
        " Fiscal_Document_Out_Carrier_Detail) || '/' || (SELECT "
        "string_agg(trim_scale(fiou_frete_nosso)::text, ',' ORDER BY fiou_pkey)"
        " FROM Fiscal_Document_Out)");
  }
  std::unique_ptr<frmFiscal_Document_Out_Fretes> open(const std::vector<std::string>& keys) {
    auto f = std::make_unique<frmFiscal_Document_Out_Fretes>();
    f->Load();
    EXPECT_TRUE(f->Fill_Carrier(keys));
    f->Show();
    return f;
  }
};

TEST_F(FreightCompositionTest, ACalculatedCompositionIsSavedForEveryInvoice) {
  auto f = open({"N1", "N2", "N3"});
  EXPECT_EQ(f->panTotalPeso.Caption(), "600,02");  // 600.015 kept whole
  EXPECT_EQ(f->lvwNotaFiscal.Item(1).SubItems(2), "100,01");
  f->cboRegiao.user_select("SUL");
  // 600.015 x 0.10 = 60.0015; 0.30% of 3,000 = 9; fixed 25.
  EXPECT_EQ(f->panFreteTotal.Caption(), "94,00");
  host.answer(kFreightConfirmSave, ui::vbYes);
  f->cmdSalvar.user_click();
  EXPECT_EQ(footprint(), "1/3/N1,N2,N3/94,94,94");

  auto g = open({"N3"});  // an overlapping set replaces the whole earlier composition
  g->cboRegiao.user_select("SUL");
  g->optCombinado.user_click();
  g->txtFreteTotal.SetValue(1234.567);
  host.answer(kFreightConfirmSave, ui::vbYes);
  g->cmdSalvar.user_click();
  EXPECT_EQ(footprint(), "1/1/N3/94,94,1234.56");
  EXPECT_EQ(scalar("SELECT fict_name || '|' || trim_scale(fict_valor) FROM"
                   " Fiscal_Document_Out_Carrier_Taxes"),
            "FRETE COMBINADO|1234.567");

  auto h = open({"N3"});
  EXPECT_TRUE(h->VoqLoad("N3"));
  EXPECT_TRUE(h->optCombinado.Value());
  ASSERT_EQ(h->lines().size(), 1u);
  EXPECT_EQ(h->lines()[0].description, "FRETE COMBINADO");
  conn().execute("DELETE FROM Carrier_Region");
  auto k = open({"N3"});
  EXPECT_FALSE(k->VoqLoad("N3"));
}

TEST_F(FreightCompositionTest, MixedCarriersAndMissingInputsAreRefused) {
  conn().execute("UPDATE Fiscal_Document_Out SET fiou_carr_fkey = '010009' WHERE fiou_pkey = 'N2'");
  frmFiscal_Document_Out_Fretes f;
  f.Load();
  host.answer(kFreightMixedCarriers, ui::vbOK);
  EXPECT_FALSE(f.Fill_Carrier({"N1", "N2"}));
  auto g = open({"N1"});
  host.answer(kFreightNoRegion, ui::vbOK);
  g->cmdSalvar.user_click();
  g->cboRegiao.user_select("SUL");
  host.answer(kFreightNoDescription, ui::vbOK);
  g->cmdAdicionar.user_click();
  g->txtEvento.SetText("PEDÁGIO");
  host.answer(kFreightNoValue, ui::vbOK);
  g->cmdAdicionar.user_click();
  g->txtValor.SetValue(7.5);
  g->cmdAdicionar.user_click();
  EXPECT_EQ(g->lines().back().description, "PEDÁGIO");
  EXPECT_EQ(footprint(), "0/0//0,0,0");
}

}  // namespace
}  // namespace invoicing::test
