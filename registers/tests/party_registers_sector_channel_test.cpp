// The sectors and sales channels registers: keys from the zero-filled code (with the company for
// sectors), the new record's key known at once, a channel's observations kept with it and not
// carried into a new one, and deletes only of the record loaded and never of one still named.
#include <gtest/gtest.h>

#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "platform/ui/constants.h"
#include "registers/screens/simple/frmCad_Canal.h"
#include "registers/screens/simple/frmCad_Setores.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

using registers::frmCad_Canal;
using registers::frmCad_Setores;

// Both registers are put through the same steps where they behave alike, and separately where they
// differ: the company prefix in a sector's key, the observations of a channel, and the records
// that block a delete. The user and the rights for both forms are set up before any form opens.
// Forms are opened by each test, which must also unload them.
class SectorChannelTest : public finance_register_test::FinanceRegisterTest {
 protected:
  void SetUp() override {
    FinanceRegisterTest::SetUp();
    add_user();
    grant_form_rights({.menu = "MNU_CADASTRO_SETORES", .form = "frmCad_Setores"});
    grant_form_rights({.menu = "MNU_CADASTRO_CANAIS", .form = "frmCad_Canal"});
  }
  // The two forms have different toolbar types, so each press finds and fires the button its own
  // way. The overloads let create_then_delete work with either form.
  static void press(frmCad_Setores& f, const char* key) {
    f.tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(f, key));
  }
  static void press(frmCad_Canal& f, const char* key) {
    f.cmbToolbar.user_execute(*mod_Cadastro_Codejock::GetToolbarButton(f, key));
  }
  // New, the code and name typed, saved; then deleted at once.
  template <class F>
  void create_then_delete(F& f, const char* row_sql, const char* stored, const char* key) {
    press(f, "BNew");
    ASSERT_TRUE(f.bIsEditing);
    // The blank before 7 and those around the name must be dropped, and the code filled to three
    // digits, 007. The apostrophe in the name must reach the database unchanged.
    f.txtCode.SetText(" 7");
    f.txtDesc.SetText(" Televendas D'Oeste ");
    host.answer("Confirma a gravação dos dados?", ui::vbYes);
    press(f, "BSave");
    // On failure the dialogs shown so far are printed, which tells whether a validation message or
    // an unexpected question stopped the save.
    ASSERT_FALSE(f.bIsEditing) << ::testing::PrintToString(host.dialog_texts());
    EXPECT_EQ(scalar(row_sql), stored);
    // Checked before the searches below, so the key can only have come from the save itself.
    EXPECT_EQ(f.sCurrentKey, key);
    for (const char* typed : {"7", "007"}) EXPECT_TRUE(f.Search(typed)) << typed;
    host.answer("Você tem Certeza?", ui::vbYes);
    press(f, "BExclude");
    EXPECT_EQ(scalar(row_sql), "<none>");
  }
};

TEST_F(SectorChannelTest, ANewRecordIsStoredByItsPaddedCodeAndCanBeDeletedAtOnce) {
  auto sectors = open<frmCad_Setores>();
  // The sector key is the company 01 followed by the code 007, giving 01007. A channel's key is
  // the code alone.
  create_then_delete(*sectors,
                     "SELECT sres_pkey || '|' || sres_ente || '|' || sres_code || '|' ||"
                     " sres_desc FROM Setores",
                     "01007|01|007|Televendas D'Oeste", "01007");
  sectors->Unload();
  auto channels = open<frmCad_Canal>();
  // Typed before BNew, so it must be gone when the record is saved. The expected row ends in a
  // bare separator, which also shows that the memo is stored as empty text: a null would have made
  // the whole joined value null.
  channels->txtMemo.SetText("  atende por telefone ");
  create_then_delete(*channels,
                     "SELECT cana_pkey || '|' || cana_code || '|' || cana_desc || '|' ||"
                     " cana_memo FROM Canais",
                     "007|007|Televendas D'Oeste|", "007");
  channels->Unload();
}

