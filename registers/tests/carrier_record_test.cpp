// The carrier card's record: keys from the zero-filled code, what the checks refuse, the
// duplicate document and alias (also when another workstation wrote them after the checks),
// and a deletion that takes the carrier's contacts, regions, bands and charges with it.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "registers/screens/carrier/carrier_seller_commands.h"
#include "registers/screens/carrier/frmCarrier.h"
#include "registers/screens/carrier/frmCarrier_Report.h"
#include "registers/screens/seller/frmSeller.h"
#include "registers/tests/finance_register_fixture.h"
#include "shell/commands/command_registry.h"

namespace {

using registers::frmCarrier;

// A CNPJ and a CPF end in two check digits computed from the others, so changing the last digit
// makes the number invalid. The table of refused fields does that with 11222333000182 and
// 52998224726.
constexpr const char* kCnpj = "11222333000181";   // valid
constexpr const char* kCnpj2 = "11444777000161";  // valid
constexpr const char* kCpf = "52998224725";       // valid

// Fixture for a card that works in Brazil with the carrier rights granted. fill types a carrier
// without saving, and save_new types one, runs the checks and saves it the way the card does. Most
// tests prepare carriers with save_new on a card of their own and then open another card, so that
// what they see was read from the database.
class CarrierRecordTest : public finance_register_test::FinanceRegisterTest {
 protected:
  void SetUp() override {
    FinanceRegisterTest::SetUp();
    // The update covers a site that is already stored and the insert below a missing one. The
    // country has to be set before a card opens, because the list of states and the postal mask
    // follow it.
    conn().execute("UPDATE Site SET site_coun = 'BRASIL' WHERE site_code = '001'");
    conn().execute(
        "INSERT INTO Site (site_pkey, site_code, site_coun) SELECT '01001', '001', 'BRASIL'"
        " WHERE NOT EXISTS (SELECT 1 FROM Site WHERE site_code = '001')");
    add_user();
    grant_form_rights({.menu = "MNU_CADASTRO_TRANSPORTADORAS", .form = "frmCarrier"});
  }

  // A carrier typed on a fresh card: company, state SP, no documents.
  void fill(frmCarrier& f, const std::string& code, const std::string& name,
            const std::string& alias) {
    // Without a current key the next save inserts a carrier; a key left from an earlier one would
    // make it an update.
    f.sCurrentKey.clear();
    f.txtCode.SetText(code);
    f.txtDesc.SetText(name);
    f.txtAlia.SetText(alias);
    // The list has 27 entries in alphabetical order and ends with SP and TO, so the last but one
    // is SP.
    f.cboStat.SetListIndex(f.cboStat.ListCount() - 2);  // SP
  }

  // Returns false both when the checks report something and when the save fails; the save isn't
  // tried after a failed check.
  bool save_new(frmCarrier& f, const std::string& code, const std::string& name,
                const std::string& alias, const std::string& cnpj = {}) {
    fill(f, code, name, alias);
    f.optPeople_0.SetValue(true);
    f.mskDocu_01.SetText(cnpj);
    return f.ValuesValidation().empty() && f.VoqSave();
  }

