// The carrier card's lists: destination regions with their weight bands (amounts kept to four
// decimals, bands replaced whole, a failed save told and nothing half written), additional
// charges and contacts, each reached only while a carrier is shown.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "registers/screens/carrier/frmCarrier.h"
#include "registers/screens/carrier/frmCarrier_Contact.h"
#include "registers/screens/carrier/frmCarrier_Region.h"
#include "registers/screens/carrier/frmCarrier_Tax.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

using registers::frmCarrier;
using registers::frmCarrier_Contact;
using registers::frmCarrier_Region;
using registers::frmCarrier_Tax;

// Fixture that stores two carriers and opens the card on the first, 010001, with the rights
// granted beforehand. The tests press the card's list toolbars; a dialog that opens modally is
// filled by a handler registered with host.on_modal before the press, and the result is checked
// both in the card's list and in the tables. The second carrier is there to show that its rows
// stay out of the first one's lists.
class CarrierListsTest : public finance_register_test::FinanceRegisterTest {
 protected:
  void SetUp() override {
    FinanceRegisterTest::SetUp();
    add_user();
    grant_form_rights({.menu = "MNU_CADASTRO_TRANSPORTADORAS", .form = "frmCarrier"});
    conn().execute(
        "INSERT INTO Carrier (carr_pkey, carr_code, carr_desc, carr_alia) VALUES"
        " ('010001', '0001', 'Rapido Sul', 'Rapido'), ('010002', '0002', 'Lento', 'Lento')");
    card = open<frmCarrier>();
    ASSERT_TRUE(card->Search("1"));
  }

  // List items count from 1, unlike the report rows of the profiles dialog.
  static void select(ui::ListView& list, int index) { list.Item(index).SetSelected(true); }

  // Joins the item text and its subitems with "|". The loop stops before the last column, which is
  // therefore not compared.
  static std::vector<std::string> rows(ui::ListView& list) {
    std::vector<std::string> out;
    for (int i = 1; i <= list.ItemCount(); ++i) {
      ui::ListItem& item = list.Item(i);
      std::string row = item.Text();
      for (int k = 1; k < list.ColumnCount() - 1; ++k) row += "|" + item.SubItems(k);
      out.push_back(row);
    }
    return out;
  }

  // Fills the three boxes and presses the add button; the band goes into the dialog's list and
  // reaches the table when the dialog is saved.
  static void add_band(frmCarrier_Region& d, double from, double to, double value) {
    d.txtPeso_Inicial.SetValue(from);
    d.txtPeso_Final.SetValue(to);
    d.txtValor.SetValue(value);
    d.cmdAdd_Click();
  }

  std::unique_ptr<frmCarrier> card;
};

TEST_F(CarrierListsTest, ARegionKeepsItsAmountsToFourDecimalsAndItsBandsAreReplacedWhole) {
  // Registered before the toolbar click, because the click opens the dialog modally and the
  // handler is what fills and saves it.
  host.on_modal<frmCarrier_Region>([](frmCarrier_Region& d) {
    d.txtName.SetText(" SUL ");
    d.txtValor_Excedente.SetValue(1.2345);
    d.txtValor_Minimo.SetValue(50);
    d.txtPerc_ADV.SetValue(0.3333);
    d.txtValorFixo.SetValue(7.5);
    // The bands are added out of weight order on purpose, so that the order found after reopening
    // can't be the order of entry.
    add_band(d, 100, 500, 80.1234);
    add_band(d, 0, 100, 30);
    add_band(d, 500, 1234.5, 1234.5);
    EXPECT_EQ(d.lvwBand.Item(3).SubItems(2), "1.234,50");
    d.cmdSalvar_Click();
  });
  card->tbrRegion_ButtonClick("Novo");
  // The list shows two decimals while the table keeps four: 1.2345 appears as 1,23 and 0.3333 as
  // 0,33. The spaces typed around SUL are gone.
  EXPECT_EQ(rows(card->lvwRegion), (std::vector<std::string>{"SUL|1,23|50,00|0,33"}));
  EXPECT_EQ(scalar("SELECT care_carr_fkey || '|' || care_region_name || '|' ||"
                   " care_valor_peso_excedente || '|' || care_percentual_adv || '|' ||"
                   " care_valor_fixo FROM Carrier_Region"),
            "010001|SUL|1.2345|0.3333|7.5000");
  EXPECT_EQ(scalar("SELECT string_agg(creb_peso_inicial || '-' || creb_peso_final || '@' ||"
                   " creb_valor, ' ' ORDER BY creb_peso_inicial) FROM Carrier_Region_Band"),
            "0.0000-100.0000@30.0000 100.0000-500.0000@80.1234 500.0000-1234.5000@1234.5000");

  // Reopened, the bands come by initial weight; one removed, the others saved again.
  host.on_modal<frmCarrier_Region>([](frmCarrier_Region& d) {
    ASSERT_EQ(d.lvwBand.ItemCount(), 3);
    EXPECT_EQ(d.lvwBand.Item(1).SubItems(1), "0,00");
    // The box must get back the full 1.2345 and not the 1,23 of the list, or saving the region
    // again would lose the last two decimals.
    EXPECT_DOUBLE_EQ(d.txtValor_Excedente.Value(), 1.2345);
    // With the bands sorted by initial weight, item 2 is the one from 100 to 500 worth 80.1234.
    d.lvwBand.Item(2).SetSelected(true);
    d.cmdRemove_Click();
    d.cmdSalvar_Click();
  });
  select(card->lvwRegion, 1);
  card->lvwRegion_DblClick();
  // The two bands left are worth 30 + 1234.5 = 1264.5. A save that added to the stored bands
  // instead of replacing them would leave more than two.
  EXPECT_EQ(scalar("SELECT count(*) || ' ' || sum(creb_valor) FROM Carrier_Region_Band"),
            "2 1264.5000");
  // Saving a reopened region updates its row; a second one would mean it was inserted again.
  EXPECT_EQ(scalar("SELECT count(*) FROM Carrier_Region"), "1");

  // Deleted after the question: the region and its bands, both.
  host.answer("Confirma exclusão?", ui::vbYes);
  select(card->lvwRegion, 1);
  card->tbrRegion_ButtonClick("Excluir");
  EXPECT_EQ(card->lvwRegion.ItemCount(), 0);
  // The two counts are added, so a band left behind by its region would show up as well.
  EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM Carrier_Region) + (SELECT count(*) FROM"
                   " Carrier_Region_Band)"),
            "0");
}