TEST_F(SectorChannelTest, ValidationNamesTheCodeAndTheName) {
  auto sectors = open<frmCad_Setores>();
  auto channels = open<frmCad_Canal>();
  // A name of blanks counts as missing, and a code must be numeric. One faulty field gives the
  // singular message, two give the plural with both names, and valid input gives empty text. Both
  // forms must return identical messages.
  struct Case {
    const char* code;
    const char* desc;
    const char* message;
  } cases[] = {
      {"A1", "X", "Informação inválida no campo\rCódigo\r1 erro  foi detectado!"},
      {"", " ", "Informações inválidas nos campos\rCódigo, Nome\r2 erros  foram detectados!"},
      {"12", "", "Informação inválida no campo\rNome\r1 erro  foi detectado!"},
      {"12", "LOJA", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    sectors->txtCode.SetText(c.code);
    sectors->txtDesc.SetText(c.desc);
    EXPECT_EQ(sectors->ValuesValidation(), c.message);
    channels->txtCode.SetText(c.code);
    channels->txtDesc.SetText(c.desc);
    EXPECT_EQ(channels->ValuesValidation(), c.message);
  }
  sectors->Unload();
  channels->Unload();
}

TEST_F(SectorChannelTest, AChannelKeepsItsOwnObservationsAndIsDeletedOnlyWhenLoadedAndUnused) {
  // One channel has blanks to trim, one has a null memo, and 003 is the channel the customer below
  // refers to.
  conn().execute(
      "INSERT INTO Canais (cana_pkey, cana_code, cana_desc, cana_memo) VALUES"
      " ('001', '001', 'TELEFONE ', ' ligações '), ('002', '002', 'SITE', NULL),"
      " ('003', '003', 'INDICAÇÃO', NULL)");
  conn().execute("INSERT INTO Customer (cust_pkey, cust_cana_fkey) VALUES ('01000001', '003')");
  auto f = open<frmCad_Canal>();
  ASSERT_TRUE(f->Search("1"));
  EXPECT_EQ(f->txtDesc.Text(), "TELEFONE");
  EXPECT_EQ(f->txtMemo.Text(), "ligações");
  // A null memo has to clear the field, or the observations of channel 1 would stay on screen and
  // could be saved into channel 2.
  ASSERT_TRUE(f->Search("2"));
  EXPECT_EQ(f->txtMemo.Text(), "");
  ASSERT_TRUE(f->Search("1"));
  f->txtCode.SetText("");
  press(*f, "BNew");
  EXPECT_EQ(f->txtMemo.Text(), "");
  press(*f, "BUndo");

  // A code typed but not loaded is not deleted; the channel loaded is.
  f->sCurrentKey.clear();
  f->txtCode.SetText("2");
  EXPECT_FALSE(f->VoqDelete());
  ASSERT_TRUE(f->Search("1"));
  // Channel 1 is loaded while the code field says 2. The delete must follow the loaded key, and
  // the final query confirms it: 001 is gone and 002 remains.
  f->txtCode.SetText("2");
  EXPECT_TRUE(f->VoqDelete());

  // A channel that a customer names stays, and the user is told why.
  ASSERT_TRUE(f->Search("3"));
  host.answer(ui::vbOK);
  EXPECT_FALSE(f->VoqDelete());
  EXPECT_NE(host.dialogs().back().text.find("DEPENDEM destas informações"), std::string::npos);
  EXPECT_EQ(scalar("SELECT string_agg(cana_pkey, ',' ORDER BY cana_pkey) FROM Canais"), "002,003");
  f->Unload();
}

}  // namespace

namespace {

TEST_F(SectorChannelTest, TheSectorSearchListsTheCompanysOwnSectors) {
  // Both companies have a sector 001, so without the company condition the search would return two
  // names.
  conn().execute(
      "INSERT INTO Setores (sres_pkey, sres_ente, sres_code, sres_desc) VALUES"
      " ('01001', '01', '001', 'VENDAS'), ('02001', '02', '001', 'OUTRA EMPRESA')");
  auto f = open<frmCad_Setores>();
  EXPECT_EQ(scalar("SELECT string_agg(sres_desc, ',') FROM " + f->FindTableName(&f->txtCode) +
                   " WHERE " + f->FindWhereClause(&f->txtCode)),
            "VENDAS");
  // The condition belongs to the code field alone; the name field adds none.
  EXPECT_EQ(f->FindWhereClause(&f->txtDesc), "");
  f->Unload();
}

}  // namespace

namespace {

TEST_F(SectorChannelTest, ASectorThatInternalServiceOrdersNameIsNotDeleted) {
  conn().execute_script(
      "INSERT INTO Setores (sres_pkey, sres_ente, sres_code, sres_desc) VALUES"
      " ('01001', '01', '001', 'MANUTENÇÃO'), ('01002', '01', '002', 'LIMPEZA');"
      "INSERT INTO OS_Interna (osin_pkey, osin_docu_numb, osin_sres_fkey) VALUES"
      " ('OS1', '0000000001', '01001');");
  auto f = open<frmCad_Setores>();
  ASSERT_TRUE(f->Search("1"));
  host.answer(
      "Este registro não pode ser excluído: Ordens de Serviço Internas dependem desta informação!",
      ui::vbOK);
  EXPECT_FALSE(f->VoqDelete());
  // The database refuses it too, whoever deletes.
  EXPECT_THROW(conn().execute("DELETE FROM Setores WHERE sres_pkey = '01001'"), db::Error);
  // The same delete succeeds for the sector no order names, so the refusal above was due to the
  // reference and not to the user's rights.
  ASSERT_TRUE(f->Search("2"));
  EXPECT_TRUE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT string_agg(sres_pkey, ',') FROM Setores"), "01001");
  f->Unload();
}

}  // namespace
