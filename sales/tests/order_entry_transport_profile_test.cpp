// The transport profile: kept with the document, and on the DRAVO installation profiles 1, 2
// and 5 choose the carrier serving the destination's state and the freight.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/constants.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

class OrderEntryTransportProfileTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    conn().execute_script(
        "INSERT INTO Perfil_Transporte (ptran_id, ptran_nome) VALUES ('1', 'Rodoviário'),"
        " ('2', 'Capital'), ('5', 'Retira');"
        "INSERT INTO Carrier (carr_pkey, carr_desc) VALUES ('01000007', 'TRANSPORTES SUL');"
        "INSERT INTO Carrier_UF (caruf_carr_fkey, caruf_uf) VALUES ('01000007', 'SP');");
  }
  void TearDown() override {
    Session().Database.clear();
    OrderEntryTest::TearDown();
  }
  void choose(frmPedVenda& f, const std::string& id) {
    for (int i = 0; i < f.cboPerfil_Transporte.ListCount(); ++i)
      if (f.cboPerfil_Transporte.List(i).rfind(id + " - ", 0) == 0)
        f.cboPerfil_Transporte.SetListIndex(i);
  }
};

// Profile 5 takes the carrier of the customer's state and no freight; elsewhere a profile
// changes neither carrier nor freight.
TEST_F(OrderEntryTransportProfileTest, DravoProfilesChooseTheCarrier) {
  for (const char* database : {"dravo_matriz", "OUTRA"}) {
    Session().Database = database;
    auto f = open_form(2);
    fill_header(*f);
    f->txtFrete.SetText("25,00");
    choose(*f, "5");
    const bool dravo = std::string(database) != "OUTRA";
    EXPECT_EQ(f->perCarrier.Code(), dravo ? "0007" : "") << database;
    EXPECT_EQ(frmPedVenda::read_number(f->txtFrete.Text()), dravo ? 0 : 25) << database;
    EXPECT_EQ(f->txtFrete.Locked(), dravo) << database;
    EXPECT_EQ(f->cmdCalcular_Frete.Enabled(), !dravo) << database;
    f->cboPerfil_Transporte.SetListIndex(0);
    EXPECT_FALSE(f->txtFrete.Locked());
  }
}

// The chosen profile is saved with the order and chosen again when it is loaded.
TEST_F(OrderEntryTransportProfileTest, ProfileIsKeptWithTheOrder) {
  auto f = open_form(2);
  fill_header(*f);
  choose(*f, "2");
  add_line(*f, "P1", 1, 100);
  f->cmdSave_Click();
  ASSERT_TRUE(f->Sucess());
  EXPECT_EQ(scalar("SELECT vivi_ptran_id FROM Sell_Order"), "2");
  auto g = open_form(2);
  g->VoqLoad(f->CurrentKey());
  EXPECT_EQ(g->transport_profile(), "2");
}

}  // namespace
}  // namespace sales::test