TEST_F(CarrierListsTest, AFailedRegionSaveIsToldAndLeavesNeitherRegionNorBands) {
  conn().execute(
      "INSERT INTO Carrier_Region (care_pkey, care_carr_fkey, care_region_name) VALUES"
      " ('R1', '010001', 'NORTE')");
  conn().execute("INSERT INTO Carrier_Region_Band (creb_care_fkey, creb_valor) VALUES ('R1', 9)");
  // The dialog is driven directly rather than through the card, so it stays open between the steps
  // and another user's deletion can be placed before the save.
  frmCarrier_Region d;
  d.Load();
  d.VoqLoad("010001", "R1");
  d.Show();
  ASSERT_EQ(d.lvwBand.ItemCount(), 1);
  add_band(d, 10, 20, 5);
  // Another user deleted the region meanwhile.
  conn().execute("DELETE FROM Carrier_Region WHERE care_pkey = 'R1'");
  host.answer(ui::vbOK);
  d.cmdSalvar_Click();
  // Checked first, since back() on an empty list of dialogs is undefined.
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_NE(host.dialogs().back().text.find("Nada foi gravado."), std::string::npos);
  EXPECT_TRUE(d.Visible()) << "the dialog stays open with what was typed";
  // The list still holds the stored band and the typed one, although the table ends with neither.
  EXPECT_EQ(d.lvwBand.ItemCount(), 2);
  EXPECT_EQ(scalar("SELECT count(*) FROM Carrier_Region_Band"), "0");
}

TEST_F(CarrierListsTest, ChargesAreListedByNameAndEachNewOneIsARowOfItsOwn) {
  // TAXA B is entered before TAXA A, so the order in the list can come only from sorting by name.
  for (const char* name : {"TAXA B", "TAXA A"}) {
    host.on_modal<frmCarrier_Tax>([name](frmCarrier_Tax& d) {
      d.txtName.SetText(name);
      d.txtPeso_Base.SetValue(0);
      // A base weight of zero is a valid entry and is listed as 0,00.
      d.txtValor_Cobrado.SetValue(2.5);
      d.txtPerc_Total_Nota.SetValue(0.1234);
      d.txtValor_Minimo.SetValue(10);
      d.cmdSalvar_Click();
    });
    card->tbrTax_ButtonClick("Novo");
  }
  EXPECT_EQ(rows(card->lvwTax), (std::vector<std::string>{"TAXA A|0,00|2,50|0,12|10,00",
                                                          "TAXA B|0,00|2,50|0,12|10,00"}));
  // The smallest stored percentage still has four decimals although the list shows 0,12.
  EXPECT_EQ(scalar("SELECT min(catx_percentual_total_nota)::text FROM Carrier_Taxes"), "0.1234");
  // No keeps the list as it was; Yes deletes exactly the charge selected.
  select(card->lvwTax, 2);
  host.answer("Confirma exclusão?", ui::vbNo);
  card->tbrTax_ButtonClick("Excluir");
  EXPECT_EQ(card->lvwTax.ItemCount(), 2);
  host.answer("Confirma exclusão?", ui::vbYes);
  // No new selection is made after the No: row 2, TAXA B, is still selected and is the one
  // deleted.
  card->tbrTax_ButtonClick("Excluir");
  EXPECT_EQ(scalar("SELECT string_agg(catx_name, ',') FROM Carrier_Taxes"), "TAXA A");
}