  std::string count(const std::string& table) { return scalar("SELECT count(*) FROM " + table); }
};

// The code 7 becomes 0007 and the key 010007, the company 01 followed by the code. The apostrophe
// and the line break must be stored exactly as typed.
TEST_F(CarrierRecordTest, ANewCarrierIsKeyedByTheZeroFilledCodeAndStaysOnTheCard) {
  auto f = open<frmCarrier>();
  fill(*f, "7", "Rapido D'Oeste", "D'Oeste");
  // The third decimal is cut, not rounded: 12.349 is stored as 12.3400, where rounding would give
  // 12.35.
  f->txtFrete_Perc.SetValue(12.349);
  f->txtMemo.SetText("linha 1\r\nlinha 2");
  ASSERT_EQ(f->ValuesValidation(), "");
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT carr_pkey || '|' || carr_code || '|' || carr_ente || '|' || carr_desc ||"
                   " '|' || carr_alia || '|' || carr_stat || '|' || carr_buyo_frete_perc || '|' ||"
                   " carr_memo || '|' || (carr_regi_date IS NOT NULL) FROM Carrier"),
            "010007|0007|01|Rapido D'Oeste|D'Oeste|SP|12.3400|linha 1\r\nlinha 2|true");
  // The card holds the new carrier: saving again updates it, its lists work.
  EXPECT_EQ(f->sCurrentKey, "010007");
  // The export date is filled in behind the card to show that saving a change clears it; the
  // expected "1Rapido Sul-" reads as one row, the new name and no date.
  conn().execute("UPDATE Carrier SET carr_expo_date = LOCALTIMESTAMP");
  f->txtDesc.SetText("Rapido Sul");
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT count(*) || carr_desc || coalesce(carr_expo_date::text, '-')"
                   " FROM Carrier GROUP BY carr_desc, carr_expo_date"),
            "1Rapido Sul-");
  ASSERT_TRUE(f->Search("0007"));
  EXPECT_EQ(f->txtAlia.Text(), "D'Oeste");
  EXPECT_EQ(f->cboStat.Text(), "SP");
  EXPECT_DOUBLE_EQ(f->txtFrete_Perc.Value(), 12.34);
  // A search that finds nothing returns false and leaves the fields alone, so the caller has to
  // look at the result before using what the card shows.
  EXPECT_FALSE(f->Search("8"));
  EXPECT_EQ(f->txtDesc.Text(), "Rapido Sul") << "a key of no row keeps what the card shows";
}

// Aliases are compared without regard to case and across companies: "veloz" clashes with Veloz,
// and Outra belongs to company 02. The state registration 123 is refused for a company in SP but
// accepted for a person.
TEST_F(CarrierRecordTest, TheChecksNameEveryFieldThatKeepsTheCarrierFromBeingSaved) {
  ASSERT_TRUE(save_new(*open<frmCarrier>(), "1", "Primeira", "Veloz", kCnpj));
  // Another company's carrier with an alias.
  conn().execute(
      "INSERT INTO Carrier (carr_pkey, carr_code, carr_alia) VALUES ('020001', '0001', 'Outra')");
  struct Case {
    const char* code;
    const char* name;
    const char* alias;
    // Chooses between the company and the person option, which decides whether the first document
    // is checked as CNPJ or as CPF.
    bool company;
    const char* docu_01;
    const char* docu_02;
    // False leaves the card with no state selected.
    bool state;
    const char* message;
  } cases[] = {
      {"2", "Segunda", "Segunda", true, kCnpj2, "", true, ""},
      {"2", "Segunda", "Segunda", false, kCpf, "", true, ""},
      {"", " ", " ", true, "", "", true,
       "Informações inválidas nos campos\rCódigo, Nome, Fantasia\r3 erros  foram detectados!"},
      {"2", "Segunda", "veloz", true, "", "", true,
       "Informação inválida no campo\rEssa Fantasia já existe cadastrada para outro cadastro\r"
       "1 erro  foi detectado!"},
      {"2", "Segunda", "Outra", true, "", "", true,
       "Informação inválida no campo\rEssa Fantasia já existe cadastrada para outro cadastro\r"
       "1 erro  foi detectado!"},
      {"2", "Segunda", "Segunda", true, "11222333000182", "", true,
       "Informação inválida no campo\rCNPJ\r1 erro  foi detectado!"},
      {"2", "Segunda", "", false, "52998224726", "", true,
       "Informações inválidas nos campos\rFantasia, CPF\r2 erros  foram detectados!"},
      {"2", "Segunda", "Segunda", true, "", "", false,
       "Informação inválida no campo\rUF inválida.\r1 erro  foi detectado!"},
      {"2", "Segunda", "Segunda", true, "", "123", true,
       "Informação inválida no campo\rIE inválida para UF SP.\r1 erro  foi detectado!"},
      {"2", "Segunda", "Segunda", false, "", "123", true, ""},
  };
  // One card serves all the cases, so every field a case depends on is set again in the loop.
  auto f = open<frmCarrier>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    fill(*f, c.code, c.name, c.alias);
    (c.company ? f->optPeople_0 : f->optPeople_1).SetValue(true);
    f->mskDocu_01.SetText(c.docu_01);
    f->mskDocu_02.SetText(c.docu_02);
    // Must come after fill, which selects SP.
    if (!c.state) f->cboStat.SetListIndex(-1);
    EXPECT_EQ(f->ValuesValidation(), c.message);
  }
  // The checks write nothing: the two rows are the carriers stored before the loop.
  EXPECT_EQ(count("Carrier"), "2");
}

