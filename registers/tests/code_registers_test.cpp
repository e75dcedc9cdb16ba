// The registers of a code and a text per company (banks, financial history texts) and the title
// positions: keys built from the zero-filled code, the fields that keep a record from being
// saved, texts stored as typed, and a record still in use that is not deleted.
#include <gtest/gtest.h>

#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/ui/constants.h"
#include "registers/screens/finance/frmBank.h"
#include "registers/screens/finance/frmCadHistoricos_Financeiros.h"
#include "registers/screens/finance/frmCad_Account_Position.h"
#include "registers/tests/card_rights.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

using finance_register_test::FinanceRegisterTest;
using registers::CodeRegisterForm;
using registers::frmBank;
using registers::frmCad_Account_Position;
using registers::frmCadHistoricos_Financeiros;

class CodeRegistersTest : public FinanceRegisterTest {
 protected:
  static bool save_new(CodeRegisterForm& f, const std::string& code, const std::string& desc) {
    f.sCurrentKey.clear();
    f.txtCode.SetText(code);
    f.txtDesc.SetText(desc);
    return f.ValuesValidation().empty() && f.VoqSave();
  }
};

TEST_F(CodeRegistersTest, KeysAreZeroFilledAndTheCodeStoredAsEachRegisterKeepsIt) {
  struct Case {
    std::function<std::unique_ptr<CodeRegisterForm>()> open;
    const char* typed;
    const char* sql;
    const char* stored;
  };
  Case cases[] = {
      {[this] { return open<frmBank>(); }, "1",
       "SELECT bank_pkey || ' ' || bank_code || ' ' || bank_desc FROM Bank",
       "01001 001 BANCO D'OESTE"},
      {[this] { return open<frmCadHistoricos_Financeiros>(); }, "5",
       "SELECT hifn_pkey || ' ' || hifn_code || ' ' || hifn_desc ||"
       " coalesce(hifn_complemento, ' null') FROM Historicos_Financeiros",
       "01005 5 BANCO D'OESTE null"},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.sql);
    auto f = c.open();
    ASSERT_TRUE(save_new(*f, c.typed, "  BANCO D'OESTE "));
    EXPECT_EQ(scalar(c.sql), c.stored);
    for (const char* looked_up : {"5", "05", "005", "1", "001"}) {
      const bool exists = std::string(looked_up).back() == c.typed[0];
      EXPECT_EQ(f->Search(looked_up), exists) << looked_up;
    }
    // Saved again, the text still holds its one apostrophe.
    ASSERT_TRUE(f->Search(c.typed));
    ASSERT_TRUE(f->VoqSave());
    EXPECT_EQ(scalar(c.sql), c.stored);
  }
}

// A bank is registered under its FEBRABAN number as typed, and "Novo" after the save starts the
// next bank instead of looking the saved number up again.
TEST_F(CodeRegistersTest, ATypedBankNumberIsTheBanksCodeAndNewThenStartsAnotherBank) {
  registers_test::set_card_rights(conn(), Session().UserKey, {"frmBank", "MNU_CADASTRO_BANCOS"},
                                  "HIEDP");
  auto f = open<frmBank>();
  const auto press = [&](const char* key) {
    f->tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(*f, key));
  };
  f->txtCode.SetFocus();
  f->txtCode.user_replace("341");
  host.answer("O código digitado não existe. Deseja criar um novo registro com este código?",
              ui::vbYes);
  f->user_key(ui::vbKeyReturn);
  ASSERT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->txtCode.Text(), "341");
  f->txtDesc.user_replace("ITAU UNIBANCO S.A.");
  host.answer("Confirma a gravação dos dados?", ui::vbYes);
  press("BSave");
  EXPECT_FALSE(f->bIsEditing);
  EXPECT_EQ(scalar("SELECT bank_pkey || ' ' || bank_code || ' ' || bank_desc FROM Bank"),
            "01341 341 ITAU UNIBANCO S.A.");

  press("BNew");
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_TRUE(f->sCurrentKey.empty());
  EXPECT_EQ(f->txtDesc.Text(), "");
  EXPECT_NE(f->txtCode.Text(), "341");
}

