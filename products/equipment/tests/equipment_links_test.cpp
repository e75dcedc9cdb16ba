// The equipment register and its links through the headless Host on the real database: the
// register's keys and validation, a link stored once however often (or by how many workstations)
// it is added, and an owner that does not exist getting no link and discarding none.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/equipment/equipment_store.h"
#include "products/screens/equipment/frmCadEquipments.h"
#include "products/screens/equipment/frmEquipment_Prod_Cust.h"
#include "products/screens/equipment/frmOwner_Equipment.h"

namespace {

using namespace products::equipment;

// The equipment keys follow the register's own rule, company "01" and a four-digit code, and BOMBA
// sorts before TORNO by description. The tests rely on that order when they pick list items by
// position.
class EquipmentLinksTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    grant_form_rights({.menu = "MNU_CRM_EQUIPAMENTOS", .form = "frmEquipment_Prod_Cust"});
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01123', '123', 'ANA');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', '100', 'FILTRO');"
        "INSERT INTO Equipments (equi_pkey, equi_ente, equi_code, equi_desc) VALUES"
        " ('010001', '01', '0001', 'TORNO'), ('010002', '01', '0002', 'BOMBA');");
  }
  // The table name is joined into the SQL, so only the literals in this file should be passed.
  long links(const char* table) {
    return conn().open(std::string("SELECT COUNT(*) FROM ") + table).Fields(0).Value().to_long();
  }
  ui_test::TestHost host;
};

TEST_F(EquipmentLinksTest, TheRegisterFillsTheCodeAndNamesTheMissingFields) {
  frmCadEquipments& f = Forms().renew<frmCadEquipments>();
  f.Load();
  // Both fields are empty, so the message names them together and counts two errors.
  EXPECT_EQ(f.ValuesValidation(),
            "Informações inválidas nos campos\rCódigo, Equipamento\r2 erros  foram detectados!");
  f.txtCode.SetText("7");
  // The outer blanks should be trimmed on saving, while the apostrophe has to survive as part of
  // the text.
  f.txtName.SetText(" Prensa d'água ");
  f.txtMemo.SetText("linha 1\r\nlinha 2");
  // Setting the text does not fire the event, so it is called by hand. It turns the line break
  // into a single blank.
  f.txtMemo_LostFocus();
  EXPECT_EQ(f.ValuesValidation(), "");
  EXPECT_TRUE(f.VoqSave());
  // The typed "7" is found under company "01" and the code filled to four digits.
  const std::optional<Equipment> e = load_equipment("010007");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code, "0007");
  EXPECT_EQ(e->desc, "Prensa d'água");
  EXPECT_EQ(e->memo, "linha 1 linha 2");
}

TEST_F(EquipmentLinksTest, TheEquipmentDialogLinksACustomerOnceAndRemovesIt) {
  frmEquipment_Prod_Cust& f = Forms().renew<frmEquipment_Prod_Cust>();
  f.Load();
  f.Show();
  f.tabEquipamento.user_select_tab(1);
  EXPECT_EQ(f.chosen_equipment(), "010002");  // BOMBA sorts first
  // No customer has been chosen yet, so the add is refused with a message.
  host.answer("Selecione o cliente a ser adicionado primeiro.", ui::vbOK);
  f.cmdAdd_Customer_Click();
  // The first round stores the link. The second repeats the same customer, gets the message, and
  // the list and the table both stay at one.
  for (int round = 0; round < 2; ++round) {
    f.perCustomer.user_type("123");
    f.perCustomer.RaiseLookup(ui::kLookupCode);
    if (round == 1) host.answer("Este cliente já foi relacionado com este equipamento.", ui::vbOK);
    f.cmdAdd_Customer_Click();
  }
  EXPECT_EQ(f.lvwCustomer.ItemCount(), 1);
  EXPECT_EQ(f.perCustomer.Code(), "");
  EXPECT_EQ(links("Customer_Equipment"), 1);
  // List items are counted from 1, so this is the only customer left in the list.
  f.lvwCustomer.user_click(f.lvwCustomer.Item(1));
  host.answer("Confirma remoção?", ui::vbYes);
  f.cmdRemove_Customer_Click();
  EXPECT_EQ(links("Customer_Equipment"), 0);
}

TEST_F(EquipmentLinksTest, WorkstationsAddingTheSameLinkAtOnceStoreItOnce) {
  const std::vector<int> results =
      voq::test::run_as_processes(3, [this](int, const auto& together) {
        become_workstation();
        together();
        // The result is ignored because the processes differ in it: the one that stores the link
        // gets true, the others false. The count at the end is what decides.
        add_link(Owner::Product, "P1", "010001");
        return 0;
      });
  EXPECT_EQ(results, (std::vector<int>(3, 0)));
  EXPECT_EQ(links("Product_Equipment"), 1);
}

TEST_F(EquipmentLinksTest, AnUnknownOwnerGetsNoLinkAndDiscardsNone) {
  add_link(Owner::Customer, "01123", "010001");
  // Written directly because add_link would refuse it: there is no customer with an empty key. The
  // row stands ready to be lost if a reset ever ran with an empty owner.
  conn().execute(
      "INSERT INTO Customer_Equipment (cueq_cust_fkey, cueq_equi_fkey) VALUES ('', '010002')");
  frmCustomer_Equipment& f = Forms().renew<frmCustomer_Equipment>();
  // An unknown key leaves the form without an owner. The add then stores nothing and the confirmed
  // reset deletes nothing, so both prepared links remain.
  f.CurrentKey("NOPE");
  EXPECT_EQ(f.owner_key(), "");
  f.lvwEquip_Origem.Item(1).SetChecked(true);
  f.cmdAdd_Click();
  host.answer("Deseja descartar a definição atual?", ui::vbYes);
  f.cmdReset_Click();
  EXPECT_EQ(links("Customer_Equipment"), 2);

  frmCustomer_Equipment& g = Forms().renew<frmCustomer_Equipment>();
  g.CurrentKey("01123");
  EXPECT_EQ(g.panDesc.Caption(), "ANA");
  ASSERT_EQ(g.lvwEquip_Destino.ItemCount(), 1);
  EXPECT_EQ(g.lvwEquip_Destino.Item(1).Text(), "TORNO");
  // Nothing is marked in the list, so the removal is refused and TORNO stays linked.
  host.answer("Marque ao menos 1 equipamento para remoção primeiro.", ui::vbOK);
  g.cmdRemove_Click();
  // TORNO is already linked, so the first item still on offer is BOMBA. Adding it brings the
  // owner's list to two.
  g.lvwEquip_Origem.Item(1).SetChecked(true);
  g.cmdAdd_Click();
  EXPECT_EQ(g.lvwEquip_Destino.ItemCount(), 2);
}

}  // namespace