// With no masks set up, the document boxes take a formatted CNPJ and an IE, and no more.
TEST_F(CarrierRecordTest, UnmaskedDocumentsKeepToTheirDocumentsLength) {
  auto f = open<frmCarrier>();
  // The limits tested here are those of a box without a mask, so the test stops if one is set up.
  ASSERT_TRUE(f->mskDocu_01.Mask().empty());
  // A formatted CNPJ has 18 characters, so the last three digits typed are dropped; the second box
  // keeps 20 of the 24 typed.
  f->mskDocu_01.user_type("11.222.333/0001-81999");
  f->mskDocu_02.user_type("123456789012345678901234");
  EXPECT_EQ(f->mskDocu_01.Text(), "11.222.333/0001-81");
  EXPECT_EQ(f->mskDocu_02.Text(), "12345678901234567890");
}

TEST_F(CarrierRecordTest, ADocumentOrAliasOfAnotherCarrierIsRefusedAlsoWhenWrittenAfterTheChecks) {
  ASSERT_TRUE(save_new(*open<frmCarrier>(), "1", "Rapido Sul", "Rapido", kCnpj));
  auto f = open<frmCarrier>();
  // A person whose CPF box holds the first carrier's number.
  fill(*f, "2", "Joao", "Joao");
  // The number is put on a person while its owner is a company, so the search for duplicates can't
  // depend on the kind of carrier.
  f->optPeople_1.SetValue(true);
  f->mskDocu_01.SetText(kCnpj);
  host.answer("Este CNPJ pertence ao \r\nRapido Sul", ui::vbOK);
  // VoqSave is called without ValuesValidation, which shows that the save looks for the duplicate
  // document itself.
  EXPECT_FALSE(f->VoqSave());
  // Another workstation saves the same alias between the check and the write.
  fill(*f, "3", "Terceira", "Terceira");
  f->mskDocu_01.SetText("");
  ASSERT_EQ(f->ValuesValidation(), "");
  // Written after the checks have passed and in capitals, so the save has to look for the alias
  // again and ignore case.
  conn().execute(
      "INSERT INTO Carrier (carr_pkey, carr_code, carr_alia) VALUES ('010009', '0009', "
      "'TERCEIRA')");
  host.answer("Essa Fantasia já existe cadastrada para outro cadastro", ui::vbOK);
  EXPECT_FALSE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT string_agg(carr_pkey, ',' ORDER BY carr_pkey) FROM Carrier"),
            "010001,010009");
  // A refused save must not leave a key behind, or the next attempt would try to update a carrier
  // that was never stored.
  EXPECT_TRUE(f->sCurrentKey.empty());
}

