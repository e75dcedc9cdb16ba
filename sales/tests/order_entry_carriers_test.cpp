// The carrier fields: a typed code is looked up exactly as typed; the main carrier copies its
// documents, address, state and plate into the transport fields, the redispatch carrier none.
#include <gtest/gtest.h>

#include <string>

#include "forms/screens/search/frmSearch.h"
#include "platform/ui/constants.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

class CarriersTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    conn().execute_script(
        "INSERT INTO Carrier (carr_pkey, carr_code, carr_alia, carr_docu_01, carr_docu_02,"
        " carr_adrr, carr_numb, carr_comp, carr_neib, carr_zip, carr_city, carr_stat, carr_placa)"
        " VALUES ('0112', '12', ' RAPIDO ', '11222333000144', '123456', 'Rua B', '20', NULL,"
        " 'Centro', '13000-000', 'Campinas', 'MG', 'ABC1234'),"
        " ('01000012', '000012', 'LENTO', '', '', 'Av C', '1', 'Sala 2', 'Vila', '01000-000',"
        " 'Santos', 'ZZ', 'XYZ9876');");
    f = open_form(2);
  }
  std::string transport() const {
    std::string out;
    for (const ui::Control* c : std::initializer_list<const ui::Control*>{
             &f->txtCarr_Endereco, &f->txtCarr_Numb, &f->txtCarr_Complemento, &f->txtCarr_Bairro,
             &f->txtCarr_CEP, &f->txtCarr_Cidade, &f->txtCarr_Placa})
      out += static_cast<const ui::TextBox*>(c)->Text() + "|";
    return out + f->cboCarr_UF.Text();
  }
  std::unique_ptr<frmPedVenda> f;
};

TEST_F(CarriersTest, MainCarrierFillsTheTransportFields) {
  f->perCarrier.SetCode("12");
  f->perCarrier.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perCarrier.Description(), "RAPIDO");
  EXPECT_EQ(transport(), "Rua B|20||Centro|13000-000|Campinas|ABC1234|MG");
  EXPECT_NE(f->mskDocu_01.Text().find("11"), std::string::npos);
  // "000012" is another carrier; its state is not listed and the combo keeps the last one.
  f->perCarrier.SetCode("000012");
  f->perCarrier.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(transport(), "Av C|1|Sala 2|Vila|01000-000|Santos|XYZ9876|MG");
  // An unknown code: not found, the fields keep what they hold.
  std::string key;
  bool found = true;
  f->perCarrier.SetCode("77");
  f->perCarrier_Search(key, found, ui::kLookupCode);
  EXPECT_FALSE(found);
  EXPECT_EQ(key, "0177");
  EXPECT_EQ(transport(), "Av C|1|Sala 2|Vila|01000-000|Santos|XYZ9876|MG");
}

TEST_F(CarriersTest, RedispatchCarrierChangesNoTransportField) {
  const std::string before = transport();
  f->perCarrier_Redespacho.SetCode("12");
  f->perCarrier_Redespacho.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f->perCarrier_Redespacho.Description(), "RAPIDO");
  EXPECT_EQ(transport(), before);
}

// The search shows the stored code of the chosen carrier; a cancelled search keeps the field
// and reports found by the description already shown.
TEST_F(CarriersTest, SearchChoosesByNameAndCancelKeepsTheField) {
  host.on_modal<frmSearch>([](frmSearch& s) {
    s.txtSearch.SetText("lento");
    s.cmdLP_RefreshGrid.user_click();
    ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
    s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
    s.cmdClose.user_click();
  });
  std::string key;
  bool found = false;
  f->perCarrier_Search(key, found, ui::kLookupSearch);
  EXPECT_TRUE(found);
  EXPECT_EQ(key, "01000012");
  EXPECT_EQ(f->perCarrier.Code(), "000012");
  EXPECT_EQ(f->txtCarr_Cidade.Text(), "Santos");
  host.on_modal<frmSearch>([](frmSearch& s) { s.cmdClose.user_click(); });
  key = "kept";
  f->perCarrier_Search(key, found, ui::kLookupSearch);
  EXPECT_TRUE(found);
  EXPECT_EQ(key, "kept");
  EXPECT_EQ(f->perCarrier.Description(), "LENTO");
}

}  // namespace
}  // namespace sales::test