TEST_F(CodeRegistersTest, ARecordJustInsertedIsTheFormsRecordAndCanBeDeletedAtOnce) {
  auto f = open<frmBank>();
  ASSERT_TRUE(save_new(*f, "7", "BANCO NOVO"));
  EXPECT_EQ(f->sCurrentKey, "01007");
  EXPECT_TRUE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT count(*) FROM Bank"), "0");
}

TEST_F(CodeRegistersTest, ValidationNamesTheCodeAndTheText) {
  auto bank = open<frmBank>();
  auto history = open<frmCadHistoricos_Financeiros>();
  struct Case {
    CodeRegisterForm* form;
    const char* code;
    const char* desc;
    const char* message;
  } cases[] = {
      {bank.get(), "AB", "X", "Informação inválida no campo\rCódigo\r1 erro  foi detectado!"},
      {bank.get(), "", " ",
       "Informações inválidas nos campos\rCódigo, Nome\r2 erros  foram detectados!"},
      {history.get(), "AB", "X", ""},
      {history.get(), "1", "", "Informação inválida no campo\rHistórico\r1 erro  foi detectado!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    c.form->txtCode.SetText(c.code);
    c.form->txtDesc.SetText(c.desc);
    EXPECT_EQ(c.form->ValuesValidation(), c.message);
  }
}

TEST_F(CodeRegistersTest, AHistoryTextKeepsALineBreakAsACarriageReturn) {
  auto f = open<frmCadHistoricos_Financeiros>();
  f->txtDesc.SetText("PAGTO @T_NUMERO\r\nDE @SC_NOME\f");
  f->txtDesc_LostFocus();
  EXPECT_EQ(f->txtDesc.Text(), "PAGTO @T_NUMERO\rDE @SC_NOME ");
}

TEST_F(CodeRegistersTest, ARecordStillInUseIsNotDeleted) {
  conn().execute("ALTER TABLE Bank_Account ADD COLUMN IF NOT EXISTS bacc_bank_fkey citext");
  conn().execute(
      "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES"
      " ('01341', '341', 'ITAU'), ('01237', '237', 'BRADESCO')");
  conn().execute("INSERT INTO Bank_Account (bacc_pkey, bacc_bank_fkey) VALUES ('C1', '01341')");
  auto f = open<frmBank>();
  ASSERT_TRUE(f->Search("341"));
  host.answer("Este registro não pode ser excluído: Contas Bancárias dependem desta informação!",
              ui::vbOK);
  EXPECT_FALSE(f->VoqDelete());
  ASSERT_TRUE(f->Search("237"));
  EXPECT_TRUE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT string_agg(bank_pkey, ',') FROM Bank"), "01341");
}

TEST_F(CodeRegistersTest, APositionKeepsItsSettingsAndIsNotDeletedWhileTitlesUseIt) {
  auto f = open<frmCad_Account_Position>();
  f->txtCode.SetText("A1");
  f->txtDesc.SetText("DESCONTADAS");
  EXPECT_EQ(f->ValuesValidation(), "Informação inválida no campo\rCódigo\r1 erro  foi detectado!");
  f->txtCode.SetText("7");
  ASSERT_EQ(f->ValuesValidation(), "");
  f->chkDescontados.SetValue(1);
  f->chkIgnorarFluxoCaixa.SetValue(1);
  f->txtDias.SetValue(3);
  f->panColor.SetBackColor(255);
  ASSERT_TRUE(f->VoqSave());
  EXPECT_EQ(scalar("SELECT acpo_pkey || ' ' || acpo_code || ' ' || acpo_color || ' ' ||"
                   " acpo_desconto_titulo || acpo_agrupamento_isolado || acpo_ignorar_fluxo ||"
                   " ' ' || acpo_dias_fluxo FROM Account_Position"),
            "01007 007 255 101 3");

  conn().execute(
      "INSERT INTO Account_ToReceive (tore_pkey, tore_acpo_fkey) VALUES ('T1', '01007')");
  ASSERT_TRUE(f->Search("7"));
  EXPECT_EQ(f->chkDescontados.Value(), 1);
  host.answer("Este registro não pode ser excluído: Títulos a Receber dependem desta informação!",
              ui::vbOK);
  EXPECT_FALSE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT count(*) FROM Account_Position"), "1");
}

}  // namespace