TEST_F(CarrierRecordTest, DeletingACarrierTakesEverythingOfItsOwnAndANewOneOfTheCodeStartsEmpty) {
  auto f = open<frmCarrier>();
  ASSERT_TRUE(save_new(*f, "5", "Cinco", "Cinco"));
  ASSERT_TRUE(save_new(*open<frmCarrier>(), "6", "Seis", "Seis"));
  // Both carriers get the same set of rows, so a deletion that takes too much shows as clearly as
  // one that takes too little.
  for (const char* owner : {"010005", "010006"}) {
    conn().execute(
        "INSERT INTO Contact (cont_pkey, cont_id, cont_tabl, cont_fkey, cont_desc)"
        " VALUES ($1, $1, 'Carrier', $2, 'Ana')",
        {db::Value(std::string("C") + owner), db::Value(owner)});
    conn().execute(
        "INSERT INTO Carrier_Region (care_pkey, care_carr_fkey, care_region_name) VALUES ($1, $2, "
        "'SUL')",
        {db::Value(std::string("R") + owner), db::Value(owner)});
    // A band refers to its region and not to the carrier, so deleting the carrier has to reach it
    // through the region.
    conn().execute("INSERT INTO Carrier_Region_Band (creb_care_fkey, creb_valor) VALUES ($1, 10)",
                   {db::Value(std::string("R") + owner)});
    conn().execute("INSERT INTO Carrier_Taxes (catx_carr_fkey, catx_name) VALUES ($1, 'PEDAGIO')",
                   {db::Value(owner)});
  }
  ASSERT_TRUE(f->Search("5"));
  // One contact, one region and one charge.
  EXPECT_EQ(f->lvwContact.ItemCount() + f->lvwRegion.ItemCount() + f->lvwTax.ItemCount(), 3);
  ASSERT_TRUE(f->VoqDelete());
  for (const char* table :
       {"Carrier", "Contact", "Carrier_Region", "Carrier_Region_Band", "Carrier_Taxes"}) {
    // The row left in each table is the one belonging to carrier 010006.
    EXPECT_EQ(count(table), "1") << table;
  }
  // The same code gives the same key, 010005, so a row left over from the deleted carrier would
  // turn up under the new one.
  ASSERT_TRUE(save_new(*f, "5", "Outro Cinco", "Outro"));
  ASSERT_TRUE(f->Search("5"));
  EXPECT_EQ(f->lvwContact.ItemCount() + f->lvwRegion.ItemCount() + f->lvwTax.ItemCount(), 0);
}

TEST_F(CarrierRecordTest, NewEmptiesTheListsOfTheCarrierShownBefore) {
  ASSERT_TRUE(save_new(*open<frmCarrier>(), "5", "Cinco", "Cinco"));
  conn().execute(
      "INSERT INTO Carrier_Region (care_pkey, care_carr_fkey, care_region_name) VALUES ('R1', "
      "'010005', 'SUL')");
  conn().execute(
      "INSERT INTO Carrier_Taxes (catx_carr_fkey, catx_name) VALUES ('010005', 'PEDAGIO')");
  auto f = open<frmCarrier>();
  ASSERT_TRUE(f->Search("5"));
  f->txtFrete_Perc.SetValue(3);
  // Confirms that there are rows to clear, so the zero further down proves something.
  ASSERT_EQ(f->lvwRegion.ItemCount() + f->lvwTax.ItemCount(), 2);
  f->txtCode.SetText("");
  // Goes through the toolbar as a user would, so the card's whole reaction to the button is
  // tested.
  f->tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(*f, "BNew"));
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->lvwRegion.ItemCount() + f->lvwTax.ItemCount() + f->lvwContact.ItemCount(), 0);
  EXPECT_EQ(f->txtFrete_Perc.Value(), 0);
  // With the key gone, the next save can't overwrite the carrier that was on the card.
  EXPECT_TRUE(f->sCurrentKey.empty());
}

