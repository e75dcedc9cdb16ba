// The customer type register: keys zero-filled from the typed code, the eighteen switches stored
// as typed, the new type's key known at once, deletes only of the type loaded and never of a type
// that customers use, and the previous type's switches gone on New.
#include <gtest/gtest.h>

#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "platform/ui/constants.h"
#include "registers/screens/customer/frmCad_Tipo_Cliente.h"
#include "registers/tests/finance_register_fixture.h"

namespace {

using registers::frmCad_Tipo_Cliente;

class CustomerTypeTest : public finance_register_test::FinanceRegisterTest {
 protected:
  void SetUp() override {
    FinanceRegisterTest::SetUp();
    add_user();
    grant_form_rights({.menu = "MNU_CADASTRO_CRM_TIPO_CLIENTE", .form = "frmCad_Tipo_Cliente"});
  }
  static void press(frmCad_Tipo_Cliente& f, const char* key) {
    f.cmbToolbar.user_execute(*mod_Cadastro_Codejock::GetToolbarButton(f, key));
  }
  void save(frmCad_Tipo_Cliente& f) {
    host.answer("Confirma a gravação dos dados?", ui::vbYes);
    press(f, "BSave");
  }
};

TEST_F(CustomerTypeTest, ANewTypeIsStoredZeroFilledAndCanBeDeletedAtOnce) {
  auto f = open<frmCad_Tipo_Cliente>();
  press(*f, "BNew");
  ASSERT_TRUE(f->bIsEditing);
  EXPECT_EQ(f->txtCode.Text(), "001");
  f->txtCode.SetText("7");  // the user's own code
  f->txtDesc.SetText("  Órgão Público ");
  f->chkPedido.SetValue(1);
  f->chkCanal.SetValue(1);
  save(*f);
  ASSERT_FALSE(f->bIsEditing);
  EXPECT_EQ(scalar("SELECT cuty_pkey || '|' || cuty_code || '|' || cuty_desc || '|' ||"
                   " cuty_pedido || cuty_obrg_canal || cuty_faturamento || cuty_orcamento ||"
                   " cuty_obrg_cnpj_cpf FROM Customer_Type"),
            "007|007|Órgão Público|11000");
  EXPECT_EQ(f->sCurrentKey, "007");
  for (const char* typed : {"7", "007", " 7 "}) EXPECT_TRUE(f->Search(typed)) << typed;

  // Edited, only the name and switches change; deleted at once, it is gone.
  press(*f, "BEdit");
  f->chkPedido.SetValue(0);
  f->chkOrcamento.SetValue(1);
  save(*f);
  EXPECT_EQ(scalar("SELECT cuty_pkey || cuty_pedido || cuty_orcamento FROM Customer_Type"),
            "00701");
  host.answer(ui::vbYes);  // "Você tem Certeza?"
  press(*f, "BExclude");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Type"), "0");
  f->Unload();
}

TEST_F(CustomerTypeTest, ValidationNamesTheCodeAndTheName) {
  auto f = open<frmCad_Tipo_Cliente>();
  struct Case {
    const char* code;
    const char* desc;
    const char* message;
  } cases[] = {
      {"12", " ", "Informação inválida no campo\rNome\r1 erro  foi detectado!"},
      {"1A", "", "Informações inválidas nos campos\rCódigo, Nome\r2 erros  foram detectados!"},
      {"", "Normal", "Informação inválida no campo\rCódigo\r1 erro  foi detectado!"},
      {"3", "Normal", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    f->txtCode.SetText(c.code);
    f->txtDesc.SetText(c.desc);
    EXPECT_EQ(f->ValuesValidation(), c.message);
  }
  // Refused, nothing is written.
  press(*f, "BNew");
  f->txtDesc.SetText("");
  host.answer(
      "Os dados não foram preenchidos corretamente!\rInformação inválida no campo\rNome\r"
      "1 erro  foi detectado!",
      ui::vbOK);
  press(*f, "BSave");
  EXPECT_TRUE(f->bIsEditing);
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Type"), "0");
  press(*f, "BUndo");
  f->Unload();
}

TEST_F(CustomerTypeTest, DeleteActsOnTheTypeLoadedAndNotOnOneCustomersUse) {
  conn().execute(
      "INSERT INTO Customer_Type (cuty_pkey, cuty_code, cuty_desc, cuty_pedido) VALUES"
      " ('001', '001', 'NORMAL', 1), ('002', '002', 'POTENCIAL', 0), ('003', '003', 'USADO', 1)");
  conn().execute("INSERT INTO Customer (cust_pkey, cust_cuty_fkey) VALUES ('01000001', '003')");
  auto f = open<frmCad_Tipo_Cliente>();

  // A code typed but not loaded is not deleted.
  f->txtCode.SetText("2");
  EXPECT_FALSE(f->VoqDelete());
  ASSERT_TRUE(f->Search("1"));
  f->txtCode.SetText("2");
  EXPECT_TRUE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT string_agg(cuty_pkey, ',' ORDER BY cuty_pkey) FROM Customer_Type"),
            "002,003");

  // A type customers use stays, and the user is told why.
  ASSERT_TRUE(f->Search("3"));
  host.answer("Este registro não pode ser excluído: Clientes dependem desta informação!", ui::vbOK);
  EXPECT_FALSE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Type WHERE cuty_pkey = '003'"), "1");
  f->Unload();
}

TEST_F(CustomerTypeTest, NewClearsTheSwitchesOfTheTypeShown) {
  conn().execute(
      "INSERT INTO Customer_Type (cuty_pkey, cuty_code, cuty_desc, cuty_pedido, cuty_obrg_ramo)"
      " VALUES ('001', '001', 'NORMAL', 1, 1)");
  auto f = open<frmCad_Tipo_Cliente>();
  ASSERT_TRUE(f->Search("1"));
  ASSERT_EQ(f->chkPedido.Value(), 1);
  f->txtCode.SetText("");
  press(*f, "BNew");
  EXPECT_EQ(f->txtCode.Text(), "002");
  EXPECT_EQ(f->txtDesc.Text(), "");
  for (ui::CheckBox* box : f->switch_boxes()) EXPECT_EQ(box->Value(), 0) << box->Name();
  press(*f, "BUndo");
  f->Unload();
}

}  // namespace

namespace {

// The proposal goes by the number of the codes, not their text: "1000" sorts before "999".
TEST_F(CustomerTypeTest, NewProposesTheCodeAfterTheHighestNumberPastNineHundredNinetyNine) {
  conn().execute(
      "INSERT INTO Customer_Type (cuty_pkey, cuty_code, cuty_desc) VALUES"
      " ('999', '999', 'A'), ('1000', '1000', 'B'), ('ABC', 'ABC', 'C')");
  auto f = open<frmCad_Tipo_Cliente>();
  press(*f, "BNew");
  EXPECT_EQ(f->txtCode.Text(), "1001");
  press(*f, "BUndo");
  f->Unload();
}

}  // namespace