TEST_F(CarrierListsTest, ContactsAreTheCarriersOwnInSequenceAndTheirButtonsNeedACarrierAndARow) {
  // Bia is inserted before Ana but has the later sequence. Contact C has the same owner key under
  // another table name and D belongs to the second carrier, so the list must filter by both table
  // and key.
  conn().execute(
      "INSERT INTO Contact (cont_pkey, cont_id, cont_tabl, cont_fkey, cont_sequ, cont_desc,"
      " cont_fone) VALUES ('A', 'A', 'Carrier', '010001', '000002', 'Bia', '11 5555'),"
      " ('B', 'B', 'Carrier', '010001', '000001', 'Ana', NULL), ('C', 'C', 'Customer', '010001', "
      "'0',"
      " 'Cliente', NULL), ('D', 'D', 'Carrier', '010002', '0', 'Outra', NULL)");
  // The contacts were inserted after the fixture had loaded the card, so the carrier is loaded
  // again to list them.
  ASSERT_TRUE(card->Search("1"));
  EXPECT_EQ(rows(card->lvwContact), (std::vector<std::string>{"Ana||", "Bia|11 5555|"}));

  // No contact row is selected yet, so Detalhes answers with this message instead of opening the
  // dialog.
  host.answer("Selecione um contato primeiro!", ui::vbOK);
  card->tbrContact_ButtonClick("Detalhes");
  // A new contact through the card's dialog joins the list.
  host.on_modal<frmCarrier_Contact>([](frmCarrier_Contact& d) {
    d.txtName.SetText("Caio");
    d.txtFone.SetText("11 7777");
    d.cmdSalvar_Click();
  });
  card->tbrContact_ButtonClick("Novo");
  EXPECT_EQ(rows(card->lvwContact).back(), "Caio|11 7777|");
  // Deleting asks with the contact's name and removes only that one.
  select(card->lvwContact, 1);
  host.answer("Confirma exclusão do contato Ana ?", ui::vbYes);
  card->tbrContact_ButtonClick("Excluir");
  // Counts over the whole table: the customer's contact and the other carrier's must survive too.
  EXPECT_EQ(scalar("SELECT string_agg(cont_desc, ',' ORDER BY cont_desc) FROM Contact"),
            "Bia,Caio,Cliente,Outra");
  EXPECT_EQ(card->lvwContact.ItemCount(), 2);

  // With no carrier shown, none of the lists opens anything.
  auto empty = open<frmCarrier>();
  host.answer(
      "Selecione um Transportadoras antes de adicionar contatos, ou salve o cadastro atual caso o"
      " mesmo ainda não esteja salvo.",
      ui::vbOK);
  empty->tbrContact_ButtonClick("Novo");
  host.answer("Selecione uma transportadora antes de utilizar este recurso.", ui::vbOK);
  empty->tbrRegion_ButtonClick("Novo");
  host.answer("Selecione uma transportadora antes de utilizar este recurso.", ui::vbOK);
  empty->tbrTax_ButtonClick("Novo");
}

TEST_F(CarrierListsTest, TheListButtonsFollowTheUsersRightsOnTheCard) {
  // The card was opened with the earlier rights, so the refusals below show that the rights are
  // looked up after opening. The single letter left, H, allows neither inserting nor deleting.
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'H'");
  host.answer(ui::vbOK);
  card->tbrRegion_ButtonClick("Novo");
  EXPECT_EQ(host.dialogs().back().title, "Acesso Negado!");
  conn().execute(
      "INSERT INTO Carrier_Taxes (catx_pkey, catx_carr_fkey, catx_name) VALUES ('T', '010001', "
      "'X')");
  // Loads the carrier again so that the charge just inserted can be selected.
  ASSERT_TRUE(card->Search("1"));
  select(card->lvwTax, 1);
  host.answer(ui::vbOK);
  card->tbrTax_ButtonClick("Excluir");
  // The row is still there: the click ended in a message and not in the deletion.
  EXPECT_EQ(scalar("SELECT count(*) FROM Carrier_Taxes"), "1");
}

}  // namespace