TEST_F(CarrierRecordTest, ThePersonOrCompanySwitchTakesLabelsAndMasksFromTheSettings) {
  for (auto [key, value] : {std::pair{"ERP_CULT_DOC01_PJ_LABEL", "CNPJ"},
                            {"ERP_CULT_DOC02_PJ_LABEL", "I.E."},
                            {"ERP_CULT_DOC01_PF_LABEL", "CPF"},
                            {"ERP_CULT_DOC02_PF_LABEL", "RG"},
                            {"MASK_DOCU_01_ENTERPRISE", "##.###.###/####-##"},
                            {"MASK_DOCU_01_PERSON", "###.###.###-##"}}) {
    // Stored before any card is opened, so that the cards find the labels and masks in place.
    Marn_Generic::SaveSetting(key, "S", value, "", "VoqMarn");
  }
  ASSERT_TRUE(save_new(*open<frmCarrier>(), "5", "Cinco", "Cinco", kCnpj));
  auto f = open<frmCarrier>();
  ASSERT_TRUE(f->Search("5"));
  // The panels are crossed with the boxes: panDocu_02 carries the label of the first document,
  // mskDocu_01, and panDocu_01 that of the second.
  EXPECT_EQ(f->panDocu_02.Caption(), "CNPJ");
  EXPECT_EQ(f->mskDocu_01.Text(), "11.222.333/0001-81");
  // The person mask has room for 11 digits and the CNPJ has 14, so switching to a person can't
  // show the whole number.
  f->optPeople_1.user_click();
  EXPECT_EQ(f->panDocu_02.Caption() + " " + f->panDocu_01.Caption(), "CPF RG");
  EXPECT_EQ(f->mskDocu_01.Mask(), "###.###.###-##");
  f->optPeople_0.user_click();
  EXPECT_EQ(f->panDocu_02.Caption() + " " + f->panDocu_01.Caption(), "CNPJ I.E.");
  // Back on the company option all 14 digits must return; ClipText gives them without the
  // punctuation of the mask.
  EXPECT_EQ(f->mskDocu_01.ClipText(), kCnpj);
  // A carrier without documents gets none back from the switch.
  ASSERT_TRUE(save_new(*open<frmCarrier>(), "6", "Seis", "Seis"));
  // The same card is used again, so a number remembered from carrier 5 could come back with the
  // switch if loading another carrier didn't replace it.
  ASSERT_TRUE(f->VoqLoad("010006"));
  f->optPeople_1.user_click();
  f->optPeople_0.user_click();
  EXPECT_EQ(f->mskDocu_01.ClipText() + f->mskDocu_02.ClipText(), "");
  EXPECT_EQ(f->ValuesValidation(), "");
}

TEST_F(CarrierRecordTest, EnterInTheNameOfANewCarrierProposesItsFirstWordAsTheAlias) {
  auto f = open<frmCarrier>();
  f->txtCode.SetText("");
  f->tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(*f, "BNew"));
  ASSERT_TRUE(f->bIsEditing);
  // The proposal depends on Enter being pressed while the name has the focus.
  f->txtDesc.SetFocus();
  f->txtDesc.SetText("Rapido Sul");
  f->user_key(ui::vbKeyReturn);
  EXPECT_EQ(f->txtAlia.Text(), "Rapido");
  f->txtAlia.SetText("Outro");
  f->txtDesc.SetFocus();
  f->user_key(ui::vbKeyReturn);
  // An alias the user typed is kept when Enter is pressed in the name again.
  EXPECT_EQ(f->txtAlia.Text(), "Outro");
}

TEST_F(CarrierRecordTest, TheMainWindowCommandsOpenTheCarrierCardModallyAndTheSellerCard) {
  shell::CommandRegistry registry;
  registers::add_carrier_seller_commands(registry);
  bool shown = false;
  // The handler closes the card, which lets the modal command return; the flag shows that the
  // handler ran and that the caption was right.
  host.on_modal<frmCarrier>([&](frmCarrier& f) {
    shown = f.Caption() == "Transportadoras";
    f.cmdClose_Click();
  });
  (*registry.find("CALL_Cadastro_Transportadoras"))();
  EXPECT_TRUE(shown);
  (*registry.find("call_cadastro_vendedores"))();
  // The seller card is still visible after its command returned, so it is not opened modally. It
  // is reached through Forms(), the shared form instances.
  EXPECT_TRUE(Forms().get<registers::frmSeller>().Visible());
  // The shared instance outlives the command, so it is unloaded here rather than left open for
  // other tests.
  Forms().get<registers::frmSeller>().Unload();
}

