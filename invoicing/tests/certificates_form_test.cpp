// The quality certificates form: the search's refusals, an item listed once per lot it came
// in, the buttons locked for an item without lot, certificates kept within the lot's quantity
// as the database holds it (also what another workstation added meanwhile), the RRI cut to
// 20 characters, and the highest RRI shown by the installation's rule.
#include <gtest/gtest.h>

#include "invoicing/certificates/certificates_store.h"
#include "invoicing/screens/certificates/frmCertificados.h"
#include "invoicing/tests/dispatch_fixture.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_row.h"

namespace invoicing::test {
namespace {

class CertificatesTest : public ShippingTest {
 protected:
  void SetUp() override {
    ShippingTest::SetUp();
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia) VALUES ('01000001',"
        " '000001', 'Fornecedor Um', 'Forn');"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_type,"
        " fiin_site) VALUES ('IN1', '777', '01000001', '1', '001');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_prod_bar__code, fiit_prod_desc, fiit_qty, fiit_kard_fkey) VALUES"
        " ('IT1', 'IN1', 'P1', ' P1 ', 'Produto P1', 150, '501'),"
        " ('IT2', 'IN1', 'P2', 'P2', 'Produto P2', 5, NULL);"
        "INSERT INTO Kardex_Lote (klot_kard_fkey, klot_lote_numero_fkey, klot_qtde) VALUES"
        " (501, 'L1', 100), (501, 'L2', 50)");
  }
  void search() {
    f.Load();
    f.Show();
    f.perDist.SetCode("000001");
    f.perDist.RaiseLookup(ui::kLookupCode);
    f.txtType.SetText("1");
    f.txtCode.SetText("777");
    f.cmdBuscar_Click();
  }
  ui::ReportRow& row(int i) { return f.rptFiin.Rows().Row(i); }
  void add(const char* number, double qty) {
    f.txtCertificado.SetText(number);
    f.txtQtde.SetValue(qty);
    f.cmdAdicionar.user_click();
  }
  frmCertificados f;
};

TEST_F(CertificatesTest, TheSearchNeedsIssuerSeriesAndNumberAndListsEachLot) {
  f.Load();
  f.Show();
  host.answer(kCertNoIssuer, ui::vbOK);
  f.cmdBuscar.user_click();
  f.perDist.SetCode("000001");
  f.perDist.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perDist.Description(), "Forn");
  host.answer(kCertNoSeries, ui::vbOK);
  f.cmdBuscar.user_click();
  f.txtType.SetText("1");
  host.answer(kCertNoNumber, ui::vbOK);
  f.cmdBuscar.user_click();
  f.txtCode.SetText("777");
  f.cmdBuscar.user_click();
  std::vector<std::string> shown;
  for (const ui::ReportRow* r : f.rptFiin.Rows())
    shown.push_back(r->Record()->Item(0).Value().text_or_empty() + "|" +
                    r->Record()->Item(4).Value().text_or_empty() + "|" +
                    r->Record()->Item(5).display_text());
  EXPECT_EQ(shown, (std::vector<std::string>{"P1|L1|100,00", "P1|L2|50,00", "P2||0,00"}));
  f.rptFiin.user_select(row(2));
  EXPECT_FALSE(f.cmdAdicionar.Enabled());
  EXPECT_EQ(f.rptCertificados.Records().Count(), 0);
}

TEST_F(CertificatesTest, CertificatesStayWithinTheLotAsTheDatabaseHoldsIt) {
  search();
  f.rptFiin.user_select(row(0));  // L1: 100
  add("C-1", 60);
  host.answer(kCertOverLot, ui::vbOK);
  add("C-2", 40.01);
  host.answer(kCertBadQuantity, ui::vbOK);
  add("C-2", 0);
  add("C-2", 40);
  EXPECT_EQ(f.rptCertificados.Records().Count(), 2);
  EXPECT_EQ(f.rptCertificados.FooterRecords().Record(0).Item(1).display_text(), "100,00");

  f.rptFiin.user_select(row(1));  // L2: 50
  add("C-3", 30);
  // Another workstation records 20 of the same lot meanwhile: the grid does not know it.
  EXPECT_EQ(
      certificates::add_certificate("IT1", "P1", "L2", "OUTRO", vb::Currency::from_units(20), ""),
      certificates::AddResult::Added);
  host.answer(kCertOverLot, ui::vbOK);
  add("C-4", 1);
  EXPECT_EQ(scalar("SELECT trim_scale(SUM(crtt_qtde)) FROM Certificado_Terceiros WHERE"
                   " crtt_lote_numero_fkey = 'L2'"),
            "50");
}

TEST_F(CertificatesTest, TheRriIsCutTo20CharactersAndTheHighestFollowsTheInstallation) {
  search();
  f.rptFiin.user_edit(row(0), *f.rptFiin.Columns().Find(frmCertificados::kRRI),
                      "  12-ABCDEFGHIJKLMNOPQRS  ");
  EXPECT_EQ(scalar("SELECT fiit_rri FROM Fiscal_Document_In_Item WHERE fiit_pkey = 'IT1'"),
            "12-ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(certificates::highest_rri(true), "12");
  conn().execute("UPDATE Fiscal_Document_In_Item SET fiit_rri = '9-B' WHERE fiit_pkey = 'IT2'");
  EXPECT_EQ(certificates::highest_rri(false), "9-B");
  conn().execute("UPDATE Fiscal_Document_In_Item SET fiit_rri = NULL");
  EXPECT_EQ(certificates::highest_rri(true), "0");
  EXPECT_EQ(certificates::highest_rri(false), "");
}

}  // namespace
}  // namespace invoicing::test
