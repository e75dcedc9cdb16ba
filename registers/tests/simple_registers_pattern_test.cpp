// The register form pattern on nationalities, marital states and currencies: keys and codes
// as stored, the validation message, the record kept after an insert, deletes that act only on
// the record loaded and never on data still in use, and the search within the company.
#include <gtest/gtest.h>

#include <functional>

#include "registers/screens/simple/frmMarital_State.h"
#include "registers/screens/simple/frmMonetary.h"
#include "registers/screens/simple/frmNationality.h"
#include "registers/tests/simple_registers_fixture.h"

namespace simple_registers_test {
namespace {

using registers::frmMarital_State;
using registers::frmMonetary;
using registers::frmNationality;

class PatternTest : public SimpleRegistersTest {
 protected:
  template <class F>
  bool save_new(F& f, const std::string& code, const std::string& desc) {
    f.sCurrentKey.clear();
    f.txtCode.SetText(code);
    f.txtDesc.SetText(desc);
    if constexpr (std::is_same_v<F, frmMonetary>) f.txtSymbol.SetText(" R$ ");
    return f.ValuesValidation().empty() && f.VoqSave();
  }
};

TEST_F(PatternTest, ACodeIsStoredZeroFilledUnderTheKeyOfItsRegister) {
  struct Case {
    std::function<bool()> save;
    const char* sql;
    const char* stored;
  } cases[] = {
      {[this] { return save_new(*open<frmNationality>(), " 7 ", " D'ÁVILA "); },
       "SELECT nati_pkey || '|' || nati_ente || '|' || nati_code || '|' || nati_desc"
       " FROM Nationality",
       "01007|01|007|D'ÁVILA"},
      {[this] { return save_new(*open<frmNationality>(), "ABC", "X"); },
       "SELECT nati_pkey || '|' || nati_code FROM Nationality", "01ABC|ABC"},
      {[this] { return save_new(*open<frmMarital_State>(), "7", "CASADO"); },
       "SELECT mars_pkey || '|' || mars_ente || '|' || mars_code FROM Marital_State",
       "01007|01|007"},
      {[this] { return save_new(*open<frmMonetary>(), "7", "REAL"); },
       "SELECT mone_pkey || '|' || mone_code || '|' || mone_desc || '|' || mone_symb || '|' ||"
       " mone_dolar_americano || mone_euro FROM Monetary",
       "007|007|REAL|R$|00"},
      {[this] { return save_new(*open<frmMonetary>(), "12345", "DÓLAR"); },
       "SELECT mone_pkey || '|' || mone_code FROM Monetary", "12345|12345"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.sql);
    conn().execute("DELETE FROM Nationality; DELETE FROM Marital_State; DELETE FROM Monetary");
    ASSERT_TRUE(c.save());
    EXPECT_EQ(scalar(c.sql), c.stored);
  }
}

TEST_F(PatternTest, ValidationListsTheFieldsThatKeepTheRecordFromBeingSaved) {
  auto nationality = open<frmNationality>();
  auto marital = open<frmMarital_State>();
  auto currency = open<frmMonetary>();
  struct Case {
    registers::SimpleRegisterForm* form;
    ui::TextBox* code;
    ui::TextBox* desc;
    const char* typed_code;
    const char* typed_desc;
    const char* message;
  } cases[] = {
      {nationality.get(), &nationality->txtCode, &nationality->txtDesc, "", "  ",
       "Informações inválidas nos campos\rCódigo, Nome\r2 erros  foram detectados!"},
      {nationality.get(), &nationality->txtCode, &nationality->txtDesc, "A1", "X", ""},
      {marital.get(), &marital->txtCode, &marital->txtDesc, "A1", "SOLTEIRO",
       "Informação inválida no campo\rCódigo\r1 erro  foi detectado!"},
      {marital.get(), &marital->txtCode, &marital->txtDesc, "7", " ",
       "Informação inválida no campo\rDescrição\r1 erro  foi detectado!"},
      {currency.get(), &currency->txtCode, &currency->txtDesc, " ", "",
       "Informações inválidas nos campos\rCódigo, Nome, Símbolo Monetário\r3 erros  foram "
       "detectados!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    c.code->SetText(c.typed_code);
    c.desc->SetText(c.typed_desc);
    EXPECT_EQ(c.form->ValuesValidation(), c.message);
  }
}

TEST_F(PatternTest, ARecordJustInsertedCanBeDeletedAtOnce) {
  auto f = open<frmNationality>();
  create(*f, [](frmNationality& n) { n.txtDesc.SetText("BRASILEIRA"); });
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(f->sCurrentKey, "01001");
  EXPECT_EQ(scalar("SELECT nati_desc FROM Nationality WHERE nati_pkey = '01001'"), "BRASILEIRA");

  host.answer(kSure, ui::vbYes);
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Nationality"), "0");
  EXPECT_EQ(f->txtDesc.Text(), "");
}

TEST_F(PatternTest, DeleteNeverActsOnACodeTypedButNotLoaded) {
  conn().execute(
      "INSERT INTO Nationality (nati_pkey, nati_ente, nati_code, nati_desc) VALUES"
      " ('01001', '01', '001', 'BRASILEIRA'), ('01002', '01', '002', 'ARGENTINA')");
  auto f = open<frmNationality>();
  enter_code(*f, "1");
  ASSERT_EQ(f->txtDesc.Text(), "BRASILEIRA");
  f->txtCode.SetText("002");  // typed over, no Enter
  host.answer(kSure, ui::vbYes);
  host.answer(kNotUpdated, ui::vbOK);
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Nationality"), "2");

  // A code that does not exist leaves no record loaded, so nothing is deleted either.
  host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
              ui::vbNo);
  enter_code(*f, "9");
  EXPECT_EQ(f->sCurrentKey, "");
  f->txtCode.SetText("001");
  host.answer(kSure, ui::vbYes);
  host.answer(kNotUpdated, ui::vbOK);
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Nationality"), "2");
}

TEST_F(PatternTest, ARecordStillInUseIsNotDeleted) {
  conn().execute(
      "ALTER TABLE Employee ADD COLUMN IF NOT EXISTS empl_nati_fkey citext;"
      "ALTER TABLE Product ADD COLUMN IF NOT EXISTS prod_mone_fkey citext;"
      "INSERT INTO Nationality (nati_pkey, nati_ente, nati_code, nati_desc) VALUES"
      " ('01001', '01', '001', 'BRASILEIRA');"
      "INSERT INTO Monetary (mone_pkey, mone_code, mone_desc, mone_symb) VALUES"
      " ('220', '220', 'DÓLAR', 'US$');"
      "INSERT INTO Employee (empl_pkey, empl_nati_fkey) VALUES ('E1', '01001');"
      "INSERT INTO Product (prod_pkey, prod_mone_fkey) VALUES ('P1', '220')");
  auto nationality = open<frmNationality>();
  enter_code(*nationality, "1");
  host.answer(kSure, ui::vbYes);
  host.answer("Este registro não pode ser excluído: Funcionários dependem desta informação!",
              ui::vbOK);
  host.answer(kNotUpdated, ui::vbOK);
  press(*nationality, "BExclude");

  auto currency = open<frmMonetary>();
  enter_code(*currency, "220");
  host.answer(kSure, ui::vbYes);
  host.answer("Este registro não pode ser excluído: Produtos dependem desta informação!", ui::vbOK);
  host.answer(kNotUpdated, ui::vbOK);
  press(*currency, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Nationality") + scalar("SELECT count(*) FROM Monetary"),
            "11");
}

TEST_F(PatternTest, TheSearchListsOnlyTheRecordsOfTheSessionsCompany) {
  conn().execute(
      "INSERT INTO Nationality (nati_pkey, nati_ente, nati_code, nati_desc) VALUES"
      " ('01001', '01', '001', 'BRASILEIRA'), ('02001', '02', '001', 'OUTRA EMPRESA')");
  auto f = open<frmNationality>();
  const std::string where = f->FindWhereClause(&f->txtCode);
  EXPECT_EQ(scalar("SELECT string_agg(" + f->FindReturnFieldName(&f->txtCode) + ", ',') FROM " +
                   f->FindTableName(&f->txtCode) + " WHERE " + where),
            "01001");
  auto currency = open<frmMonetary>();
  EXPECT_EQ(currency->FindWhereClause(&currency->txtCode), "");
}

TEST_F(PatternTest, TheCurrencyRegisterAsksBeforeClosingWhileEditingAndCapitalisesLetters) {
  auto f = open<frmMonetary>();
  press(*f, "BNew");
  ASSERT_TRUE(f->bIsEditing);
  f->txtDesc.SetFocus();
  f->user_type("euro");
  EXPECT_EQ(f->txtDesc.Text(), "EURO");
  host.answer("Registro em edição... Deseja salvar as alterações?", ui::vbCancel);
  f->user_close();
  EXPECT_TRUE(f->Visible());
  EXPECT_TRUE(f->bIsEditing);
}

}  // namespace
}  // namespace simple_registers_test