TEST_F(CarrierRecordTest, ABranchAbroadListsTheOtherCountriesProvincesOnceAndNoPostalMask) {
  auto brazil = open<frmCarrier>();
  // The 26 states and the Federal District, from AC to TO.
  EXPECT_EQ(brazil->cboStat.ListCount(), 27);
  EXPECT_EQ(brazil->cboStat.List(0) + brazil->cboStat.List(26), "ACTO");
  EXPECT_EQ(brazil->mskZip.Mask(), "#####-###");
  // Changes the country for cards opened from here on; the card already open was filled with the
  // Brazilian states.
  conn().execute("UPDATE Site SET site_coun = 'Argentina'");
  // BA is stored twice under different codes and must be listed once.
  conn().execute(
      "INSERT INTO State_Province (stap_ibge_code, stap_alia, stap_desc, stap_coun_fkey) VALUES"
      " ('X1', 'BA', 'Buenos Aires', '02001'), ('X2', 'BA', 'Buenos Aires', '02001'),"
      " ('X3', 'CO', 'Córdoba', '02001')");
  auto abroad = open<frmCarrier>();
  std::vector<std::string> states;
  for (int i = 0; i < abroad->cboStat.ListCount(); ++i) states.push_back(abroad->cboStat.List(i));
  EXPECT_EQ(states, (std::vector<std::string>{"BA", "CO"}));
  EXPECT_EQ(abroad->mskZip.Mask(), "");
  // No province is selected in advance, so the user has to choose one.
  EXPECT_EQ(abroad->cboStat.ListIndex(), -1);
}

// The first Esc clears the fields, the lists and the key but leaves the card open; the second,
// with nothing shown, closes it.
TEST_F(CarrierRecordTest, EscWhileBrowsingEmptiesTheCarrierShownAndThenClosesTheCard) {
  ASSERT_TRUE(save_new(*open<frmCarrier>(), "5", "Cinco", "Cinco", kCnpj));
  conn().execute("INSERT INTO Carrier_Taxes (catx_carr_fkey, catx_name) VALUES ('010005', 'X')");
  auto f = open<frmCarrier>();
  ASSERT_TRUE(f->Search("5"));
  ASSERT_EQ(f->lvwTax.ItemCount(), 1);
  f->HandleEsc();
  EXPECT_TRUE(f->Visible());
  EXPECT_EQ(f->txtDesc.Text() + f->mskDocu_01.ClipText(), "");
  EXPECT_EQ(f->lvwTax.ItemCount(), 0);
  EXPECT_TRUE(f->sCurrentKey.empty());
  f->HandleEsc();
  EXPECT_FALSE(f->Visible());
}

TEST_F(CarrierRecordTest, ADocumentWrittenByAnotherWorkstationDuringTheSaveIsRefusedByItsKey) {
  // A carrier with the same CNPJ lands after the check, just before this one's insert.
  conn().execute_script(
      "CREATE FUNCTION other_workstation() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
      " INSERT INTO Carrier (carr_pkey, carr_code, carr_desc, carr_docu_01) VALUES"
      " ('010099', '0099', 'Outra Estacao', NEW.carr_docu_01); RETURN NEW; END $$;"
      "CREATE TRIGGER other_workstation BEFORE INSERT ON Carrier FOR EACH ROW"
      " WHEN (NEW.carr_pkey = '010003') EXECUTE FUNCTION other_workstation();");
  auto f = open<frmCarrier>();
  fill(*f, "3", "Terceira", "Terceira");
  f->mskDocu_01.SetText(kCnpj);
  // The checks pass because the other carrier doesn't exist yet.
  ASSERT_EQ(f->ValuesValidation(), "");
  host.answer(ui::vbOK);
  EXPECT_FALSE(f->VoqSave());
  EXPECT_NE(host.dialogs().back().text.find("duplicados"), std::string::npos);
  // The trigger's row belongs to the same statement as the refused insert, so it is undone with it
  // and the table ends empty.
  EXPECT_EQ(scalar("SELECT count(*) FROM Carrier"), "0");
}

TEST_F(CarrierRecordTest, PrintOffersCodeAndNameAsSortChoicesAndListsTheCarriersInThatOrder) {
  // Alfa has the higher code and Zeta the lower, so the order by name differs from the order by
  // code.
  ASSERT_TRUE(save_new(*open<frmCarrier>(), "2", "Alfa", "Alfa"));
  ASSERT_TRUE(save_new(*open<frmCarrier>(), "1", "Zeta", "Zeta"));
  auto f = open<frmCarrier>();
  std::vector<std::string> listed;
  host.on_modal<registers::frmCarrier_Report>([&](registers::frmCarrier_Report& r) {
    EXPECT_EQ(r.sTable, "Carrier");
    EXPECT_EQ(r.cboOrd1.ListCount() + r.cboOrd2.ListCount(), 4);
    EXPECT_EQ(r.cboOrd3.ListCount(), 0);
    // An entry is the caption padded to 50 characters followed by the column name, so the column
    // to sort by is carried in the text of the entry.
    EXPECT_EQ(r.cboOrd1.List(1), Voq_Proc::PadText("Descrição", 50, 1) + "carr_desc");
    // Entry 1 is the name; sorted by code the listing would start with Zeta.
    r.cboOrd1.SetListIndex(1);
    r.fill_listing();
    for (int i = 0; i < r.rptListagem.Records().Count(); ++i) {
      listed.push_back(r.rptListagem.Records().Record(i).Item(1).Value().text_or_empty());
    }
    // Closes the modal dialog so that the Print click returns and the names collected can be
    // compared.
    r.cmdFechar.user_click();
  });
  f->tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(*f, "BPrint"));
  EXPECT_EQ(listed, (std::vector<std::string>{"Alfa", "Zeta"}));
}

TEST_F(CarrierRecordTest, NewProposesTheNextCodeAndSaveWritesItAndReleasesItsReservation) {
  ASSERT_TRUE(save_new(*open<frmCarrier>(), "1", "Primeira", "Primeira"));
  auto f = open<frmCarrier>();
  // Presses a toolbar button by its key, so New and Save run through the card's own handling,
  // including the question before writing.
  auto press = [&](const char* key) {
    f->tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(*f, key));
  };
  f->txtCode.SetText("");
  press("BNew");
  ASSERT_TRUE(f->bIsEditing);
  // Carrier 0001 is stored, so 0002 comes next. The box is locked, so the user can't change the
  // code that was proposed.
  EXPECT_EQ(f->txtCode.Text(), "0002");
  EXPECT_FALSE(f->txtCode.Enabled());
  f->txtDesc.SetText("Segunda");
  f->txtAlia.SetText("Segunda");
  f->cboStat.SetListIndex(0);
  host.answer("Confirma a gravação dos dados?", ui::vbYes);
  press("BSave");
  EXPECT_FALSE(f->bIsEditing);
  // The proposed code becomes the key, 01 followed by 0002, and stays on the card after the save.
  EXPECT_EQ(f->sCurrentKey, "010002");
  EXPECT_EQ(scalar("SELECT carr_desc FROM Carrier WHERE carr_pkey = '010002'"), "Segunda");
  // No allocation row may remain after the save, or the code would still count as reserved
  // although it is already in use.
  EXPECT_EQ(scalar("SELECT count(*) FROM VOQ_CodeAllocation"), "0");
}

}  // namespace
